#include "knowncommand.h"

#include "cliarguments.h"

#include "geodesy/knownpointheight.h"
#include "model/jsontext.h"
#include "project/knownpointfile.h"

namespace {

int usage()
{
    PrintError(QStringLiteral("usage: bemsol-cli known FILE.csv [--semidynamic FILE.par] [--geoid FILE]"));
    return exitUsage;
}

QByteArray number(const std::optional<double>& value)
{
    return value ? JsonNumber(*value) : QByteArray("null");
}

// The geoid height printed is the point's own or the model's; one that follows only
// from the two published heights is not a geoid height the point was given.
std::optional<double> printedGeoid(const KnownPointHeight& h)
{
    return h.geoidSource == HeightSource::Given || h.geoidSource == HeightSource::GeoidModel
               ? h.geoidHeight
               : std::nullopt;
}

void appendPoint(QByteArray& out, const KnownPoint& p, const KnownPointHeight& h)
{
    out += "{\"number\":";
    AppendJsonString(out, p.number);
    out += ",\"name\":";
    AppendJsonString(out, p.name);
    out += ",\"latitude\":" + JsonNumber(p.latitude);
    out += ",\"longitude\":" + JsonNumber(p.longitude);
    out += ",\"ellipsoidalHeight\":" + number(h.ellipsoidalHeight);
    out += ",\"geoidHeight\":" + number(printedGeoid(h));
    out += ",\"elevation\":" + number(h.elevation);
    out += '}';
}

} // namespace

int RunKnownCommand(const QStringList& arguments)
{
    const CliArguments cl = ParseCliArguments(arguments, {}, {});
    if (!cl.valid || cl.positional.size() != 1)
        return usage();
    const Result<KnownPointList> points = ReadKnownPointFile(cl.positional.first());
    if (!points) {
        PrintError(points.message());
        return exitRefused;
    }
    QByteArray out = "{\"points\":[";
    for (qsizetype i = 0; i < points->size(); ++i) {
        if (i > 0)
            out += ',';
        const KnownPoint& p = (*points)[i];
        appendPoint(out, p, ResolveKnownPointHeight(p));
    }
    out += "]}\n";
    PrintOutput(out);
    return exitDone;
}
