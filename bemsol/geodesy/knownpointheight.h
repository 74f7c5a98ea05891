#pragma once

#include "model/knownpoint.h"

#include <QString>

#include <functional>
#include <optional>

// The heights of a known point as the checks and the adjustment use them. The
// ellipsoidal height used is the one given; else the elevation plus the geoid height
// given; else the elevation plus the geoid model's height at the point; else there is
// none, and the reason says why.

// Where a height shown for the point comes from.
enum class HeightSource {
    None,       // not known
    Given,      // the point's published value
    GeoidModel, // the geoid model's height at the point
    Derived,    // from the other two: ellipsoidal height = elevation + geoid height
};

struct KnownPointHeight
{
    std::optional<double> ellipsoidalHeight; // the one used
    std::optional<double> geoidHeight;
    std::optional<double> elevation;
    HeightSource ellipsoidalSource = HeightSource::None;
    HeightSource geoidSource = HeightSource::None;
    HeightSource elevationSource = HeightSource::None;
    // Why there is no ellipsoidal height; empty when there is one.
    QString reason;
};

// The geoid model's height at a latitude and longitude (degrees), or nothing where the
// model has none (outside its grid, a node without a value).
using GeoidHeightAt = std::function<std::optional<double>(double latitude, double longitude)>;

// The heights of `point` with the geoid model `geoid` (empty: no model chosen). The
// model is asked only for a point that gives no geoid height of its own. A geoid height
// shown without either is derived from the ellipsoidal height and elevation when the
// point gives both.
KnownPointHeight ResolveKnownPointHeight(const KnownPoint& point, const GeoidHeightAt& geoid = {});
