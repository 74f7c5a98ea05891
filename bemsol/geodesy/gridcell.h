#pragma once

#include <array>
#include <cmath>
#include <optional>

// Where a point falls among the nodes of a regular grid, and the bilinear weights of the
// four nodes around it; shared by the semi-dynamic parameters and the geoid models.

// A position counted in grid steps from the first node: the node at or before it and
// the way (0 ≤ fraction < 1) to the next. A position within a billionth of a step of a
// node is taken as on it, so that a point given at a node, whose degrees carry a
// rounding, gets that node's value alone.
struct GridStep
{
    long long index = 0;
    double fraction = 0;
};

// Nothing for a position that is no finite number or lies beyond any grid's reach.
inline std::optional<GridStep> GridStepOf(double steps)
{
    if (!(std::abs(steps) < 1e15))
        return std::nullopt;
    const double nearest = std::round(steps);
    if (std::abs(steps - nearest) <= 1e-9)
        return GridStep{static_cast<long long>(nearest), 0.0};
    const double below = std::floor(steps);
    return GridStep{static_cast<long long>(below), steps - below};
}

// The weights of the cell's corners (south-west, south-east, north-west, north-east) at
// fractions north and east of its south-west corner. A corner of weight zero plays no
// part: its value may be missing.
inline std::array<double, 4> BilinearWeights(double north, double east)
{
    return {(1 - north) * (1 - east), (1 - north) * east, north * (1 - east), north * east};
}
