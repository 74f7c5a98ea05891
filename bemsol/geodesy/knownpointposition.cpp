#include "knownpointposition.h"

#include "knownpointheight.h"
#include "localframe.h"

Result<KnownPointPositions> ResolveKnownPointPositions(const KnownPointList& points,
                                                       const GeodesyModels& models)
{
    KnownPointPositions resolved;
    resolved.reserve(points.size());
    for (const KnownPoint& point : points) {
        KnownPointPosition k;
        k.given = point;
        const KnownPointHeight h = ResolveKnownPointHeight(point, models.geoidAt);
        k.ellipsoidalHeight = h.ellipsoidalHeight;
        // A geoid height that follows only from the two published heights is not one the
        // point was given, nor the model's: the results leave it out.
        if (h.geoidSource == HeightSource::Given || h.geoidSource == HeightSource::GeoidModel)
            k.geoidHeight = h.geoidHeight;
        k.geoidFromModel = h.geoidSource == HeightSource::GeoidModel;
        k.elevation = h.elevation;
        k.reason = h.reason;
        if (k.ellipsoidalHeight) {
            k.reference = {point.latitude, point.longitude, *k.ellipsoidalHeight};
            k.current = k.reference;
            if (models.toCurrent) {
                Result<GeodeticCoordinates> current = models.toCurrent(k.reference, point.number);
                if (!current)
                    return current.outcome();
                k.current = *current;
                k.corrected = true;
            }
            k.position = GeocentricFromGeodetic(k.current);
        }
        resolved.append(std::move(k));
    }
    return resolved;
}
