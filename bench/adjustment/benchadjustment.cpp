// bench-adjustment: the least-squares engine of the network adjustment on the generated
// 10,000-baseline network, each baseline weighted by the inverse of its own millimetre-sized
// covariance, a few of the published points held fixed. Times, best of --runs, the whole
// engine (ordering, assembly, factorisation, solution, residuals, the blocks of N⁻¹ of every
// point and every pair joined by a baseline, and each baseline's A·N⁻¹·Aᵀ) against the
// yardstick measured in the same run: CHOLMOD's analysis and factorisation of the same
// normal matrix with its default settings. The goal is at most twice the yardstick.
//
// Known answers: the redundancies add up to the degrees of freedom, and every adjusted
// coordinate lies within a few of its standard deviations of the true one the generator
// drew the vectors from.
#include "benchgenerator.h"
#include "benchsupport.h"

#include "adjustment/networksolver.h"

#include <cholmod.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double goalRatio = 2.0;

Eigen::Vector3d metres(const Cartesian& c)
{
    return Eigen::Vector3d(double(c.x), double(c.y), double(c.z)) * 1e-4;
}

struct Network
{
    int unknownPoints = 0;
    int fixedPoints = 0;
    std::vector<BaselineEquation> equations;
    std::vector<Eigen::Vector3d> truth; // of each unknown point, reduced to the origin
};

// The plan's points reduced to its first point; `fixed` of its published points, spread
// over the network, held at their true positions.
Network networkOf(const SurveyPlan& plan, int fixed)
{
    const Eigen::Vector3d origin = metres(plan.points.first().position);
    QList<int> published;
    for (int i = 0; i < plan.points.size(); ++i)
        if (plan.points[i].known)
            published.append(i);
    fixed = std::min<int>(fixed, int(published.size()));
    std::vector<bool> isFixed(plan.points.size(), false);
    for (int k = 0; k < fixed; ++k)
        isFixed[published[fixed == 1 ? 0 : int((qint64(k) * (published.size() - 1)) / (fixed - 1))]] = true;

    Network net;
    std::vector<int> unknown(plan.points.size(), -1);
    std::vector<Eigen::Vector3d> position(plan.points.size());
    for (int i = 0; i < plan.points.size(); ++i) {
        position[i] = metres(plan.points[i].position) - origin;
        if (isFixed[i]) {
            ++net.fixedPoints;
        } else {
            unknown[i] = net.unknownPoints++;
            net.truth.push_back(position[i]);
        }
    }
    for (const PlannedBaseline& b : plan.baselines) {
        const int from = plan.occupations[b.startOccupation].point;
        const int to = plan.occupations[b.endOccupation].point;
        const auto& c = b.covariance; // XX YX YY ZX ZY ZZ
        Eigen::Matrix3d sigma;
        sigma << c[0], c[1], c[3], c[1], c[2], c[4], c[3], c[4], c[5];
        BaselineEquation e;
        e.from = unknown[from];
        e.to = unknown[to];
        e.weight = sigma.llt().solve(Eigen::Matrix3d::Identity());
        e.weight = 0.5 * (e.weight + e.weight.transpose()).eval();
        e.observed = metres(b.vector);
        if (e.from < 0)
            e.observed += position[from];
        if (e.to < 0)
            e.observed -= position[to];
        net.equations.push_back(e);
    }
    return net;
}

// N in CHOLMOD's own form, built by CHOLMOD from triplets: the lower triangle, unknowns in
// the network's order. Independent of the engine's assembly.
cholmod_sparse* normalMatrix(const Network& net, cholmod_common* common)
{
    const size_t n = size_t(3 * net.unknownPoints);
    cholmod_triplet* t = cholmod_allocate_triplet(n, n, 27 * net.equations.size(), -1, CHOLMOD_REAL, common);
    auto* ti = static_cast<int*>(t->i);
    auto* tj = static_cast<int*>(t->j);
    auto* tx = static_cast<double*>(t->x);
    const auto add = [&](int row, int column, double value) {
        if (row >= column) {
            ti[t->nnz] = row;
            tj[t->nnz] = column;
            tx[t->nnz] = value;
            ++t->nnz;
        }
    };
    for (const BaselineEquation& e : net.equations) {
        const int ends[2] = {e.from, e.to};
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
                if (ends[a] >= 0 && ends[b] >= 0)
                    for (int r = 0; r < 3; ++r)
                        for (int c = 0; c < 3; ++c)
                            add(3 * ends[a] + r, 3 * ends[b] + c, (a == b ? 1.0 : -1.0) * e.weight(r, c));
    }
    cholmod_sparse* a = cholmod_triplet_to_sparse(t, 0, common);
    cholmod_free_triplet(&t, common);
    return a;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchOptions args;
    int fixed = 5;
    args.addOption("--fixed", &fixed);
    if (!args.parse(argc, argv) || fixed < 1) {
        std::fprintf(stderr, "usage: bench-adjustment [--baselines N] [--runs N] [--seed N] [--fixed N]\n");
        return 2;
    }
    const SurveyPlan plan = planSurvey(BenchGeneratorOptions(args, "bench-adjustment"));
    const Network net = networkOf(plan, fixed);

    const auto solveOnce = [&] {
        if (!SolveNetwork(net.unknownPoints, net.equations))
            std::abort();
    };
    // Before anything else has grown the heap that the measuring child inherits.
    const long long engineKiB = PeakGrowthKiB(solveOnce);

    Result<NetworkSolution> solved = SolveNetwork(net.unknownPoints, net.equations);
    if (!solved) {
        std::fprintf(stderr, "bench-adjustment: %s\n", qPrintable(solved.message()));
        return 1;
    }
    // The known answers.
    const int dof = 3 * int(net.equations.size()) - 3 * net.unknownPoints;
    double redundancy = 0;
    for (size_t i = 0; i < net.equations.size(); ++i) {
        const Eigen::Matrix3d& p = net.equations[i].weight;
        const Eigen::Matrix3d qvv = p.llt().solve(Eigen::Matrix3d::Identity()) - solved->equations[i].vectorCofactor;
        redundancy += (qvv * p).trace();
    }
    const double sigma0 = std::sqrt(solved->weightedSquareSum / dof);
    double worst = 0; // the largest error of a coordinate in its standard deviations
    double farthest = 0;
    for (int k = 0; k < net.unknownPoints; ++k) {
        const Eigen::Vector3d error = solved->positions[k] - net.truth[k];
        farthest = std::max(farthest, error.norm());
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(error(c)) / (sigma0 * std::sqrt(solved->pointCofactors[k](c, c))));
    }
    // Of some 10,000 coordinates with normal errors none should stray much beyond 4.5
    // standard deviations; but the generator draws each baseline's noise apart from the
    // covariance it writes, so a point held mostly by baselines that claim too much
    // precision strays further. A wrong solution strays by far more.
    const bool met = std::abs(redundancy - dof) < 1e-6 * dof && worst < 8.0;
    std::printf("network        %d points (%d fixed), %d baselines: %d unknowns, %d degrees of freedom\n",
                int(plan.points.size()), net.fixedPoints, int(net.equations.size()), 3 * net.unknownPoints, dof);
    std::printf("solution       sigma0 %.3f, redundancies add up to %.6f; farthest from the truth %.1f mm, "
                "at most %.2f standard deviations\n",
                sigma0, redundancy, farthest * 1e3, worst);
    std::printf("known answers  %s\n", met ? "met" : "NOT MET");

    cholmod_common common;
    cholmod_start(&common);
    cholmod_sparse* a = normalMatrix(net, &common);
    cholmod_factor* probe = cholmod_analyze(a, &common);
    cholmod_factorize(a, probe, &common);
    std::printf("yardstick      N %zu x %zu, %.0f nonzeros in its lower triangle; CHOLMOD chose %s, "
                "%.0f nonzeros in L, %.2f Mflop\n",
                a->nrow, a->ncol, double(cholmod_nnz(a, &common)), probe->is_super ? "supernodal" : "simplicial",
                common.lnz, common.fl / 1e6);
    cholmod_free_factor(&probe, &common);
    std::printf("engine         %lld 3x3 blocks in L (%.0f nonzeros)\n", solved->work.factorBlocks,
                9.0 * double(solved->work.factorBlocks) - 3.0 * net.unknownPoints);

    const auto engineOnce = [&] {
        solved = SolveNetwork(net.unknownPoints, net.equations);
        if (!solved)
            std::abort();
    };
    const auto yardstickOnce = [&] {
        cholmod_factor* l = cholmod_analyze(a, &common);
        if (!l || !cholmod_factorize(a, l, &common))
            std::abort();
        cholmod_free_factor(&l, &common);
    };
    // Best of several runs, alternating so that neither side gets the quieter machine;
    // each part is its own best, as the whole is.
    Timing engine, yardstick;
    SolverWork parts = solved->work;
    for (int i = 0; i < args.runs; ++i) {
        engine.measure(engineOnce);
        yardstick.measure(yardstickOnce);
        const SolverWork& w = solved->work;
        parts.orderingMs = std::min(parts.orderingMs, w.orderingMs);
        parts.assemblyMs = std::min(parts.assemblyMs, w.assemblyMs);
        parts.factorisationMs = std::min(parts.factorisationMs, w.factorisationMs);
        parts.solutionMs = std::min(parts.solutionMs, w.solutionMs);
        parts.inversionMs = std::min(parts.inversionMs, w.inversionMs);
        parts.resultsMs = std::min(parts.resultsMs, w.resultsMs);
    }
    std::printf("engine         best %8.3f ms wall, %8.3f ms cpu of %d runs; its parts, each the best of the runs:\n",
                engine.wallMs, engine.cpuMs, args.runs);
    std::printf("  ordering       %7.3f ms  (point graph, AMD on the points)\n", parts.orderingMs);
    std::printf("  assembly       %7.3f ms  (N and A'Pl in elimination order)\n", parts.assemblyMs);
    std::printf("  factorisation  %7.3f ms  (CHOLMOD simplicial LL', symbolic and numeric)\n", parts.factorisationMs);
    std::printf("  solution       %7.3f ms  (CHOLMOD's triangular solves)\n", parts.solutionMs);
    std::printf("  inversion      %7.3f ms  (L read as blocks, N^-1 on its pattern)\n", parts.inversionMs);
    std::printf("  results        %7.3f ms  (residuals, v'Pv, blocks per point and baseline)\n", parts.resultsMs);
    std::printf("yardstick      best %8.3f ms wall, %8.3f ms cpu of %d runs (CHOLMOD analyse + factorise)\n",
                yardstick.wallMs, yardstick.cpuMs, args.runs);
    const double ratio = engine.wallMs / yardstick.wallMs;
    std::printf("ratio          engine/yardstick %.3f wall, %.3f cpu (goal <= %.2f: %s)\n", ratio,
                engine.cpuMs / yardstick.cpuMs, goalRatio, ratio <= goalRatio ? "met" : "not met");

    std::printf("peak memory    engine %.1f MiB above the start (measured first)\n", KiBToMiB(engineKiB));

    cholmod_free_sparse(&a, &common);
    cholmod_finish(&common);
    return met ? 0 : 1;
}
