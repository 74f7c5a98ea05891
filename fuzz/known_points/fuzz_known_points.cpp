// Feeds arbitrary bytes to the known-point file's reader, and the same text to the
// reader of pasted rows. A refusal must name the row; an accepted file must hold only
// points the program can use (numbered once each, angles in range, a height, every
// number finite), must be writable, and must read back from its export as it was:
// numbers, names and heights exactly, angles within 1e-8″.
#include "project/csvrecords.h"
#include "project/knownpointfile.h"

#include <QByteArrayView>
#include <QSet>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "known-point file invariant broken: %s\n", what);
    std::abort();
}

void checkRefusal(const Outcome& outcome)
{
    if (!outcome.message.contains(QStringLiteral("行目")))
        broken("a refusal that names no row");
}

bool finiteOrAbsent(const std::optional<double>& value)
{
    return !value || std::isfinite(*value);
}

void checkUsable(const KnownPointList& points)
{
    QSet<QString> numbers;
    for (const KnownPoint& p : points) {
        if (p.number.isEmpty() || p.number != p.number.trimmed())
            broken("a number empty or with blanks around");
        if (numbers.contains(p.number))
            broken("a number twice");
        numbers.insert(p.number);
        if (!(std::fabs(p.latitude) <= 90) || !(std::fabs(p.longitude) <= 180))
            broken("an angle out of range");
        if (!p.ellipsoidalHeight && !p.elevation)
            broken("a point without a height");
        if (!finiteOrAbsent(p.ellipsoidalHeight) || !finiteOrAbsent(p.elevation) || !finiteOrAbsent(p.geoidHeight))
            broken("a height that is no finite number");
    }
}

bool sameAngle(double a, double b)
{
    return std::fabs(a - b) * 3600 <= 1e-8;
}

void checkReadsBack(const KnownPointList& points)
{
    if (!CheckKnownPointsWritable(points))
        broken("accepted points that cannot be written");
    const Result<KnownPointList> back = DecodeKnownPointFile(EncodeKnownPointFile(points));
    if (!back)
        broken("an export that does not read back");
    if (back->size() != points.size())
        broken("an export that reads back another number of points");
    for (qsizetype i = 0; i < points.size(); ++i) {
        const KnownPoint& a = points[i];
        const KnownPoint& b = (*back)[i];
        if (a.number != b.number || a.name != b.name)
            broken("a number or name that does not come back");
        if (a.ellipsoidalHeight != b.ellipsoidalHeight || a.elevation != b.elevation ||
            a.geoidHeight != b.geoidHeight)
            broken("a height that does not come back");
        if (!sameAngle(a.latitude, b.latitude) || !sameAngle(a.longitude, b.longitude))
            broken("an angle that does not come back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<KnownPointList> points = DecodeKnownPointFile(bytes);
    if (points) {
        checkUsable(*points);
        checkReadsBack(*points);
    } else {
        checkRefusal(points.outcome());
    }

    // The same text as rows pasted from a spreadsheet.
    const QString text = QString::fromUtf8(bytes);
    const Result<QList<CsvRecord>> records = SplitCsvRecords(text, u'\t');
    if (!records) {
        checkRefusal(records.outcome());
        return 0;
    }
    const Result<KnownPointList> pasted = KnownPointsFromRecords(*records);
    if (pasted)
        checkUsable(*pasted);
    else
        checkRefusal(pasted.outcome());
    return 0;
}
