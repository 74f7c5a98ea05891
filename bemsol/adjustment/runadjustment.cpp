#include "runadjustment.h"

#include "adjustmentobservations.h"
#include "adjustmentstatistics.h"
#include "approximatepositions.h"
#include "networkparts.h"
#include "networksolver.h"
#include "geodesy/localframe.h"
#include "geodesy/planeprojection.h"
#include "geodesy/planezone.h"

#include "model/texthash.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool positive(double value)
{
    return std::isfinite(value) && value > 0;
}

// The adjustment's steps over one run, each reading what the ones before it left.
class Adjustment
{
public:
    Adjustment(const ProjectModel& model, const KnownPointPositions& known,
               const AdjustmentSettings& settings, const GeodesyModels& geodesy)
        : model_(model), known_(known), settings_(settings), geodesy_(geodesy)
    {
    }

    Result<AdjustmentResult> run(const QSet<int>& off, SurveyClass surveyClass);

private:
    void readObservations(const QSet<int>& off);
    Outcome chooseFixedPoints();
    void findParts();
    void orderPoints();
    void approximate();
    Outcome solve();
    void pointStatistics();
    void baselineStatistics();
    Outcome referencePositions();
    void planePositions();
    void compareKnownPoints();
    void judge();

    int addPoint(int networkPoint, const QString& name);
    const KnownPointPosition* knownOf(const AdjustedPoint& p) const
    {
        return p.knownIndex >= 0 ? &known_[p.knownIndex] : nullptr;
    }

    const ProjectModel& model_;
    const KnownPointPositions& known_;
    const AdjustmentSettings& settings_;
    const GeodesyModels& geodesy_;

    AdjustmentResult result_;
    ObservationSet set_;
    std::vector<int> knownAt_;           // per network point: index into known_, or −1
    std::vector<char> candidate_;        // per network point: a known point with a position
    std::vector<char> held_;             // per network point
    std::vector<char> reached_;          // per network point: some observation reaches it
    std::vector<int> adjusted_;          // into set_.observations, in baseline order
    std::vector<int> pointOf_;           // per network point: into result_.points, or −1
    std::vector<int> networkOf_;         // per result point: its network point
    std::vector<int> unknownOf_;         // per result point: its unknown, or −1 when held
    std::vector<Eigen::Matrix3d> frame_; // per result point: north, east, up at its 今期 position
    int unknowns_ = 0;
    Eigen::Vector3d origin_ = Eigen::Vector3d::Zero();
    NetworkSolution solution_;
};

void Adjustment::readObservations(const QSet<int>& off)
{
    set_ = ReadObservations(model_, off, settings_);
    result_.unusable = set_.unusable;
    result_.switchedOffCount = set_.switchedOff;
    const size_t n = size_t(set_.points.size());
    reached_.assign(n, 0);
    for (const Observation& o : set_.observations)
        reached_[size_t(o.start)] = reached_[size_t(o.end)] = 1;
}

Outcome Adjustment::chooseFixedPoints()
{
    const size_t n = size_t(set_.points.size());
    knownAt_.assign(n, -1);
    candidate_.assign(n, 0);
    held_.assign(n, 0);
    TextNumbers pointNumbered;
    pointNumbered.reserve(set_.points.size());
    for (int p = 0; p < int(n); ++p)
        if (reached_[size_t(p)])
            pointNumbered.insert(TextKey{set_.points[p]}, p);

    int named = -1; // the known point --fix names, as a network point
    std::vector<int> networkOfKnown(size_t(known_.size()), -1);
    for (int i = 0; i < int(known_.size()); ++i) {
        const KnownPointPosition& k = known_[i];
        if (k.number().isEmpty())
            continue; // matches nothing and has no number to be listed by
        const auto found = pointNumbered.constFind(TextKey{k.number()});
        if (found == pointNumbered.cend()) {
            result_.knownUnused.append({k.number(), QStringLiteral("網に含まれていません")});
            continue;
        }
        const int p = found.value();
        if (knownAt_[size_t(p)] >= 0) {
            result_.knownUnused.append({k.number(), QStringLiteral("点番号が重複しています")});
            continue;
        }
        knownAt_[size_t(p)] = i;
        if (!k.usable()) {
            result_.knownUnused.append({k.number(), k.reason});
            continue;
        }
        candidate_[size_t(p)] = 1;
        networkOfKnown[size_t(i)] = p;
        if (k.number() == settings_.fixedPoint)
            named = p;
    }

    if (!settings_.fixedPoint.isEmpty()) {
        if (named < 0) {
            const bool listed =
                std::any_of(known_.begin(), known_.end(), [&](const KnownPointPosition& k) {
                    return k.number() == settings_.fixedPoint;
                });
            return Outcome::failure(
                listed
                    ? QStringLiteral("固定する既知点 %1 は網に含まれていないか、位置が決まりません")
                          .arg(settings_.fixedPoint)
                    : QStringLiteral("固定する点 %1 は既知点にありません")
                          .arg(settings_.fixedPoint));
        }
        held_[size_t(named)] = 1;
    } else {
        held_ = candidate_;
    }
    for (int i = 0; i < int(known_.size()); ++i)
        if (networkOfKnown[size_t(i)] >= 0 && held_[size_t(networkOfKnown[size_t(i)])])
            result_.fixed.append(known_[i].number());
    if (result_.fixed.isEmpty())
        return Outcome::failure(QStringLiteral(
            "網平均計算ができません: 網に含まれる既知点で位置の決まるものがありません"));
    return Outcome::success();
}

// Parts without a held point are undetermined: listed, and left out with their baselines.
void Adjustment::findParts()
{
    const int n = int(set_.points.size());
    const std::vector<int> part = ConnectedParts(n, set_.observations);
    std::vector<char> determined(size_t(n), 0);
    for (int p = 0; p < n; ++p)
        if (held_[size_t(p)])
            determined[size_t(part[size_t(p)])] = 1;
    for (int p = 0; p < n; ++p)
        if (part[size_t(p)] >= 0 && !determined[size_t(part[size_t(p)])])
            result_.undetermined.append(set_.points[p]);
    adjusted_.reserve(set_.observations.size());
    for (int i = 0; i < int(set_.observations.size()); ++i)
        if (determined[size_t(part[size_t(set_.observations[size_t(i)].start)])])
            adjusted_.push_back(i);
}

int Adjustment::addPoint(int networkPoint, const QString& name)
{
    AdjustedPoint p;
    p.number = set_.points[networkPoint];
    p.knownIndex = knownAt_[size_t(networkPoint)];
    // A known point is named as its list names it, else as its set-up does.
    p.name = p.knownIndex >= 0 && !known_[p.knownIndex].given.name.isEmpty()
                 ? known_[p.knownIndex].given.name
                 : name;
    p.known = candidate_[size_t(networkPoint)] != 0;
    p.fixed = held_[size_t(networkPoint)] != 0;
    pointOf_[size_t(networkPoint)] = int(result_.points.size());
    networkOf_.push_back(networkPoint);
    result_.points.append(std::move(p));
    return pointOf_[size_t(networkPoint)];
}

// The known points used first, in the list's order; then the others as they first
// appear in the adjusted baselines, a baseline's start before its end.
void Adjustment::orderPoints()
{
    pointOf_.assign(size_t(set_.points.size()), -1);
    result_.points.reserve(set_.points.size());
    networkOf_.reserve(size_t(set_.points.size()));
    std::vector<char> inAdjusted(size_t(set_.points.size()), 0);
    for (const int i : adjusted_) {
        const Observation& o = set_.observations[size_t(i)];
        inAdjusted[size_t(o.start)] = inAdjusted[size_t(o.end)] = 1;
    }
    std::vector<int> knownPoint(size_t(known_.size()), -1);
    for (int p = 0; p < int(set_.points.size()); ++p)
        if (candidate_[size_t(p)] && inAdjusted[size_t(p)])
            knownPoint[size_t(knownAt_[size_t(p)])] = p;
    for (const int p : knownPoint)
        if (p >= 0)
            addPoint(p, {});
    const auto setupName = [&](int occupation) { return model_.occupationAt(occupation).ptCode; };
    for (const int i : adjusted_) {
        const Observation& o = set_.observations[size_t(i)];
        const BaselineRecord& b = model_.baselines[o.baseline];
        if (pointOf_[size_t(o.start)] < 0)
            addPoint(o.start, setupName(b.startOccupation));
        if (pointOf_[size_t(o.end)] < 0)
            addPoint(o.end, setupName(b.endOccupation));
        // A known point without a name of its own takes its set-up's.
        for (const auto& [end, occupation] :
             {std::pair{o.start, b.startOccupation}, std::pair{o.end, b.endOccupation}}) {
            AdjustedPoint& p = result_.points[pointOf_[size_t(end)]];
            if (p.name.isEmpty())
                p.name = setupName(occupation);
        }
    }
}

// Approximate positions propagated along the baselines from the held points, reduced to
// the first of them, so that the solver works on corrections of millimetres to metres.
void Adjustment::approximate()
{
    std::vector<std::pair<int, Eigen::Vector3d>> held;
    for (int r = 0; r < int(result_.points.size()); ++r) {
        const AdjustedPoint& p = result_.points[r];
        if (!p.fixed)
            continue;
        const Eigen::Vector3d position = knownOf(p)->position;
        if (held.empty())
            origin_ = position;
        held.emplace_back(networkOf_[size_t(r)], position - origin_);
    }
    const auto positions =
        ApproximatePositions(int(set_.points.size()), set_.observations, adjusted_, held);
    unknownOf_.assign(result_.points.size(), -1);
    for (int r = 0; r < int(result_.points.size()); ++r) {
        AdjustedPoint& p = result_.points[r];
        p.approximate = origin_ + *positions[size_t(networkOf_[size_t(r)])];
        if (!p.fixed)
            unknownOf_[size_t(r)] = unknowns_++;
    }
}

Outcome Adjustment::solve()
{
    std::vector<BaselineEquation> equations;
    equations.reserve(adjusted_.size());
    for (const int i : adjusted_) {
        const Observation& o = set_.observations[size_t(i)];
        const int from = pointOf_[size_t(o.start)];
        const int to = pointOf_[size_t(o.end)];
        BaselineEquation e;
        e.from = unknownOf_[size_t(from)];
        e.to = unknownOf_[size_t(to)];
        e.weight = o.weight;
        // Differences of the reduced positions: the large common part cancels exactly.
        e.observed = o.vector - ((result_.points[to].approximate - origin_) -
                                 (result_.points[from].approximate - origin_));
        equations.push_back(e);
    }
    QStringList names(unknowns_);
    for (int r = 0; r < int(result_.points.size()); ++r)
        if (unknownOf_[size_t(r)] >= 0)
            names[unknownOf_[size_t(r)]] = result_.points[r].number;
    Result<NetworkSolution> solved = SolveNetwork(unknowns_, equations, names);
    if (!solved)
        return solved.outcome();
    solution_ = std::move(*solved);
    const SolverWork& w = solution_.work;
    result_.work.orderingMs = w.orderingMs;
    result_.work.assemblyMs = w.assemblyMs;
    result_.work.factorisationMs = w.factorisationMs + w.solutionMs;
    result_.work.inversionMs = w.inversionMs + w.resultsMs;

    AdjustmentSummary& s = result_.summary;
    s.observations = 3 * int(adjusted_.size());
    s.unknowns = 3 * unknowns_;
    s.dof = s.observations - s.unknowns;
    s.vPv = solution_.weightedSquareSum;
    if (s.dof > 0) {
        s.sigma0 = std::sqrt(s.vPv / s.dof);
        s.chi2Limit = ChiSquaredLimit(s.dof);
        s.globalTest = s.vPv <= *s.chi2Limit;
    }
    return Outcome::success();
}

void Adjustment::pointStatistics()
{
    const std::optional<double> sigma0 = result_.summary.sigma0;
    frame_.resize(size_t(result_.points.size()));
    for (int r = 0; r < int(result_.points.size()); ++r) {
        AdjustedPoint& p = result_.points[r];
        Eigen::Matrix3d& rotation = frame_[size_t(r)];
        if (p.fixed) {
            const KnownPointPosition& k = *knownOf(p);
            p.position = k.position;
            p.current = k.current;
            p.sigmaN = p.sigmaE = p.sigmaU = p.sigmaH = 0.0;
            rotation = NeuRotation(p.current.latitude, p.current.longitude);
            continue;
        }
        const int u = unknownOf_[size_t(r)];
        p.position = p.approximate + solution_.positions[size_t(u)];
        p.cofactor = solution_.pointCofactors[size_t(u)];
        p.current = GeodeticFromGeocentric(p.position);
        rotation = NeuRotation(p.current.latitude, p.current.longitude);
        if (!sigma0)
            continue;
        const Eigen::Matrix3d q = rotation * p.cofactor * rotation.transpose();
        const double variance = *sigma0 * *sigma0;
        p.sigmaN = std::sqrt(std::max(0.0, variance * q(0, 0)));
        p.sigmaE = std::sqrt(std::max(0.0, variance * q(1, 1)));
        p.sigmaU = std::sqrt(std::max(0.0, variance * q(2, 2)));
        p.sigmaH = std::hypot(*p.sigmaN, *p.sigmaE);
        p.ellipse = EllipseOf(variance * q(0, 0), variance * q(0, 1), variance * q(1, 1));
    }
}

void Adjustment::baselineStatistics()
{
    const std::optional<double> sigma0 = result_.summary.sigma0;
    result_.baselines.reserve(qsizetype(adjusted_.size()));
    for (size_t e = 0; e < adjusted_.size(); ++e) {
        const Observation& o = set_.observations[size_t(adjusted_[e])];
        const EquationSolution& s = solution_.equations[e];
        AdjustedBaseline b;
        b.baseline = o.baseline;
        b.from = pointOf_[size_t(o.start)];
        b.to = pointOf_[size_t(o.end)];
        b.observed = o.vector;
        b.covariance = o.covariance;
        b.residual = s.residual;
        // North, east and up at the start point where the adjustment put it.
        const Eigen::Matrix3d& rotation = frame_[size_t(b.from)];
        b.residualNeu = rotation * b.residual;
        b.slopeResidual = b.adjusted().norm() - b.observed.norm();
        b.residualCofactor = o.covariance - s.vectorCofactor;
        b.redundancy = (b.residualCofactor * o.weight).trace();
        if (sigma0 && b.redundancy >= testableRedundancy) {
            b.normalised = NormalisedResiduals(
                b.residualNeu, rotation * b.residualCofactor * rotation.transpose(), *sigma0);
            if (b.normalised) {
                b.wAxis = LargestAxis(*b.normalised);
                b.w = std::abs((*b.normalised)(int(b.wAxis)));
            }
        }
        b.pass = WithinRoundedLimit(b.slopeResidual, settings_.slopeResidualLimit);
        result_.baselines.append(b);
    }
}

// 元期 positions, geoid heights and elevations.
Outcome Adjustment::referencePositions()
{
    for (AdjustedPoint& p : result_.points) {
        const KnownPointPosition* k = knownOf(p);
        if (p.fixed) {
            p.reference = k->reference;
        } else if (geodesy_.toReference) {
            Result<GeodeticCoordinates> back = geodesy_.toReference(p.current, p.number);
            if (!back)
                return back.outcome();
            p.reference = *back;
        } else {
            p.reference = p.current;
        }
        if (k && k->geoidHeight)
            p.geoidHeight = k->geoidHeight;
        else if (geodesy_.geoidAt)
            p.geoidHeight = geodesy_.geoidAt(p.reference.latitude, p.reference.longitude);
        if (k && k->given.elevation)
            p.elevation = k->given.elevation;
        else if (p.fixed && k->elevation)
            p.elevation = k->elevation;
        else if (p.geoidHeight)
            p.elevation = p.reference.height - *p.geoidHeight;
    }
    return Outcome::success();
}

void Adjustment::planePositions()
{
    if (settings_.zone != 0) {
        result_.zone = settings_.zone;
        result_.zoneChosen = true;
    } else {
        DefaultPlaneZone zone;
        for (const AdjustedPoint& p : std::as_const(result_.points))
            zone.add(p.reference.latitude, p.reference.longitude);
        result_.zone = zone.zone();
    }
    if (result_.zone == 0)
        return;
    const PlaneProjector project(result_.zone);
    for (AdjustedPoint& p : result_.points) {
        const PlanePosition plane = project({p.reference.latitude, p.reference.longitude});
        p.x = plane.x;
        p.y = plane.y;
    }
}

// The hypothesis network: every other known point's adjusted position against its given
// one, in north, east, up at the point.
void Adjustment::compareKnownPoints()
{
    if (settings_.fixedPoint.isEmpty())
        return;
    HypothesisNetwork h;
    h.fixed = settings_.fixedPoint;
    const AdjustedPoint* fixed = nullptr;
    for (const AdjustedPoint& p : std::as_const(result_.points))
        if (p.fixed)
            fixed = &p;
    for (int r = 0; r < int(result_.points.size()); ++r) {
        const AdjustedPoint& p = result_.points[r];
        if (!p.known || p.fixed)
            continue;
        const KnownPointPosition& k = *knownOf(p);
        const Eigen::Vector3d d =
            NeuRotation(k.current.latitude, k.current.longitude) * (p.position - k.position);
        HypothesisDifference difference;
        difference.point = r;
        difference.number = p.number;
        difference.dN = d.x();
        difference.dE = d.y();
        difference.dU = d.z();
        difference.distance = (k.position - knownOf(*fixed)->position).norm();
        h.differences.append(difference);
    }
    result_.hypothesis = h;
}

void Adjustment::judge()
{
    AdjustmentSummary& s = result_.summary;
    bool pass = s.dof > 0 && result_.undetermined.isEmpty();
    for (AdjustedPoint& p : result_.points) {
        if (p.fixed)
            p.pass = true;
        else
            p.pass = p.sigmaH && p.sigmaU &&
                     WithinRoundedLimit(*p.sigmaH, settings_.horizontalSigmaLimit) &&
                     WithinRoundedLimit(*p.sigmaU, settings_.heightSigmaLimit);
        pass = pass && p.pass;
    }
    double worst = suspectCriticalValue;
    for (const AdjustedBaseline& b : std::as_const(result_.baselines)) {
        pass = pass && b.pass;
        if (b.w && *b.w > worst) {
            worst = *b.w;
            result_.suspect = b.baseline;
        }
    }
    s.pass = pass;
}

Result<AdjustmentResult> Adjustment::run(const QSet<int>& off, SurveyClass surveyClass)
{
    result_.settings = settings_;
    result_.surveyClass = surveyClass;
    result_.semiDynamicFile = geodesy_.semiDynamicFile;
    result_.semiDynamicTitle = geodesy_.semiDynamicTitle;
    result_.geoidModel = geodesy_.geoidModel;
    result_.knownPoints = known_;
    result_.baselineCount = model_.baselineCount();

    auto clock = Clock::now();
    readObservations(off);
    result_.work.observationsMs = msSince(clock);

    clock = Clock::now();
    if (const Outcome chosen = chooseFixedPoints(); !chosen)
        return chosen;
    findParts();
    orderPoints();
    approximate();
    result_.work.networkMs = msSince(clock);

    clock = Clock::now();
    if (const Outcome solved = solve(); !solved)
        return solved;
    result_.work.solveMs = msSince(clock);

    clock = Clock::now();
    pointStatistics();
    baselineStatistics();
    result_.work.statisticsMs = msSince(clock);

    clock = Clock::now();
    if (const Outcome placed = referencePositions(); !placed)
        return placed;
    planePositions();
    compareKnownPoints();
    judge();
    result_.work.positionsMs = msSince(clock);
    result_.indexPoints();
    return std::move(result_);
}

} // namespace

Outcome ValidateAdjustmentSettings(const AdjustmentSettings& s)
{
    if (s.weights != AdjustmentWeights::Covariance && s.weights != AdjustmentWeights::Fixed)
        return Outcome::failure(QStringLiteral("重みの種類が違います"));
    if (s.zone != 0 && !IsPlaneZone(s.zone))
        return Outcome::failure(
            QStringLiteral("座標系の番号が違います: %1 (1..%2)").arg(s.zone).arg(planeZoneCount));
    if (!positive(s.fixedSigmaN) || !positive(s.fixedSigmaE) || !positive(s.fixedSigmaU))
        return Outcome::failure(QStringLiteral("固定値の重みの標準偏差は正の数で指定してください"));
    if (!positive(s.slopeResidualLimit) || !positive(s.horizontalSigmaLimit) ||
        !positive(s.heightSigmaLimit))
        return Outcome::failure(QStringLiteral("許容範囲は正の数で指定してください"));
    return Outcome::success();
}

Result<AdjustmentResult> RunAdjustment(const ProjectModel& model, const QSet<int>& off,
                                       const KnownPointPositions& knownPoints,
                                       const AdjustmentSettings& settings, SurveyClass surveyClass,
                                       const GeodesyModels& geodesy)
{
    if (const Outcome valid = ValidateAdjustmentSettings(settings); !valid)
        return valid;
    return Adjustment(model, knownPoints, settings, geodesy).run(off, surveyClass);
}
