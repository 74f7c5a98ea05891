#pragma once

#include "geodeticcoordinates.h"
#include "model/outcome.h"

#include <QString>

#include <functional>
#include <optional>

class GeoidModel;
class SemiDynamicParameters;

// The outside models the known points and the results are computed with, each absent
// unless the user chose its file: the semi-dynamic correction between 元期 and 今期 and
// the geoid model. The closures between known points and the adjustment take them as
// functions, so that they neither read files nor care which reader made them.
struct GeodesyModels
{
    // 元期 → 今期 and 今期 → 元期 of the point numbered as given; a failure names the
    // point. Empty: no correction, 元期 and 今期 are the same.
    std::function<Result<GeodeticCoordinates>(const GeodeticCoordinates&, const QString& number)>
        toCurrent;
    std::function<Result<GeodeticCoordinates>(const GeodeticCoordinates&, const QString& number)>
        toReference;
    // The geoid height at a latitude and longitude (degrees); nothing where the model has
    // none. Empty: no model.
    std::function<std::optional<double>(double latitude, double longitude)> geoidAt;

    // The files as the results name them: the .par file's name and its header's first
    // line, and the geoid model's name.
    QString semiDynamicFile;
    QString semiDynamicTitle;
    QString geoidModel;
};

// The models of the files the user chose, each optional: the correction by GSI's
// parameters (ToCurrentEpoch, ToReferenceEpoch), the heights of the geoid model. The
// models are copied in; their tables are shared, not duplicated.
GeodesyModels GeodesyModelsOf(const SemiDynamicParameters* semiDynamic, const GeoidModel* geoid);
