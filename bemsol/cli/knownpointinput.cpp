#include "knownpointinput.h"

#include "cliarguments.h"

#include "document/document.h"
#include "geodesy/geoidmodel.h"
#include "geodesy/semidynamic.h"
#include "project/knownpointfile.h"

#include <optional>

namespace {

// A model read from the file the line names for `option`, else from the one the project
// keeps: a refusal of the first is the command's, of the second only a warning, told at once.
template <class Model, class Read>
Result<std::optional<Model>> readModel(const CliArguments& arguments, const QString& option,
                                       const QString& kept, Read read)
{
    const bool named = arguments.has(option);
    const QString path = named ? arguments.value(option) : kept;
    if (path.isEmpty())
        return std::optional<Model>();
    Result<Model> model = read(path);
    if (model)
        return std::optional<Model>(std::move(*model));
    if (named)
        return model.outcome();
    PrintError(model.message());
    return std::optional<Model>();
}

} // namespace

Result<KnownPointInput> ReadKnownPointInput(const CliArguments& arguments, const Document& document)
{
    KnownPointList points = document.knownPoints();
    if (arguments.has(QStringLiteral("--known"))) {
        Result<KnownPointList> read =
            ReadKnownPointFile(arguments.value(QStringLiteral("--known")));
        if (!read)
            return read.outcome();
        points = std::move(*read);
    }
    KnownPointInput input;
    if (points.isEmpty())
        return input;
    const GeodesyFiles& kept = document.surveySettings().files;
    const Result<std::optional<SemiDynamicParameters>> parameters =
        readModel<SemiDynamicParameters>(
            arguments, QStringLiteral("--semidynamic"), kept.semiDynamicPath,
            [](const QString& path) { return SemiDynamicParameters::readFile(path); });
    if (!parameters)
        return parameters.outcome();
    const Result<std::optional<GeoidModel>> geoid = readModel<GeoidModel>(
        arguments, QStringLiteral("--geoid"), kept.geoidPath,
        [](const QString& path) { return GeoidModel::readFile(path); });
    if (!geoid)
        return geoid.outcome();
    input.models =
        GeodesyModelsOf(*parameters ? &**parameters : nullptr, *geoid ? &**geoid : nullptr);
    Result<KnownPointPositions> positions = ResolveKnownPointPositions(points, input.models);
    if (!positions)
        return positions.outcome();
    input.positions = std::move(*positions);
    return input;
}
