#pragma once

#include "networksolver.h"
#include "pointordering.h"

#include <span>
#include <vector>

// The normal equations N·x = AᵀPl, assembled with the points renumbered in elimination
// order, N as the compressed columns of its upper triangle (the form CHOLMOD's simplicial
// factorisation reads without transposing). Every point is a dense 3×3 block, so point k's
// coordinates are rows 3k..3k+2 and the factor keeps the same block pattern. The diagonal
// entry ends its column.
struct NormalEquations
{
    std::vector<int> columnStart; // 3·points + 1
    std::vector<int> rowIndex;
    std::vector<double> values;
    std::vector<double> rightHand; // AᵀPl

    int size() const { return int(rightHand.size()); }
};

// `rank` is the inverse of the elimination order: rank[point] = its place in it. The
// weights are taken as symmetric (the caller checks that they are).
NormalEquations AssembleNormals(const PointGraph& graph, std::span<const int> rank,
                                std::span<const BaselineEquation> equations);
