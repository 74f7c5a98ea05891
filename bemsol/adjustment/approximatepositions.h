#pragma once

#include "adjustmentobservations.h"

#include <Eigen/Core>

#include <optional>
#include <span>
#include <utility>
#include <vector>

// Approximate positions of the points over the observations numbered in `used`: each
// held point (point, position) at its position, every point joined to one through
// observations at the position its neighbour has plus (or minus) the vector between
// them, reached breadth-first from the held points in their order. Positions are
// relative to a nearby origin, as `held` gives them; a point no held point reaches has none.
std::vector<std::optional<Eigen::Vector3d>>
ApproximatePositions(int pointCount, std::span<const Observation> observations,
                     std::span<const int> used,
                     std::span<const std::pair<int, Eigen::Vector3d>> held);
