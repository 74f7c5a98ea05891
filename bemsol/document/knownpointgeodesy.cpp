#include "document.h"

#include <QFileInfo>

#include <optional>

const SemiDynamicParameters* Document::semiDynamicParameters(QString* problem) const
{
    const QString& path = companion_.settings.files.semiDynamicPath;
    if (path.isEmpty())
        return nullptr;
    // A year's file has tens of thousands of nodes: read again only when another file is
    // chosen or the file was replaced since, not at every recomputation.
    const QFileInfo file(path);
    if (path != semiDynamic_.path || file.lastModified() != semiDynamic_.modified ||
        file.size() != semiDynamic_.size) {
        semiDynamic_ = {path, file.lastModified(), file.size(), std::nullopt, {}};
        Result<SemiDynamicParameters> read = SemiDynamicParameters::readFile(path);
        if (read)
            semiDynamic_.parameters = std::move(*read);
        else
            semiDynamic_.problem = read.message();
    }
    if (problem)
        *problem = semiDynamic_.problem;
    return semiDynamic_.parameters ? &*semiDynamic_.parameters : nullptr;
}

Outcome Document::chooseSemiDynamicFile(const QString& path)
{
    SurveySettings s = companion_.settings;
    s.files.semiDynamicPath = path;
    if (!path.isEmpty()) {
        Result<SemiDynamicParameters> read = SemiDynamicParameters::readFile(path);
        if (!read)
            return read.outcome();
        const QFileInfo file(path);
        semiDynamic_ = {path, file.lastModified(), file.size(), std::move(*read), {}};
    }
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
