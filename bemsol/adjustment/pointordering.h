#pragma once

#include "networksolver.h"

#include <span>
#include <vector>

// Which unknown points share an equation: the pattern of the normal matrix's off-diagonal
// 3×3 blocks, each neighbour once, in increasing order.
struct PointGraph
{
    std::vector<int> start; // per point, into neighbours; one more at the end
    std::vector<int> neighbours;

    int points() const { return int(start.size()) - 1; }
};

// The graph of equations whose ends lie in 0..points−1 (others are the caller's to refuse).
PointGraph BuildPointGraph(int points, std::span<const BaselineEquation> equations);

// The order in which to eliminate the points: order[k] is the point eliminated k-th.
// Approximate minimum degree on the graph of points rather than of coordinates: the three
// coordinates of a point always share their pattern, so the order is as good and the graph
// a ninth of the size.
std::vector<int> OrderPoints(const PointGraph& graph);
