#include "knownpointinput.h"

#include "cliarguments.h"

#include "document/document.h"
#include "geodesy/geoidmodel.h"
#include "geodesy/semidynamic.h"
#include "project/knownpointfile.h"

#include <optional>

namespace {

// The file the line names for `option`, else the one the project keeps.
QString pathOf(const CliArguments& arguments, const QString& option, const QString& kept)
{
    return arguments.has(option) ? arguments.value(option) : kept;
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
    const GeodesyFiles& kept = document.surveySettings().files;
    std::optional<SemiDynamicParameters> parameters;
    if (const QString path =
            pathOf(arguments, QStringLiteral("--semidynamic"), kept.semiDynamicPath);
        !path.isEmpty()) {
        Result<SemiDynamicParameters> read = SemiDynamicParameters::readFile(path);
        if (!read)
            return read.outcome();
        parameters = std::move(*read);
    }
    std::optional<GeoidModel> geoid;
    if (const QString path = pathOf(arguments, QStringLiteral("--geoid"), kept.geoidPath);
        !path.isEmpty()) {
        Result<GeoidModel> read = GeoidModel::readFile(path);
        if (!read)
            return read.outcome();
        geoid = std::move(*read);
    }
    KnownPointInput input;
    input.models = GeodesyModelsOf(parameters ? &*parameters : nullptr, geoid ? &*geoid : nullptr);
    Result<KnownPointPositions> positions = ResolveKnownPointPositions(points, input.models);
    if (!positions)
        return positions.outcome();
    input.positions = std::move(*positions);
    return input;
}
