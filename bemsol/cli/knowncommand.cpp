#include "knowncommand.h"

#include "cliarguments.h"

#include "geodesy/geoidmodel.h"
#include "geodesy/knownpointheight.h"
#include "geodesy/semidynamic.h"
#include "model/jsontext.h"
#include "project/knownpointfile.h"

#include <optional>

namespace {

int usage()
{
    PrintError(QStringLiteral("usage: bemsol-cli known FILE.csv [--semidynamic FILE.par] [--geoid FILE]"));
    return exitUsage;
}

// The geoid height printed is the point's own or the model's; one that follows only
// from the two published heights is not a geoid height the point was given.
std::optional<double> printedGeoid(const KnownPointHeight& h)
{
    return h.geoidSource == HeightSource::Given || h.geoidSource == HeightSource::GeoidModel
               ? h.geoidHeight
               : std::nullopt;
}

// A point's line: its published place and heights, and its place at the present epoch
// when the parameters are given. `current` holds its height only when it has one.
void appendPoint(QByteArray& out, const KnownPoint& p, const KnownPointHeight& h,
                 const std::optional<GeodeticCoordinates>& current)
{
    out += "{\"number\":";
    AppendJsonString(out, p.number);
    out += ",\"name\":";
    AppendJsonString(out, p.name);
    out += ",\"latitude\":" + JsonNumber(p.latitude);
    out += ",\"longitude\":" + JsonNumber(p.longitude);
    out += ",\"ellipsoidalHeight\":" + JsonNumber(h.ellipsoidalHeight);
    out += ",\"geoidHeight\":" + JsonNumber(printedGeoid(h));
    out += ",\"elevation\":" + JsonNumber(h.elevation);
    if (current) {
        out += ",\"epoch\":{\"latitude\":" + JsonNumber(current->latitude);
        out += ",\"longitude\":" + JsonNumber(current->longitude);
        out += ",\"ellipsoidalHeight\":" +
               JsonNumber(h.ellipsoidalHeight ? std::optional<double>(current->height) : std::nullopt) + '}';
    }
    out += '}';
}

} // namespace

int RunKnownCommand(const QStringList& arguments)
{
    const QString semiDynamicOption = QStringLiteral("--semidynamic");
    const QString geoidOption = QStringLiteral("--geoid");
    const CliArguments cl = ParseCliArguments(arguments, {semiDynamicOption, geoidOption}, {});
    if (!cl.valid || cl.positional.size() != 1)
        return usage();
    const Result<KnownPointList> points = ReadKnownPointFile(cl.positional.first());
    if (!points) {
        PrintError(points.message());
        return exitRefused;
    }
    std::optional<SemiDynamicParameters> parameters;
    if (cl.has(semiDynamicOption)) {
        Result<SemiDynamicParameters> read = SemiDynamicParameters::readFile(cl.value(semiDynamicOption));
        if (!read) {
            PrintError(read.message());
            return exitRefused;
        }
        parameters = std::move(*read);
    }
    std::optional<GeoidModel> geoid;
    if (cl.has(geoidOption)) {
        Result<GeoidModel> read = GeoidModel::readFile(cl.value(geoidOption));
        if (!read) {
            PrintError(read.message());
            return exitRefused;
        }
        geoid = std::move(*read);
    }
    GeoidHeightAt geoidAt;
    if (geoid)
        geoidAt = [&geoid](double latitude, double longitude) { return geoid->heightAt(latitude, longitude); };

    QByteArray out = "{\"points\":[";
    for (qsizetype i = 0; i < points->size(); ++i) {
        const KnownPoint& p = (*points)[i];
        const KnownPointHeight h = ResolveKnownPointHeight(p, geoidAt);
        std::optional<GeodeticCoordinates> current;
        if (parameters) {
            // A point without a height still has its place corrected.
            const Result<GeodeticCoordinates> moved =
                ToCurrentEpoch(*parameters, {p.latitude, p.longitude, h.ellipsoidalHeight.value_or(0)}, p.number);
            if (!moved) {
                PrintError(moved.message());
                return exitRefused;
            }
            current = *moved;
        }
        if (i > 0)
            out += ',';
        appendPoint(out, p, h, current);
    }
    out += "]}\n";
    PrintOutput(out);
    return exitDone;
}
