#include "geoidgrid.h"

#include "decimaltext.h"
#include "gridcell.h"
#include "gridtext.h"

#include <cmath>
#include <limits>

namespace {

// A step along rows or columns within the grid's `count` nodes, or false outside. On the
// northern or eastern edge a point lies in the last cell, at its far side.
bool withinNodes(GridStep& step, qsizetype count)
{
    if (step.index < 0 || step.index > count - 1 || (step.index == count - 1 && step.fraction > 0))
        return false;
    if (step.index == count - 1)
        step = {count - 2, 1.0};
    return true;
}

} // namespace

std::optional<double> GeoidGrid::heightAt(double latitude, double longitude) const
{
    std::optional<GridStep> row =
        GridStepOf((latitude - south) / (north - south) * double(rows - 1));
    std::optional<GridStep> column =
        GridStepOf((longitude - west) / (east - west) * double(columns - 1));
    if (!row || !column || !withinNodes(*row, rows) || !withinNodes(*column, columns))
        return std::nullopt;
    const std::array<double, 4> weights = BilinearWeights(row->fraction, column->fraction);
    double sum = 0;
    for (int k = 0; k < 4; ++k) {
        if (weights[k] == 0)
            continue;
        const double height =
            heights[size_t((row->index + k / 2) * columns + column->index + k % 2)];
        if (std::isnan(height))
            return std::nullopt;
        sum += weights[k] * height;
    }
    return sum;
}

std::optional<GridTextRefusal> ReadGridHeights(QByteArrayView text, qsizetype firstLine,
                                               std::optional<double> noValue, bool rowsFromNorth,
                                               GeoidGrid& grid)
{
    const qsizetype count = grid.rows * grid.columns;
    // Room is made only for as many values as the text can hold (a digit and a blank
    // each), so a header's count cannot claim memory the file does not back; a header
    // that claims more is refused below when the values run out.
    const bool stored = count <= (text.size() + 1) / 2;
    if (stored)
        grid.heights.assign(size_t(count), std::numeric_limits<double>::quiet_NaN());
    const char* p = text.data();
    const char* const end = p + text.size();
    qsizetype line = firstLine;
    // With no value at all, the shortage is the header's: the line before the values.
    qsizetype lastValueLine = firstLine - 1;
    qsizetype read = 0;
    qsizetype row = rowsFromNorth ? grid.rows - 1 : 0;
    qsizetype column = 0;
    for (;;) {
        while (p != end && (*p == '\n' || IsBlankByte(*p))) {
            line += *p == '\n' ? 1 : 0;
            ++p;
        }
        if (p == end)
            break;
        const char* const start = p;
        while (p != end && *p != '\n' && !IsBlankByte(*p))
            ++p;
        const QByteArrayView token(start, p - start);
        if (read == count)
            return GridTextRefusal{
                line, QStringLiteral("見出しの %1 行 × %2 列 = %3 個より多くの値があります")
                          .arg(grid.rows)
                          .arg(grid.columns)
                          .arg(count)};
        const std::optional<double> value = ReadDecimalText(token);
        if (!value)
            return GridTextRefusal{
                line, QStringLiteral("「%1」が数値ではありません").arg(QuotedBytes(token))};
        if (stored) {
            grid.heights[size_t(row * grid.columns + column)] =
                noValue && *value == *noValue ? std::numeric_limits<double>::quiet_NaN() : *value;
            if (++column == grid.columns) {
                column = 0;
                row += rowsFromNorth ? -1 : 1;
            }
        }
        ++read;
        lastValueLine = line;
    }
    if (read < count)
        return GridTextRefusal{
            lastValueLine,
            QStringLiteral("値が %1 個しかありません（見出しでは %2 行 × %3 列 = %4 個）")
                .arg(read)
                .arg(grid.rows)
                .arg(grid.columns)
                .arg(count)};
    return std::nullopt;
}
