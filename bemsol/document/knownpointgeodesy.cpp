#include "document.h"

#include "geodesy/semidynamic.h"

#include <optional>

Result<GeodesyModels> Document::geodesyModels() const
{
    QString problem;
    const GeoidModel* geoid = geoidModel(&problem);
    if (!geoid && !problem.isEmpty())
        return Outcome::failure(problem);
    // The parameters are read at each asking: tens of thousands of lines take milliseconds.
    std::optional<SemiDynamicParameters> parameters;
    if (const QString& path = companion_.settings.files.semiDynamicPath; !path.isEmpty()) {
        Result<SemiDynamicParameters> read = SemiDynamicParameters::readFile(path);
        if (!read)
            return read.outcome();
        parameters = std::move(*read);
    }
    return GeodesyModelsOf(parameters ? &*parameters : nullptr, geoid);
}

Result<KnownPointPositions> Document::knownPointPositions() const
{
    const Result<GeodesyModels> models = geodesyModels();
    if (!models)
        return models.outcome();
    return ResolveKnownPointPositions(companion_.knownPoints, *models);
}
