#pragma once

#include "checks/checkresult.h"
#include "geodesy/geodeticcoordinates.h"
#include "geodesy/knownpointposition.h"
#include "model/surveysettings.h"
#include "model/texthash.h"

#include <Eigen/Core>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the network adjustment (三次元網平均計算) found, as one value: the command line,
// the window, the 平均計算簿, the 成果表, the 精度管理表, the 網図 and the results
// report read it and compute nothing of their own. Lengths in metres, angles in decimal
// degrees, values unrounded; verdicts were made on millimetres as the checks round them.

// The horizontal error ellipse of a point (1σ): semi-axes a ≥ b, and the azimuth of a's
// axis in degrees clockwise from north, in [0, 180).
struct ErrorEllipse
{
    double a = 0;
    double b = 0;
    double azimuth = 0;
};

// One point of the adjusted network: a known point held fixed, a known point adjusted
// under the hypothesis network, or a new point.
struct AdjustedPoint
{
    QString number;
    QString name;
    bool known = false;  // a known point used as one: held, or adjusted and compared
    bool fixed = false;  // held at its given position
    int knownIndex = -1; // into AdjustmentResult::knownPoints, or −1

    // 今期, earth-centred on GRS80: where the adjustment started (propagated along the
    // baselines from the fixed points; a fixed point's held position) and where it ended.
    Eigen::Vector3d approximate = Eigen::Vector3d::Zero();
    Eigen::Vector3d position = Eigen::Vector3d::Zero();
    // `position` as latitude, longitude and ellipsoidal height (今期), and the 元期
    // position the results are given at (the same without semi-dynamic correction; a
    // fixed point's given one).
    GeodeticCoordinates current;
    GeodeticCoordinates reference;
    std::optional<double> geoidHeight; // the point's own, else the model's
    std::optional<double> elevation;   // its own (a known point), else height − geoid
    double x = 0; // plane rectangular coordinates of `reference` in the result's zone
    double y = 0;

    // The point's 3×3 block of N⁻¹ (X, Y, Z); zero for a fixed point.
    Eigen::Matrix3d cofactor = Eigen::Matrix3d::Zero();
    // σ₀·√Q in north, east, up, and σH = √(σN² + σE²). Zero for a fixed point; nothing
    // for an adjusted one when σ₀ is not known (no degree of freedom).
    std::optional<double> sigmaN;
    std::optional<double> sigmaE;
    std::optional<double> sigmaU;
    std::optional<double> sigmaH;
    std::optional<ErrorEllipse> ellipse; // nothing for a fixed point
    bool pass = false;

    // 元期 − 今期 of the adjusted point: the semi-dynamic correction taken back.
    double correctionLatitudeSeconds() const
    {
        return (reference.latitude - current.latitude) * 3600.0;
    }
    double correctionLongitudeSeconds() const
    {
        return (reference.longitude - current.longitude) * 3600.0;
    }
    double correctionHeight() const { return reference.height - current.height; }
};

enum class NeuAxis
{
    North,
    East,
    Up
};

// One adjusted baseline. The vector runs from point `from` to point `to`.
struct AdjustedBaseline
{
    int baseline = 0; // baseline number in the project
    int from = 0;     // into AdjustmentResult::points
    int to = 0;

    Eigen::Vector3d observed = Eigen::Vector3d::Zero();    // ΔX, ΔY, ΔZ as read
    Eigen::Matrix3d covariance = Eigen::Matrix3d::Zero();  // Σ as weighted (P = Σ⁻¹)
    Eigen::Vector3d residual = Eigen::Vector3d::Zero();    // vX, vY, vZ: adjusted − observed
    Eigen::Vector3d residualNeu = Eigen::Vector3d::Zero(); // vN, vE, vU at the start point
    double slopeResidual = 0; // |adjusted vector| − |observed vector|
    // Qvv = Σ − A·N⁻¹·Aᵀ (X, Y, Z), and r = trace(Qvv·P), 0 (checked by nothing) to 3.
    Eigen::Matrix3d residualCofactor = Eigen::Matrix3d::Zero();
    double redundancy = 0;
    // v / (σ₀·√(R·Qvv·Rᵀ)_kk) in north, east, up at the start point (R there, as for
    // residualNeu); `w` the largest in magnitude, on
    // `wAxis`. Nothing where the baseline cannot be tested (r < 0.01, or no σ₀).
    std::optional<Eigen::Vector3d> normalised;
    std::optional<double> w;
    NeuAxis wAxis = NeuAxis::North;
    bool pass = false; // |vSlope| within its limit

    Eigen::Vector3d adjusted() const { return observed + residual; }
};

struct AdjustmentSummary
{
    int observations = 0;         // three per adjusted baseline
    int unknowns = 0;             // three per adjusted point not held
    int dof = 0;                  // observations − unknowns
    std::optional<double> sigma0; // √(vᵀPv / f); nothing when f = 0
    double vPv = 0;
    std::optional<double> chi2Limit; // χ² quantile of f at 0.95
    std::optional<bool> globalTest;  // vᵀPv ≤ chi2Limit; reported, not in `pass`
    bool pass = false;
};

// A known point compared with its adjusted position under the hypothesis network.
struct HypothesisDifference
{
    int point = 0; // into AdjustmentResult::points
    QString number;
    double dN = 0; // adjusted − given (今期), at the point
    double dE = 0;
    double dU = 0;
    double distance = 0; // between the given positions of this point and the fixed one
};

struct HypothesisNetwork
{
    QString fixed;
    QList<HypothesisDifference> differences;
};

// A known point that holds nothing, and why.
struct UnusedKnownPoint
{
    QString number;
    QString reason;
};

// Where the time of the adjustment went, in milliseconds.
struct AdjustmentWork
{
    double observationsMs = 0; // usable baselines, their vectors and weights read
    double networkMs = 0;      // fixed points, connected parts, approximate coordinates
    double solveMs = 0;        // the sparse solution and the blocks of N⁻¹
    double statisticsMs = 0;   // σ, ellipses, residuals, redundancy, w, verdicts
    double positionsMs = 0;    // 元期, latitude and longitude, geoid, plane coordinates
    // The solver's own parts, within solveMs.
    double orderingMs = 0;
    double assemblyMs = 0;
    double factorisationMs = 0;
    double inversionMs = 0;
};

struct AdjustmentResult
{
    AdjustmentSettings settings; // as run: weights, fixed point, limits
    SurveyClass surveyClass = SurveyClass::First;
    int zone = 0;            // the zone of x and y
    bool zoneChosen = false; // false: the default zone, nearest the network
    // The geodesy files as the results name them; empty when none was used.
    QString semiDynamicFile;
    QString semiDynamicTitle;
    QString geoidModel;

    // Every known point as resolved: heights, 元期 and 今期 positions.
    QList<KnownPointPosition> knownPoints;
    QStringList fixed; // numbers of the points held, in the known-point list's order

    AdjustmentSummary summary;
    // The known points used (in the known-point list's order), then the other adjusted
    // points in the order they first appear in the adjusted baselines.
    QList<AdjustedPoint> points;
    QList<AdjustedBaseline> baselines; // in baseline order
    QList<UnusableBaseline> unusable;  // in baseline order; switched-off ones not listed
    QStringList undetermined;          // points of parts that hold no fixed point
    QList<UnusedKnownPoint> knownUnused;
    std::optional<int> suspect; // baseline number: the largest w above the critical value
    std::optional<HypothesisNetwork> hypothesis;

    int baselineCount = 0;    // in the project
    int switchedOffCount = 0; // left out by the output switches
    AdjustmentWork work;

    bool pass() const { return summary.pass; }
    // The adjusted baseline numbered `baseline`, or nullptr.
    const AdjustedBaseline* baselineNumbered(int baseline) const;
    // Index into `points` of the point numbered `number`, or −1.
    int pointIndex(const QString& number) const;
    // The baselines (indices into `baselines`) that end at point `point`.
    QList<int> baselinesAt(int point) const;
    // What the 精度管理表 sets against its limits: the baseline with the largest
    // |vSlope|, and the adjusted (not held) points with the largest σH and σU; nullptr
    // when there is none (or no σ₀).
    const AdjustedBaseline* largestSlopeResidual() const;
    const AdjustedPoint* largestSigmaH() const;
    const AdjustedPoint* largestSigmaU() const;

    // Makes pointIndex fast once the points are final.
    void indexPoints();

private:
    TextNumbers pointIndex_;
};

// w above this is a blunder at α = 0.001 (two-sided normal quantile).
inline constexpr double suspectCriticalValue = 3.29;
// A baseline checked by less than this much redundancy cannot be tested.
inline constexpr double testableRedundancy = 0.01;

// "N", "E", "U".
QString NeuAxisText(NeuAxis axis);
