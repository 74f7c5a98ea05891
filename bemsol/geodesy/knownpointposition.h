#pragma once

#include "geodesymodels.h"
#include "geodeticcoordinates.h"
#include "model/knownpoint.h"
#include "model/outcome.h"

#include <Eigen/Core>
#include <QList>
#include <QString>

#include <optional>

// A known point as the closures between known points and the adjustment hold it: its
// heights resolved, its published 元期 position carried to 今期 by the semi-dynamic
// correction when one is chosen, and that 今期 position as earth-centred X, Y, Z on GRS80.
struct KnownPointPosition
{
    KnownPoint given; // as the known-point list gives it

    // The heights it is used with: the ellipsoidal height given, else elevation + geoid
    // height; the geoid height its own or the geoid model's; the elevation its own, else
    // ellipsoidal height − geoid height.
    std::optional<double> ellipsoidalHeight;
    std::optional<double> geoidHeight;
    std::optional<double> elevation;
    bool geoidFromModel = false; // the geoid height is the model's, not the point's own

    // 元期 (the given latitude and longitude with the ellipsoidal height used) and 今期;
    // the same when no semi-dynamic correction is chosen.
    GeodeticCoordinates reference;
    GeodeticCoordinates current;
    bool corrected = false;                             // the semi-dynamic correction was applied
    Eigen::Vector3d position = Eigen::Vector3d::Zero(); // 今期 X, Y, Z

    // Why the point has no position to be held at; empty when it has one.
    QString reason;

    bool usable() const { return reason.isEmpty(); }
    const QString& number() const { return given.number; }
    // The semi-dynamic correction applied, 今期 − 元期: seconds of arc and metres.
    double correctionLatitudeSeconds() const { return (current.latitude - reference.latitude) * 3600.0; }
    double correctionLongitudeSeconds() const { return (current.longitude - reference.longitude) * 3600.0; }
    double correctionHeight() const { return current.height - reference.height; }
};

using KnownPointPositions = QList<KnownPointPosition>;

// The known points as the closures and the adjustment hold them: heights resolved as
// ResolveKnownPointHeight does (the geoid model asked only where a point gives no geoid
// height), each point with an ellipsoidal height carried to 今期 by the correction when
// one is chosen and put into X, Y, Z. A point without an ellipsoidal height keeps its
// reason and no position. Fails, naming the point, when the correction's parameters do
// not cover a point.
Result<KnownPointPositions> ResolveKnownPointPositions(const KnownPointList& points,
                                                       const GeodesyModels& models = {});
