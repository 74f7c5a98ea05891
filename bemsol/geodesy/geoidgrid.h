#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

// The heights of a geoid model on its grid, whichever file they came from, and the one
// reader of the files' streams of numbers.

struct GeoidGrid
{
    // The outermost nodes, degrees.
    double south = 0;
    double north = 0;
    double west = 0;
    double east = 0;
    qsizetype rows = 0;    // two at least
    qsizetype columns = 0; // two at least
    // Rows from the south, each from the west; NaN where the model has no value.
    std::vector<double> heights;

    std::optional<double> heightAt(double latitude, double longitude) const;
};

inline QString GeoidModelWhat()
{
    return QStringLiteral("ジオイド・モデル");
}

// What stopped a grid file from being read: its line and the reason.
struct GridTextRefusal
{
    qsizetype line = 0;
    QString reason;
};

// Reads grid.rows × grid.columns heights from `text` (which begins on line `firstLine`)
// into grid.heights as one stream of blank-separated numbers, whatever the line breaks.
// The rows come from the north when `rowsFromNorth`, else from the south; each from the
// west. A value equal to `noValue` is stored as NaN. Fewer or more numbers than the grid
// holds, or a text that is no number, is refused.
std::optional<GridTextRefusal> ReadGridHeights(QByteArrayView text, qsizetype firstLine,
                                               std::optional<double> noValue, bool rowsFromNorth,
                                               GeoidGrid& grid);
