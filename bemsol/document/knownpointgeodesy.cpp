#include "document.h"

const SemiDynamicParameters* Document::semiDynamicParameters(QString* problem) const
{
    return semiDynamic_.get(companion_.settings.files.semiDynamicPath, problem);
}

Outcome Document::chooseSemiDynamicFile(const QString& path)
{
    if (!path.isEmpty())
        if (const Outcome read = semiDynamic_.choose(path); !read)
            return read;
    SurveySettings s = companion_.settings;
    s.files.semiDynamicPath = path;
    setSurveySettings(s, QStringLiteral("semiDynamicPath"));
    return Outcome::success();
}

Result<GeodesyModels> Document::geodesyModels() const
{
    QString problem;
    const GeoidModel* geoid = geoidModel(&problem);
    if (!geoid && !problem.isEmpty())
        return Outcome::failure(problem);
    const SemiDynamicParameters* parameters = semiDynamicParameters(&problem);
    if (!parameters && !problem.isEmpty())
        return Outcome::failure(problem);
    return GeodesyModelsOf(parameters, geoid);
}

Result<KnownPointPositions> Document::knownPointPositions() const
{
    const Result<GeodesyModels> models = geodesyModels();
    if (!models)
        return models.outcome();
    return ResolveKnownPointPositions(companion_.knownPoints, *models);
}
