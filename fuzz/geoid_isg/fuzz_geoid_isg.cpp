// Feeds arbitrary bytes to the ISG 2.0 reader. A refused file must name the file and a
// line the file has. An accepted file's header and numbers are read again here, plainly:
// it must hold exactly nrows × ncols numbers after end_of_head, and answer at its own
// nodes (spread evenly between the bounds, rows from the north) with their values,
// nothing at a nodata node; in a cell's middle with the mean of its corners when all
// four have values, else nothing. Bounds in degrees, minutes and seconds are read here
// when they are plain ASCII with one degree sign; others leave the nodes unchecked.
#include "geodesy/geoidmodel.h"

#include "../support/plainreading.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace plainreading;

namespace {

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && blank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

std::optional<double> number(QByteArrayView text)
{
    text = trimmed(text);
    if (text.startsWith('+'))
        text = text.sliced(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.isEmpty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "-35°30'15.5"" with the degree sign in UTF-8 or Latin-1, and nothing else outside ASCII.
std::optional<double> dms(QByteArrayView text)
{
    std::string s(trimmed(text).data(), size_t(trimmed(text).size()));
    for (size_t at; (at = s.find("\xC2\xB0")) != std::string::npos;)
        s.replace(at, 2, "d");
    for (size_t at; (at = s.find('\xB0')) != std::string::npos;)
        s.replace(at, 1, "d");
    if (std::any_of(s.begin(), s.end(),
                    [](char c) { return static_cast<unsigned char>(c) > 0x7f; }) ||
        std::count(s.begin(), s.end(), 'd') != 1 || std::count(s.begin(), s.end(), '\'') != 1 ||
        std::count(s.begin(), s.end(), '"') != 1 || s.back() != '"')
        return std::nullopt;
    const size_t d = s.find('d');
    const size_t m = s.find('\'');
    if (m < d)
        return std::nullopt;
    QByteArrayView degrees = trimmed(QByteArrayView(s.data(), qsizetype(d)));
    const bool negative = degrees.startsWith('-');
    if (negative)
        degrees = degrees.sliced(1);
    const QByteArrayView pieces[3] = {
        degrees, QByteArrayView(s.data() + d + 1, qsizetype(m - d - 1)),
        QByteArrayView(s.data() + m + 1, qsizetype(s.size() - m - 2))};
    double parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QByteArrayView p = trimmed(pieces[i]);
        if (p.startsWith('+') || p.startsWith('-'))
            return std::nullopt;
        const std::optional<double> v = number(p);
        if (!v)
            return std::nullopt;
        parts[i] = *v;
    }
    const double magnitude = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    return negative ? -magnitude : magnitude;
}

std::string keyOf(QByteArrayView text)
{
    std::string key;
    for (char c : trimmed(text)) {
        if (blank(c)) {
            if (!key.empty() && key.back() != ' ')
                key += ' ';
        } else {
            key += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return key;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<GeoidModel> read = GeoidModel::readIsg(bytes, QStringLiteral("fuzz.isg"));
    if (!read) {
        checkRefusal(read.message(), QStringLiteral("ジオイド・モデルを読み込めません: fuzz.isg の "),
                     bytes);
        return 0;
    }
    const GeoidModel& model = *read;

    // The header again, and where the numbers begin.
    const QByteArray text =
        (bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes).toByteArray();
    std::map<std::string, QByteArrayView> header;
    qsizetype at = 0;
    bool begun = false;
    bool ended = false;
    while (at <= text.size() && !ended) {
        const qsizetype lf = text.indexOf('\n', at);
        const QByteArrayView line =
            trimmed(QByteArrayView(text).sliced(at, (lf < 0 ? text.size() : lf) - at));
        at = lf < 0 ? text.size() + 1 : lf + 1;
        if (!begun) {
            begun = line.startsWith("begin_of_head");
        } else if (line.startsWith("end_of_head")) {
            ended = true;
        } else if (!line.isEmpty()) {
            const qsizetype colon = line.indexOf(':');
            const qsizetype equals = line.indexOf('=');
            const qsizetype split = colon < 0    ? equals
                                    : equals < 0 ? colon
                                                 : std::min(colon, equals);
            header[keyOf(line.first(split))] = trimmed(line.sliced(split + 1));
        }
    }
    if (!ended)
        broken("an accepted file without its header's end");
    const QByteArrayView numbers =
        at < text.size() ? QByteArrayView(text).sliced(at) : QByteArrayView();

    const auto entry = [&](const char* key) -> std::optional<QByteArrayView> {
        const auto found = header.find(key);
        if (found == header.end() || found->second == "---")
            return std::nullopt;
        return found->second;
    };
    // Keys or values that only Unicode's wider blanks make the reader's (a Latin-1 no-break
    // space) are not followed here: such a file's nodes stay unchecked.
    for (const char* key : {"lat min", "lat max", "lon min", "lon max", "nrows", "ncols"}) {
        if (!entry(key))
            return 0;
    }
    for (const auto& [key, value] : header) {
        if (std::any_of(key.begin(), key.end(),
                        [](char c) { return static_cast<unsigned char>(c) > 0x7f; }))
            return 0;
    }
    const bool inDms = entry("coord units") && keyOf(*entry("coord units")) == "dms";
    double bounds[4] = {};
    const char* const boundKeys[4] = {"lat min", "lat max", "lon min", "lon max"};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> angle =
            inDms ? dms(*entry(boundKeys[i])) : number(*entry(boundKeys[i]));
        if (!angle)
            return 0;
        bounds[i] = *angle;
    }
    const std::optional<double> rowsRead = number(*entry("nrows"));
    const std::optional<double> columnsRead = number(*entry("ncols"));
    if (!rowsRead || !columnsRead)
        return 0;
    const long long rows = std::llround(*rowsRead);
    const long long columns = std::llround(*columnsRead);
    const std::optional<double> noValue = entry("nodata") ? number(*entry("nodata")) : std::nullopt;
    if (entry("nodata") && !noValue)
        return 0;

    std::vector<double> heights;
    for (QByteArrayView field : fieldsOf(numbers, true)) {
        const std::optional<double> v = number(field);
        if (!v)
            broken("an accepted value that is not a number");
        heights.push_back(*v);
    }
    if (qsizetype(heights.size()) != rows * columns || model.nodeCount() != rows * columns)
        broken("a grid other than its header's");

    PlainGrid grid;
    grid.rows = rows;
    grid.columns = columns;
    grid.heights = std::move(heights);
    grid.south = bounds[0];
    grid.north = bounds[1];
    grid.west = bounds[2];
    grid.east = bounds[3];
    grid.none = [&](double h) { return noValue && h == *noValue; };
    // Rows counted from the north as the file gives them.
    grid.latitudeOf = [&](double r) {
        return bounds[1] - r * (bounds[1] - bounds[0]) / double(rows - 1);
    };
    grid.longitudeOf = [&](double c) {
        return bounds[2] + c * (bounds[3] - bounds[2]) / double(columns - 1);
    };
    checkGeoidGrid(model, grid);
    return 0;
}
