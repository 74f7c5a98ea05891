// What the fuzz targets of the geodesy files share: the abort that reports a broken
// invariant, the plain reading of fields and numbers with which a target reads an accepted
// file again, the check that a refusal names the file and one of its lines, and the check
// of a geoid grid against its nodes read plainly. Header only: each target is one program.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace plainreading {

[[noreturn]] inline void broken(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The fields between blanks; with `acrossLines`, line ends separate fields too.
inline QList<QByteArrayView> fieldsOf(QByteArrayView text, bool acrossLines = false)
{
    const auto separator = [&](char c) { return blank(c) || (acrossLines && c == '\n'); };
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

// A number the reader accepted, which must therefore be one.
inline double acceptedNumber(QByteArrayView text)
{
    if (text.startsWith('+'))
        text = text.sliced(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        broken("an accepted number that is not one");
    return value;
}

// A refusal reads "<what>: <file> の <line> 行目: <reason>" with a line the file has.
inline void checkRefusal(const QString& message, const QString& prefix, QByteArrayView bytes)
{
    if (!message.startsWith(prefix))
        broken("a refusal that does not name the file");
    const qsizetype mark = message.indexOf(QStringLiteral(" 行目: "), prefix.size());
    bool ok = false;
    const long long line =
        mark < 0 ? 0 : message.mid(prefix.size(), mark - prefix.size()).toLongLong(&ok);
    if (!ok || line < 1 || line > bytes.count('\n') + 1)
        broken("a refusal without a line of the file");
}

// A geoid grid as a target read it from the file: its nodes row by row, where each row
// and column lies, its bounds in degrees, and which value means no height.
struct PlainGrid
{
    long long rows = 0;
    long long columns = 0;
    std::vector<double> heights;
    std::function<double(double row)> latitudeOf;
    std::function<double(double column)> longitudeOf;
    double south = 0, north = 0, west = 0, east = 0;
    std::function<bool(double)> none;

    double node(long long r, long long c) const { return heights[size_t(r * columns + c)]; }
};

// The model must answer at its own nodes (a spread of them in a large grid) with their
// values, nothing at a node of no value; in a cell's middle with the mean of its corners
// when all four have values, else nothing.
template <typename Model>
void checkGeoidGrid(const Model& model, const PlainGrid& grid)
{
    // How far, in steps, rounding may move a point given in degrees: within a billionth
    // of a step the reader takes a node as hit and its value alone must come back;
    // between nodes a value may move by that much of its cell's spread.
    const double latitudeError = 8 * DBL_EPSILON *
                                 (std::abs(grid.south) + std::abs(grid.north) + 1) /
                                 (grid.north - grid.south) * double(grid.rows - 1);
    const double longitudeError = 8 * DBL_EPSILON *
                                  (std::abs(grid.west) + std::abs(grid.east) + 1) /
                                  (grid.east - grid.west) * double(grid.columns - 1);
    const bool exactNodes = latitudeError < 5e-10 && longitudeError < 5e-10;
    const bool middles = latitudeError + longitudeError < 1e-3;
    const long long count = grid.rows * grid.columns;
    const long long stride = std::max<long long>(1, count / 400);
    for (long long k = 0; k < count; k += stride) {
        const long long r = k / grid.columns;
        const long long c = k % grid.columns;
        const std::optional<double> found =
            model.heightAt(grid.latitudeOf(double(r)), grid.longitudeOf(double(c)));
        const double own = grid.node(r, c);
        if (exactNodes && (grid.none(own) ? found.has_value() : found != own))
            broken("a node that does not answer with its own value");
        if (!middles || r + 1 == grid.rows || c + 1 == grid.columns)
            continue;
        const double corners[4] = {grid.node(r, c), grid.node(r, c + 1), grid.node(r + 1, c),
                                   grid.node(r + 1, c + 1)};
        const bool complete = std::none_of(corners, corners + 4, grid.none);
        const std::optional<double> middle =
            model.heightAt(grid.latitudeOf(r + 0.5), grid.longitudeOf(c + 0.5));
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
}

} // namespace plainreading
