#pragma once

#include "adjustmentobservations.h"

#include <span>
#include <vector>

// The connected parts of the network: points joined by observations, directly or through
// others, share a part. part[p] is the smallest point number of p's part; −1 for a point
// that no observation reaches.
std::vector<int> ConnectedParts(int pointCount, std::span<const Observation> observations);
