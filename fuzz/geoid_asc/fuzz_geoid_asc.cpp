// Feeds arbitrary bytes to the gsigeo2011 ASC reader. A refused file must name the file
// and a line the file has. An accepted file is read again here, plainly: it must hold
// exactly the header's rows × columns of numbers, and answer at its own nodes (placed by
// the spacing in whole seconds) with their values, nothing at a 999 node; in a cell's
// middle with the mean of its corners when all four have values, else nothing.
#include "geodesy/geoidmodel.h"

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
#include <vector>

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "ASC geoid invariant broken: %s\n", what);
    std::abort();
}

bool separator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

QList<QByteArrayView> fieldsOf(QByteArrayView text)
{
    QList<QByteArrayView> fields;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && separator(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !separator(text[i]))
            ++i;
        if (i > start)
            fields.append(text.sliced(start, i - start));
    }
    return fields;
}

double number(QByteArrayView text)
{
    if (text.startsWith('+'))
        text = text.sliced(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        broken("an accepted number that is not one");
    return value;
}

void checkRefusal(const QString& message, QByteArrayView bytes)
{
    static const QString prefix = QStringLiteral("ジオイド・モデルを読み込めません: fuzz.asc の ");
    if (!message.startsWith(prefix))
        broken("a refusal that does not name the file");
    const qsizetype mark = message.indexOf(QStringLiteral(" 行目: "), prefix.size());
    bool ok = false;
    const long long line =
        mark < 0 ? 0 : message.mid(prefix.size(), mark - prefix.size()).toLongLong(&ok);
    if (!ok || line < 1 || line > bytes.count('\n') + 1)
        broken("a refusal without a line of the file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<GeoidModel> read = GeoidModel::readAsc(bytes, QStringLiteral("fuzz.asc"));
    if (!read) {
        checkRefusal(read.message(), bytes);
        return 0;
    }
    const GeoidModel& model = *read;

    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    const qsizetype lineEnd = text.indexOf('\n');
    QByteArray header = text.first(lineEnd < 0 ? text.size() : lineEnd).toByteArray();
    header.replace(',', ' ');
    const QList<QByteArrayView> head = fieldsOf(header);
    if (head.size() != 8)
        broken("an accepted header without eight fields");
    const double south = number(head[0]);
    const double west = number(head[1]);
    const long long latitudeStep = std::llround(number(head[2]) * 3600);
    const long long longitudeStep = std::llround(number(head[3]) * 3600);
    const long long rows = std::llround(number(head[4]));
    const long long columns = std::llround(number(head[5]));
    const QList<QByteArrayView> values =
        fieldsOf(lineEnd < 0 ? QByteArrayView() : text.sliced(lineEnd + 1));
    if (values.size() != rows * columns || model.nodeCount() != rows * columns)
        broken("a grid other than its header's");

    std::vector<double> heights;
    for (QByteArrayView v : values)
        heights.push_back(number(v));
    const auto node = [&](long long r, long long c) { return heights[size_t(r * columns + c)]; };
    const auto latitudeOf = [&](double r) { return south + r * double(latitudeStep) / 3600; };
    const auto longitudeOf = [&](double c) { return west + c * double(longitudeStep) / 3600; };
    const double north = south + double((rows - 1) * latitudeStep) / 3600;
    const double east = west + double((columns - 1) * longitudeStep) / 3600;
    const double spans[2] = {north - south, east - west};
    // Every node of a small grid; a spread of them in a larger one.
    // How far, in steps, rounding may move a point given in degrees: within a billionth
    // of a step the reader takes a node as hit and its value alone must come back;
    // between nodes a value may move by that much of its cell's spread.
    const double latitudeError =
        8 * DBL_EPSILON * (std::abs(south) + std::abs(north) + 1) / spans[0] * double(rows - 1);
    const double longitudeError =
        8 * DBL_EPSILON * (std::abs(west) + std::abs(east) + 1) / spans[1] * double(columns - 1);
    const bool exactNodes = latitudeError < 5e-10 && longitudeError < 5e-10;
    const bool middles = latitudeError + longitudeError < 1e-3;
    const long long stride = std::max<long long>(1, rows * columns / 400);
    for (long long k = 0; k < rows * columns; k += stride) {
        const long long r = k / columns;
        const long long c = k % columns;
        const std::optional<double> found =
            model.heightAt(latitudeOf(double(r)), longitudeOf(double(c)));
        if (exactNodes && (node(r, c) == 999.0 ? found.has_value() : found != node(r, c)))
            broken("a node that does not answer with its own value");
        if (!middles || r + 1 == rows || c + 1 == columns)
            continue;
        const double corners[4] = {node(r, c), node(r, c + 1), node(r + 1, c), node(r + 1, c + 1)};
        const bool complete =
            std::none_of(corners, corners + 4, [](double h) { return h == 999.0; });
        const std::optional<double> middle =
            model.heightAt(latitudeOf(r + 0.5), longitudeOf(c + 0.5));
        if (middle.has_value() != complete)
            broken("a cell's middle answered with a corner of no value, or not without one");
        double largest = 0;
        double mean = 0;
        for (double h : corners) {
            largest = std::max(largest, std::abs(h));
            mean += h / 4;
        }
        const double tolerance =
            std::max(1.0, largest) * (1e-12 + 2 * (latitudeError + longitudeError));
        if (middle && std::abs(*middle - mean) > tolerance)
            broken("a cell's middle other than the mean of its corners");
    }
    return 0;
}
