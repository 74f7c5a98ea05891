#pragma once

#include "model/outcome.h"

#include <Eigen/Core>
#include <QStringList>

#include <span>
#include <vector>

// The least-squares engine under the network adjustment. The unknowns are three per
// unknown point (its X, Y, Z, or corrections to approximate ones); each baseline gives the
// three equations x_to − x_from = observed + v with the weight matrix P. The caller reduces
// coordinates to a nearby origin and moves the known position of a fixed end into
// `observed`, so that the numbers the factorisation sees are small.
struct BaselineEquation
{
    int from = -1; // an unknown point 0..m−1, or −1: a fixed point
    int to = -1;
    Eigen::Matrix3d weight = Eigen::Matrix3d::Zero(); // P, symmetric positive definite
    Eigen::Vector3d observed = Eigen::Vector3d::Zero(); // l
};

// What one equation's statistics need. Q below is the inverse of the normal matrix N.
struct EquationSolution
{
    Eigen::Vector3d residual = Eigen::Vector3d::Zero(); // v = x_to − x_from − l
    // The block of Q between the two ends: rows the coordinates of `to`, columns those of
    // `from`. Zero unless both ends are unknown points and differ.
    Eigen::Matrix3d endsCofactor = Eigen::Matrix3d::Zero();
    // A·Q·Aᵀ, the cofactor of the adjusted vector; Qvv = Σ − A·Q·Aᵀ.
    Eigen::Matrix3d vectorCofactor = Eigen::Matrix3d::Zero();
};

// Where the time of one solution went, and how large its factor grew.
struct SolverWork
{
    long long factorBlocks = 0; // 3×3 blocks of L, diagonal ones included
    double orderingMs = 0;      // the point graph and its fill-reducing order
    double assemblyMs = 0;      // N and AᵀPl
    double factorisationMs = 0; // symbolic and numeric Cholesky factorisation
    double solutionMs = 0;      // the triangular solves
    double inversionMs = 0;     // L read as 3×3 blocks and inverted on its own pattern
    double resultsMs = 0;       // residuals, vᵀPv and the blocks read back per point and equation
};

struct NetworkSolution
{
    std::vector<Eigen::Vector3d> positions;      // x of each unknown point
    std::vector<Eigen::Matrix3d> pointCofactors; // Q's diagonal block of each unknown point
    std::vector<EquationSolution> equations;     // in the order of the equations given
    double weightedSquareSum = 0;                // vᵀPv
    SolverWork work;
};

// Minimises vᵀPv over `equations` for `unknownPoints` unknown points by a sparse Cholesky
// factorisation of N = Σ AᵀPA in a fill-reducing order of the points, and returns only the
// blocks of N⁻¹ the statistics need. Fails, with the message the user is to see, when an
// equation is malformed or N is not positive definite (a point the equations do not fix);
// `pointNames`, when given, names that point.
Result<NetworkSolution> SolveNetwork(int unknownPoints, std::span<const BaselineEquation> equations,
                                     const QStringList& pointNames = {});
