#pragma once

#include "adjustmentresult.h"

#include <QByteArray>

// The adjustment as one line of JSON (with its newline), keys in a fixed order: zone,
// weights, fixed, summary, points, baselines, unusable, undetermined, knownUnused,
// suspect, hypothesis, pass. Metres and decimal degrees, unrounded; null for what is
// not known.
QByteArray AdjustmentResultToJson(const AdjustmentResult& result);
