// Feeds arbitrary bytes to the semi-dynamic parameter reader. A refused file must name
// the file and a line the file has. An accepted file is read again here, plainly, and
// must answer at each of its own nodes with that node's values; in the middle of a cell
// with the mean of its four corners exactly when all four are in the file (their codes
// worked out here from the cell's seconds of arc); and, where its corrections are those
// of a crust (a few seconds at most), must carry a node to 今期 and back within 1e-9″.
#include "geodesy/semidynamic.h"

#include "../support/plainreading.h"

#include <QByteArrayView>
#include <QList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace plainreading;

namespace {

// Seconds of arc of a node, from the mesh digits: 40′ rows, degrees, 5′ × 7′30″, 30″ × 45″.
struct Seconds
{
    long long north;
    long long east;
    bool operator<(const Seconds& o) const
    {
        return north != o.north ? north < o.north : east < o.east;
    }
};

Seconds secondsOf(long long code)
{
    const long long d[8] = {
        code / 10000000,  code / 1000000 % 10, code / 100000 % 10, code / 10000 % 10,
        code / 1000 % 10, code / 100 % 10,     code / 10 % 10,     code % 10};
    return {(d[0] * 10 + d[1]) * 2400 + d[4] * 300 + d[6] * 30,
            (d[2] * 10 + d[3] + 100) * 3600 + d[5] * 450 + d[7] * 45};
}

struct Values
{
    double dB, dL, dH;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<SemiDynamicParameters> read =
        SemiDynamicParameters::read(bytes, QStringLiteral("fuzz.par"));
    if (!read) {
        checkRefusal(read.message(),
                     QStringLiteral("セミ・ダイナミック補正パラメータを読み込めません: fuzz.par の "),
                     bytes);
        return 0;
    }
    const SemiDynamicParameters& parameters = *read;

    std::map<Seconds, Values> nodes;
    bool inHeader = true;
    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    const QByteArray copy = text.toByteArray();
    for (QByteArrayView line : copy.split('\n')) {
        const QList<QByteArrayView> fields = fieldsOf(line);
        if (inHeader) {
            inHeader = fields.isEmpty() || !fields[0].startsWith("MeshCode");
            continue;
        }
        if (fields.isEmpty())
            continue;
        if (fields.size() != 4 || fields[0].size() != 8)
            broken("an accepted line that is not a node");
        const long long code = acceptedNumber(fields[0]);
        nodes[secondsOf(code)] = {acceptedNumber(fields[1]), acceptedNumber(fields[2]), acceptedNumber(fields[3])};
    }
    if (qsizetype(nodes.size()) != parameters.nodeCount())
        broken("a node count other than the file's");

    bool crustal = true;
    for (const auto& [at, v] : nodes)
        crustal = crustal && std::abs(v.dB) <= 10 && std::abs(v.dL) <= 10 && std::abs(v.dH) <= 1000;

    int checked = 0;
    for (const auto& [at, v] : nodes) {
        if (++checked > 200)
            break;
        const double latitude = at.north / 3600.0;
        const double longitude = at.east / 3600.0;
        const std::optional<SemiDynamicShift> shift = parameters.shiftAt(latitude, longitude);
        if (!shift || shift->dB != v.dB || shift->dL != v.dL || shift->dH != v.dH)
            broken("a node that does not answer with its own values");

        const Seconds corners[4] = {at,
                                    {at.north, at.east + 225},
                                    {at.north + 150, at.east},
                                    {at.north + 150, at.east + 225}};
        bool complete = true;
        Values mean{0, 0, 0};
        double largest = 0;
        for (const Seconds& c : corners) {
            const auto found = nodes.find(c);
            complete = complete && found != nodes.end();
            if (found == nodes.end())
                continue;
            mean = {mean.dB + found->second.dB / 4, mean.dL + found->second.dL / 4,
                    mean.dH + found->second.dH / 4};
            largest = std::max({largest, std::abs(found->second.dB), std::abs(found->second.dL),
                                std::abs(found->second.dH)});
        }
        const std::optional<SemiDynamicShift> middle =
            parameters.shiftAt((at.north + 75) / 3600.0, (at.east + 112.5) / 3600.0);
        if (middle.has_value() != complete)
            broken("a cell's middle answered without its four corners, or not with them");
        const double tolerance = 1e-12 * std::max(1.0, largest);
        if (middle && (std::abs(middle->dB - mean.dB) > tolerance ||
                       std::abs(middle->dL - mean.dL) > tolerance ||
                       std::abs(middle->dH - mean.dH) > tolerance))
            broken("a cell's middle other than the mean of its corners");

        const GeodeticCoordinates start{latitude, longitude, 50.0};
        const Result<GeodeticCoordinates> current =
            ToCurrentEpoch(parameters, start, QStringLiteral("N"));
        if (!current)
            broken("a node that cannot be carried to 今期");
        if (!crustal)
            continue;
        const Result<GeodeticCoordinates> back =
            ToReferenceEpoch(parameters, *current, QStringLiteral("N"));
        if (back && (std::abs(back->latitude - latitude) * 3600 >= 1e-9 ||
                     std::abs(back->longitude - longitude) * 3600 >= 1e-9 ||
                     std::abs(back->height - 50.0) > 1e-6))
            broken("a round trip that does not come back");
        if (!back && !back.message().endsWith(QStringLiteral(": N")))
            broken("a failed round trip that does not name the point");
    }
    return 0;
}
