#include "networksolver.h"

#include "normalequations.h"
#include "normalfactor.h"
#include "pointordering.h"
#include "selectedinversion.h"

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The equations as the solver can take them: ends in range, finite numbers, a symmetric
// weight. The caller builds them, so a failure here is the program's, not the user's.
Outcome checkEquations(int unknownPoints, std::span<const BaselineEquation> equations)
{
    for (size_t i = 0; i < equations.size(); ++i) {
        const BaselineEquation& e = equations[i];
        const int number = int(i) + 1;
        if (e.from < -1 || e.from >= unknownPoints || e.to < -1 || e.to >= unknownPoints)
            return Outcome::failure(
                QStringLiteral("内部エラー: 観測方程式 %1 の端点が未知点の範囲外です").arg(number));
        if (!e.weight.allFinite() || !e.observed.allFinite())
            return Outcome::failure(QStringLiteral("内部エラー: 観測方程式 %1 に数値でない値があります").arg(number));
        const double scale = e.weight.cwiseAbs().maxCoeff();
        if ((e.weight - e.weight.transpose()).cwiseAbs().maxCoeff() > 1e-9 * scale)
            return Outcome::failure(QStringLiteral("内部エラー: 観測方程式 %1 の重み行列が対称ではありません").arg(number));
    }
    return Outcome::success();
}

QString notFixedMessage(int point, const QStringList& names)
{
    const QString which = point < names.size() ? QStringLiteral("点 %1 の").arg(names[point])
                                               : QStringLiteral("%1 番目の未知点の").arg(point + 1);
    return QStringLiteral("網平均の正規方程式を解けません: %1位置が観測から定まりません"
                          "（正規行列が正定値ではありません）。")
        .arg(which);
}

// The cofactor blocks of each equation read back from Q's pattern, with the residuals.
// False when a pair of points joined by an equation is missing from the pattern.
bool readEquations(const BlockColumns& q, std::span<const int> rank, const std::vector<double>& x,
                   std::span<const BaselineEquation> equations, NetworkSolution& solution)
{
    solution.equations.reserve(equations.size());
    solution.weightedSquareSum = 0;
    const auto at = [&](int k) { return Eigen::Vector3d(x[3 * k], x[3 * k + 1], x[3 * k + 2]); };
    for (const BaselineEquation& e : equations) {
        const int from = e.from >= 0 ? rank[e.from] : -1;
        const int to = e.to >= 0 ? rank[e.to] : -1;
        EquationSolution out;
        out.residual = -e.observed;
        if (from != to) {
            if (to >= 0) {
                out.residual += at(to);
                out.vectorCofactor += q.diagonal[to];
            }
            if (from >= 0) {
                out.residual -= at(from);
                out.vectorCofactor += q.diagonal[from];
            }
            if (from >= 0 && to >= 0) {
                // Q is kept below its diagonal: the block lies in the column eliminated first.
                const int block = q.find(std::max(from, to), std::min(from, to));
                if (block < 0)
                    return false;
                out.endsCofactor = to > from ? q.below[block] : q.below[block].transpose();
                out.vectorCofactor -= out.endsCofactor + out.endsCofactor.transpose();
            }
        }
        solution.weightedSquareSum += out.residual.dot(e.weight * out.residual);
        solution.equations.push_back(out);
    }
    return true;
}

Outcome unexpectedPattern()
{
    return Outcome::failure(QStringLiteral("内部エラー: 正規方程式の分解の形が想定と異なります"));
}

} // namespace

Result<NetworkSolution> SolveNetwork(int unknownPoints, std::span<const BaselineEquation> equations,
                                     const QStringList& pointNames)
{
    if (unknownPoints < 0)
        return Outcome::failure(QStringLiteral("内部エラー: 未知点の数が負です"));
    if (const Outcome checked = checkEquations(unknownPoints, equations); !checked)
        return checked;

    NetworkSolution solution;
    auto clock = Clock::now();
    const PointGraph graph = BuildPointGraph(unknownPoints, equations);
    const std::vector<int> order = OrderPoints(graph);
    std::vector<int> rank(unknownPoints);
    for (int k = 0; k < unknownPoints; ++k)
        rank[order[k]] = k;
    solution.work.orderingMs = msSince(clock);

    clock = Clock::now();
    const NormalEquations normals = AssembleNormals(graph, rank, equations);
    solution.work.assemblyMs = msSince(clock);

    FactoredNormals factored;
    if (unknownPoints > 0) {
        Result<FactoredNormals> done = FactoriseAndSolve(
            normals, [&](int block) { return notFixedMessage(order[block], pointNames); });
        if (!done)
            return done.outcome();
        factored = std::move(*done);
    }
    solution.work.factorisationMs = factored.symbolicMs + factored.numericMs;
    solution.work.solutionMs = factored.solveMs;
    solution.work.factorBlocks = (long long)(factored.factor.blocks() + factored.factor.below.size());

    clock = Clock::now();
    BlockColumns& q = factored.factor;
    if (!InvertOnPattern(q))
        return unexpectedPattern();
    solution.work.inversionMs = factored.blockReadMs + msSince(clock);

    clock = Clock::now();
    solution.positions.resize(unknownPoints);
    solution.pointCofactors.resize(unknownPoints);
    for (int k = 0; k < unknownPoints; ++k) {
        const double* x = factored.solution.data() + 3 * k;
        solution.positions[order[k]] = Eigen::Vector3d(x[0], x[1], x[2]);
        solution.pointCofactors[order[k]] = q.diagonal[k];
    }
    if (!readEquations(q, rank, factored.solution, equations, solution))
        return unexpectedPattern();
    solution.work.resultsMs = msSince(clock);
    return solution;
}
