#pragma once

// The known points of a generated survey at their true positions, as the Document would
// give them to the checks and the adjustment (no epoch shift: 元期 and 今期 alike).

#include "geodesy/knownpointposition.h"
#include "exchangegenerator.h"
#include "truepoints.h"

inline KnownPointPositions generatedKnownPoints(const GeneratorOptions& options)
{
    KnownPointPositions known;
    for (const TruePoint& t : truePoints(planSurvey(resolvedOptions(options)))) {
        if (!t.known)
            continue;
        KnownPointPosition k;
        k.given.number = t.number;
        k.given.name = t.name;
        k.given.latitude = t.latitude;
        k.given.longitude = t.longitude;
        k.given.ellipsoidalHeight = k.ellipsoidalHeight = t.height;
        k.reference = k.current = {t.latitude, t.longitude, t.height};
        k.position = Eigen::Vector3d(t.x, t.y, t.z);
        known << k;
    }
    return known;
}
