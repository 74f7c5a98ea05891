// bench-adjustment: the network adjustment of the generated 10,000-baseline survey, from
// the imported project and its known-point file to the finished result — every point's σ
// and error ellipse, every baseline's residuals, redundancy and w, the verdicts, 元期
// positions and plane coordinates — timed, best of --runs, against two yardsticks measured
// in the same run:
//   (a) the import of the same exchange file (goal: the adjustment takes no longer), and
//   (b) CHOLMOD's analysis and factorisation, with its default settings, of the same
//       normal matrix, built here by CHOLMOD from triplets apart from the program's own
//       assembly (goal: at most twice as long).
// It prints where the adjustment's time goes, and its peak memory against the imported
// project's own, each measured in a process of its own from the resident set.
//
// Known answers: the redundancies add up to the degrees of freedom, and every adjusted
// coordinate lies within a few of its standard deviations of the true one the generator
// drew the vectors from.
#include "benchgenerator.h"
#include "benchsupport.h"
#include "pointcsvwriter.h"
#include "truepoints.h"

#include "adjustment/runadjustment.h"
#include "geodesy/knownpointposition.h"
#include "import/exchangeimport.h"
#include "project/knownpointfile.h"

#include <cholmod.h>

#include <Eigen/Dense>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double goalAgainstImport = 1.0;
constexpr double goalAgainstFactorisation = 2.0;

// The plan's baselines as weighted equations on its points, the points numbered `fixed`
// held: the yardstick's normal matrix. Unknowns in the plan's order of points.
struct Network
{
    int unknownPoints = 0;
    std::vector<int> from;
    std::vector<int> to;
    std::vector<Eigen::Matrix3d> weight;
};

Network networkOf(const SurveyPlan& plan, const QSet<QString>& fixed)
{
    Network net;
    std::vector<int> unknown(plan.points.size(), -1);
    for (int i = 0; i < plan.points.size(); ++i)
        if (!fixed.contains(plan.points[i].name))
            unknown[i] = net.unknownPoints++;
    for (const PlannedBaseline& b : plan.baselines) {
        const auto& c = b.covariance; // XX YX YY ZX ZY ZZ
        Eigen::Matrix3d sigma;
        sigma << c[0], c[1], c[3], c[1], c[2], c[4], c[3], c[4], c[5];
        net.from.push_back(unknown[plan.occupations[b.startOccupation].point]);
        net.to.push_back(unknown[plan.occupations[b.endOccupation].point]);
        net.weight.push_back(sigma.inverse());
    }
    return net;
}

// N in CHOLMOD's own form, built by CHOLMOD from triplets: the lower triangle.
cholmod_sparse* normalMatrix(const Network& net, cholmod_common* common)
{
    const size_t n = size_t(3 * net.unknownPoints);
    cholmod_triplet* t =
        cholmod_allocate_triplet(n, n, 27 * net.weight.size(), -1, CHOLMOD_REAL, common);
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
    for (size_t e = 0; e < net.weight.size(); ++e) {
        const int ends[2] = {net.from[e], net.to[e]};
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
                if (ends[a] >= 0 && ends[b] >= 0)
                    for (int r = 0; r < 3; ++r)
                        for (int c = 0; c < 3; ++c)
                            add(3 * ends[a] + r, 3 * ends[b] + c,
                                (a == b ? 1.0 : -1.0) * net.weight[e](r, c));
    }
    cholmod_sparse* a = cholmod_triplet_to_sparse(t, 0, common);
    cholmod_free_triplet(&t, common);
    return a;
}

// In a child process: how far the resident set grows while `prepare` runs, and how far
// its high-water mark then rises above that while `work` runs. Neither side inherits the
// other's freed heap. {−1, −1} when it cannot be measured.
struct MemoryGrowth
{
    long long preparedKiB = -1; // resident growth of `prepare`, kept alive
    long long peakKiB = -1;     // peak of `work` above what `prepare` left
};

MemoryGrowth measureGrowth(const std::function<void()>& prepare, const std::function<void()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        close(channel[0]);
        const long long start = StatusKiB("VmRSS");
        prepare();
        const long long prepared = StatusKiB("VmRSS");
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f); // the high-water mark starts again from here
            std::fclose(f);
        }
        work();
        const long long result[2] = {prepared - start, StatusKiB("VmHWM") - prepared};
        const ssize_t written = write(channel[1], result, sizeof result);
        _exit(written == sizeof result ? 0 : 1);
    }
    close(channel[1]);
    long long result[2] = {-1, -1};
    if (read(channel[0], result, sizeof result) != sizeof result)
        result[0] = result[1] = -1;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {result[0], result[1]};
}

// Bytes the allocator has handed out and not had back.
long long heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return (long long)(m.uordblks + m.hblkhd);
}

double mib(long long bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char* argv[])
{
    BenchOptions args;
    int profileRuns = 0;
    args.addOption("--profile-adjustment", &profileRuns);
    if (!args.parse(argc, argv)) {
        std::fprintf(stderr, "usage: bench-adjustment [--baselines N] [--runs N] [--seed N] "
                             "[--profile-adjustment N]\n");
        return 2;
    }
    const GeneratorOptions options = BenchGeneratorOptions(args, "bench-adjustment");
    const SurveyPlan plan = planSurvey(resolvedOptions(options));
    const QByteArray exchange = generateExchangeFile(options);
    const QByteArray knownFile = knownPointsCsvBytes(plan, controlPointNumbers(plan));

    // From an imported project and the known-point file's bytes to the finished result.
    double knownPointsMs = 0;
    const auto adjustFully = [&](const ProjectModel& model) -> Result<AdjustmentResult> {
        QElapsedTimer clock;
        clock.start();
        const Result<KnownPointList> points = DecodeKnownPointFile(knownFile);
        if (!points)
            return points.outcome();
        const Result<KnownPointPositions> known = ResolveKnownPointPositions(*points);
        if (!known)
            return known.outcome();
        knownPointsMs = double(clock.nsecsElapsed()) / 1e6;
        return RunAdjustment(model, {}, *known, AdjustmentSettings{});
    };

    const auto importOnce = [&] {
        ProjectModel model;
        if (!ImportExchangeBytes(exchange, model))
            std::abort();
    };

    // Memory first, each side in a process of its own that inherits no freed heap: the
    // project imported and kept, then the adjustment of it; and the import alone.
    ProjectModel kept;
    const MemoryGrowth memory = measureGrowth(
        [&] {
            if (!ImportExchangeBytes(exchange, kept))
                std::abort();
        },
        [&] {
            if (!adjustFully(kept))
                std::abort();
        });
    const MemoryGrowth importPeak = measureGrowth([] {}, importOnce);

    ProjectModel project;
    if (const Outcome imported = ImportExchangeBytes(exchange, project); !imported) {
        std::fprintf(stderr, "bench-adjustment: the import refused the file: %s\n",
                     qPrintable(imported.message));
        return 1;
    }
    if (profileRuns > 0) {
        for (int i = 0; i < profileRuns; ++i)
            if (!adjustFully(project))
                return 1;
        return 0;
    }

    const long long heapBefore = heapInUse();
    Result<AdjustmentResult> adjusted = adjustFully(project);
    const long long resultHeap = heapInUse() - heapBefore;
    if (!adjusted) {
        std::fprintf(stderr, "bench-adjustment: %s\n", qPrintable(adjusted.message()));
        return 1;
    }

    // The known answers.
    const AdjustmentResult& r = *adjusted;
    double redundancy = 0;
    for (const AdjustedBaseline& b : r.baselines)
        redundancy += b.redundancy;
    QHash<QString, Eigen::Vector3d> truth;
    for (const TruePoint& t : truePoints(plan))
        truth.insert(t.number, Eigen::Vector3d(t.x, t.y, t.z));
    double worst = 0; // the largest error of a coordinate in its standard deviations
    double farthest = 0;
    const double sigma0 = r.summary.sigma0.value_or(0);
    for (const AdjustedPoint& p : r.points) {
        if (p.fixed)
            continue;
        const Eigen::Vector3d error = p.position - truth.value(p.number);
        farthest = std::max(farthest, error.norm());
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(error(c)) / (sigma0 * std::sqrt(p.cofactor(c, c))));
    }
    int tested = 0;
    for (const AdjustedBaseline& b : r.baselines)
        tested += b.w ? 1 : 0;
    // The known points are written to 0.03 mm and the truth lies within noise of them;
    // a wrong solution strays by far more.
    const bool met = std::abs(redundancy - r.summary.dof) < 1e-6 * r.summary.dof && worst < 8.0 &&
                     r.undetermined.isEmpty() && r.unusable.isEmpty();
    std::printf("network        %d points (%d known, held), %d baselines: %d unknowns, %d degrees "
                "of freedom\n",
                int(r.points.size()), int(r.fixed.size()), int(r.baselines.size()),
                r.summary.unknowns, r.summary.dof);
    std::printf(
        "solution       sigma0 %.3f, redundancies add up to %.6f, %d baselines tested, suspect %s; "
        "farthest from the truth %.1f mm, at most %.2f standard deviations\n",
        sigma0, redundancy, tested, r.suspect ? qPrintable(QString::number(*r.suspect)) : "none",
        farthest * 1e3, worst);
    std::printf("known answers  %s\n", met ? "met" : "NOT MET");

    // The yardstick's normal matrix, the same points held.
    QSet<QString> held;
    for (const QString& f : r.fixed)
        held.insert(f);
    const Network net = networkOf(plan, held);
    cholmod_common common;
    cholmod_start(&common);
    cholmod_sparse* a = normalMatrix(net, &common);
    cholmod_factor* probe = cholmod_analyze(a, &common);
    cholmod_factorize(a, probe, &common);
    std::printf(
        "yardstick      N %zu x %zu, %.0f nonzeros in its lower triangle; CHOLMOD chose %s, "
        "%.0f nonzeros in L, %.2f Mflop\n",
        a->nrow, a->ncol, double(cholmod_nnz(a, &common)),
        probe->is_super ? "supernodal" : "simplicial", common.lnz, common.fl / 1e6);
    cholmod_free_factor(&probe, &common);

    const auto adjustOnce = [&] {
        adjusted = adjustFully(project);
        if (!adjusted)
            std::abort();
    };
    const auto factoriseOnce = [&] {
        cholmod_factor* l = cholmod_analyze(a, &common);
        if (!l || !cholmod_factorize(a, l, &common))
            std::abort();
        cholmod_free_factor(&l, &common);
    };
    // Best of several runs, the three alternating so that none gets the quieter machine;
    // each part is its own best, as the whole is.
    Timing adjustment, import, factorisation;
    AdjustmentWork parts = adjusted->work;
    double knownPart = knownPointsMs;
    for (int i = 0; i < args.runs; ++i) {
        adjustment.measure(adjustOnce);
        import.measure(importOnce);
        factorisation.measure(factoriseOnce);
        const AdjustmentWork& w = adjusted->work;
        knownPart = std::min(knownPart, knownPointsMs);
        parts.observationsMs = std::min(parts.observationsMs, w.observationsMs);
        parts.networkMs = std::min(parts.networkMs, w.networkMs);
        parts.solveMs = std::min(parts.solveMs, w.solveMs);
        parts.orderingMs = std::min(parts.orderingMs, w.orderingMs);
        parts.assemblyMs = std::min(parts.assemblyMs, w.assemblyMs);
        parts.factorisationMs = std::min(parts.factorisationMs, w.factorisationMs);
        parts.inversionMs = std::min(parts.inversionMs, w.inversionMs);
        parts.statisticsMs = std::min(parts.statisticsMs, w.statisticsMs);
        parts.positionsMs = std::min(parts.positionsMs, w.positionsMs);
    }
    std::printf("adjustment     best %8.3f ms wall, %8.3f ms cpu of %d runs; its parts, each the "
                "best of the runs:\n",
                adjustment.wallMs, adjustment.cpuMs, args.runs);
    std::printf("  known points   %7.3f ms  (the file decoded, heights resolved, X Y Z)\n",
                knownPart);
    std::printf(
        "  observations   %7.3f ms  (usable baselines, vectors and covariances read, weights)\n",
        parts.observationsMs);
    std::printf(
        "  network        %7.3f ms  (fixed points, connected parts, approximate positions)\n",
        parts.networkMs);
    std::printf(
        "  solution       %7.3f ms  (ordering %.3f, assembly %.3f, factorisation and solves %.3f, "
        "N^-1 on the pattern and the blocks read back %.3f)\n",
        parts.solveMs, parts.orderingMs, parts.assemblyMs, parts.factorisationMs,
        parts.inversionMs);
    std::printf("  statistics     %7.3f ms  (sigma, ellipses, residuals in N E U, redundancy, w)\n",
                parts.statisticsMs);
    std::printf("  positions      %7.3f ms  (B L h, 元期, geoid, plane x y, verdicts)\n",
                parts.positionsMs);
    std::printf(
        "import         best %8.3f ms wall, %8.3f ms cpu of %d runs (the same exchange file)\n",
        import.wallMs, import.cpuMs, args.runs);
    std::printf("yardstick      best %8.3f ms wall, %8.3f ms cpu of %d runs (CHOLMOD analyse + "
                "factorise)\n",
                factorisation.wallMs, factorisation.cpuMs, args.runs);
    const double toImport = adjustment.wallMs / import.wallMs;
    const double toFactorisation = adjustment.wallMs / factorisation.wallMs;
    std::printf("ratio          adjustment/import %.3f wall, %.3f cpu (goal <= %.2f: %s)\n",
                toImport, adjustment.cpuMs / import.cpuMs, goalAgainstImport,
                toImport <= goalAgainstImport ? "met" : "not met");
    std::printf("ratio          adjustment/factorisation %.3f wall, %.3f cpu (goal <= %.2f: %s)\n",
                toFactorisation, adjustment.cpuMs / factorisation.cpuMs, goalAgainstFactorisation,
                toFactorisation <= goalAgainstFactorisation ? "met" : "not met");

    std::printf("memory         imported project %.1f MiB resident (its import peaks %.1f MiB "
                "above the start); "
                "adjustment peak %.1f MiB above it, its result %.1f MiB of heap (goal: adjustment "
                "peak <= project: %s)\n",
                KiBToMiB(memory.preparedKiB), KiBToMiB(importPeak.peakKiB),
                KiBToMiB(memory.peakKiB), mib(resultHeap),
                memory.peakKiB <= memory.preparedKiB ? "met" : "not met");

    cholmod_free_sparse(&a, &common);
    cholmod_finish(&common);
    return met ? 0 : 1;
}
