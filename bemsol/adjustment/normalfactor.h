#pragma once

#include "blockcolumns.h"
#include "normalequations.h"
#include "model/outcome.h"

#include <QString>

#include <functional>
#include <vector>

struct FactoredNormals
{
    BlockColumns factor; // L of N = L·Lᵀ, in 3×3 blocks
    std::vector<double> solution; // x of N·x = AᵀPl, in elimination order
    double symbolicMs = 0;
    double numericMs = 0;
    double solveMs = 0;
    double blockReadMs = 0;
};

// A pivot smaller than this part of its diagonal entry of N means that the equations do
// not fix the coordinate: what is left of N's diagonal after the earlier coordinates took
// their share is rounding error. Networks that are merely badly shaped stay far above it.
inline constexpr double relativePivotLimit = 1e-12;

// Factorises N by CHOLMOD's simplicial LLᵀ in the order N was assembled in, solves the
// normal equations and gives L back as 3×3 blocks. When N is not positive definite, fails
// with `notFixed(block)` for the first block (in elimination order) whose pivot fails.
Result<FactoredNormals> FactoriseAndSolve(const NormalEquations& normals,
                                          const std::function<QString(int block)>& notFixed);
