// The network adjustment over a project: a triangle worked by hand, exact vectors that
// must give the truth back, the whole path (positions, σ, ellipses, residuals, redundancy,
// w, the suspect) against a dense textbook computation on a few hundred random networks,
// a planted blunder found as the suspect, undetermined parts, no degree of freedom,
// covariances that cannot weight, the rules' fixed weights, the hypothesis network and
// the verdicts on rounded values.
#include "adjustment/adjustmentjson.h"
#include "adjustment/adjustmentstatistics.h"
#include "adjustment/adjustmenttexts.h"
#include "adjustment/runadjustment.h"
#include "geodesy/geoidmodel.h"
#include "geodesy/semidynamic.h"
#include "adjustmentfixture.h"
#include "generatedknown.h"
#include "jsonkeys.h"
#include "import/exchangeimport.h"

#include <Eigen/Dense>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <numbers>
#include <random>

using Eigen::Matrix3d;
using Eigen::Vector3d;

namespace {

Result<AdjustmentResult> adjust(const ProjectModel& model, const KnownPointPositions& known,
                                AdjustmentSettings settings = {}, const QSet<int>& off = {})
{
    return RunAdjustment(model, off, known, settings);
}

const AdjustedPoint& pointOf(const AdjustmentResult& r, const QString& number)
{
    const int i = r.pointIndex(number);
    if (i < 0)
        qFatal("no point %s", qPrintable(number));
    return r.points[i];
}

// ---- the textbook solution -----------------------------------------------------------

// A baseline as the test reads it back from the project's texts.
struct ReadBaseline
{
    int number = 0;
    QString from;
    QString to;
    Vector3d vector;
    Matrix3d sigma;
    Vector3d start; // the start end's X, Y, Z
};

QList<ReadBaseline> readBack(const ProjectModel& model, const QSet<int>& off = {})
{
    QList<ReadBaseline> list;
    for (int k = 1; k <= model.baselineCount(); ++k) {
        if (off.contains(k))
            continue;
        const BaselineRecord& b = model.baselines[k];
        const VectorData& v = b.vector;
        ReadBaseline r;
        r.number = k;
        r.from = model.occupations[b.startOccupation].pointName;
        r.to = model.occupations[b.endOccupation].pointName;
        r.vector = {v.dx.toDouble(), v.dy.toDouble(), v.dz.toDouble()};
        r.sigma << v.CovXX.toDouble(), v.CovYX.toDouble(), v.CovZX.toDouble(), //
            v.CovYX.toDouble(), v.CovYY.toDouble(), v.CovZY.toDouble(),        //
            v.CovZX.toDouble(), v.CovZY.toDouble(), v.CovZZ.toDouble();
        r.start = {b.startPoint.posX.toDouble(), b.startPoint.posY.toDouble(),
                   b.startPoint.posZ.toDouble()};
        list.append(r);
    }
    return list;
}

// Everything the adjustment reports, computed the long way: the design matrix A written
// out in full, N = AᵀPA inverted explicitly, Qvv = Σ − A·N⁻¹·Aᵀ as a whole matrix, the
// ellipse from an eigen-decomposition. Positions are reduced to the first fixed point.
struct Dense
{
    QHash<QString, Vector3d> position;
    QHash<QString, Matrix3d> cofactor; // N⁻¹ block, X Y Z
    QList<Vector3d> residuals;         // per baseline
    QList<Matrix3d> qvv;               // per baseline
    QList<Matrix3d> weights;
    double vpv = 0;
    int dof = 0;
};

Dense denseAdjustment(const QList<ReadBaseline>& baselines, const QHash<QString, Vector3d>& fixed)
{
    const Vector3d origin = fixed.begin().value();
    QStringList unknown;
    for (const ReadBaseline& b : baselines)
        for (const QString& p : {b.from, b.to})
            if (!fixed.contains(p) && !unknown.contains(p))
                unknown << p;
    const int n = 3 * int(unknown.size());
    const int m = 3 * int(baselines.size());
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(m, n), p = Eigen::MatrixXd::Zero(m, m);
    Eigen::MatrixXd sigma = Eigen::MatrixXd::Zero(m, m);
    Eigen::VectorXd l(m);
    for (int i = 0; i < int(baselines.size()); ++i) {
        const ReadBaseline& b = baselines[i];
        Vector3d li = b.vector;
        if (fixed.contains(b.from))
            li += fixed[b.from] - origin;
        else
            a.block<3, 3>(3 * i, 3 * int(unknown.indexOf(b.from))) -= Matrix3d::Identity();
        if (fixed.contains(b.to))
            li -= fixed[b.to] - origin;
        else
            a.block<3, 3>(3 * i, 3 * int(unknown.indexOf(b.to))) += Matrix3d::Identity();
        l.segment<3>(3 * i) = li;
        sigma.block<3, 3>(3 * i, 3 * i) = b.sigma;
        p.block<3, 3>(3 * i, 3 * i) = b.sigma.inverse();
    }
    const Eigen::MatrixXd q = (a.transpose() * p * a).inverse();
    const Eigen::VectorXd x = q * a.transpose() * p * l;
    const Eigen::VectorXd v = a * x - l;
    const Eigen::MatrixXd qvv = sigma - a * q * a.transpose();
    Dense d;
    for (const auto& [name, xyz] : fixed.asKeyValueRange())
        d.position[name] = xyz;
    for (int k = 0; k < int(unknown.size()); ++k) {
        d.position[unknown[k]] = origin + x.segment<3>(3 * k);
        d.cofactor[unknown[k]] = q.block<3, 3>(3 * k, 3 * k);
    }
    for (int i = 0; i < int(baselines.size()); ++i) {
        d.residuals << v.segment<3>(3 * i);
        d.qvv << qvv.block<3, 3>(3 * i, 3 * i);
        d.weights << p.block<3, 3>(3 * i, 3 * i);
    }
    d.vpv = v.dot(p * v);
    d.dof = m - n;
    return d;
}

// The ellipse of a 2×2 covariance by eigen-decomposition.
ErrorEllipse denseEllipse(const Eigen::Matrix2d& c)
{
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> eigen(c);
    ErrorEllipse e;
    e.a = std::sqrt(eigen.eigenvalues()(1));
    e.b = std::sqrt(std::max(0.0, eigen.eigenvalues()(0)));
    const Eigen::Vector2d axis = eigen.eigenvectors().col(1); // (north, east)
    double azimuth = std::atan2(axis(1), axis(0)) * 180.0 / std::numbers::pi;
    while (azimuth < 0)
        azimuth += 180.0;
    while (azimuth >= 180.0)
        azimuth -= 180.0;
    e.azimuth = azimuth;
    return e;
}

// The difference of two azimuths of an axis, which 0 and 180 name alike.
double axisDifference(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 180.0);
    return std::min(d, 180.0 - d);
}

// ---- random networks -----------------------------------------------------------------

class RandomNetworks
{
public:
    explicit RandomNetworks(std::uint64_t seed) : rng_(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    double uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(rng_);
    }
    double normal() { return normal_(rng_); }

    // A covariance of σ 1 to 15 mm along axes turned at random.
    Matrix3d covariance()
    {
        Matrix3d g;
        for (int i = 0; i < 9; ++i)
            g(i) = normal();
        const Matrix3d rotation = Eigen::HouseholderQR<Matrix3d>(g).householderQ();
        const Vector3d s(uniform(0.001, 0.015), uniform(0.001, 0.015), uniform(0.001, 0.015));
        const Matrix3d c = rotation * s.cwiseAbs2().asDiagonal() * rotation.transpose();
        return 0.5 * (c + c.transpose());
    }

    // Points within 10 km of a place anywhere in Japan, a random tree over them and more
    // baselines, noise drawn from each covariance, one to three known points.
    AdjustmentNetwork make(QStringList& fixed)
    {
        AdjustmentNetwork net(uniform(31, 43), uniform(130, 145), uniform(0, 1500));
        const int points = between(3, 14);
        QStringList names;
        for (int i = 0; i < points; ++i) {
            names << QStringLiteral("P%1").arg(i + 1);
            net.place(names.last(), uniform(-10000, 10000), uniform(-10000, 10000),
                      uniform(-300, 300));
        }
        const auto join = [&](int from, int to) {
            const Matrix3d c = covariance();
            const Eigen::LLT<Matrix3d> llt(c);
            const Vector3d noise = llt.matrixL() * Vector3d(normal(), normal(), normal());
            net.baseline(names[from], names[to], c, noise);
        };
        for (int i = 1; i < points; ++i)
            join(between(0, i - 1), i);
        for (int k = between(1, 2 * points); k > 0; --k) {
            const int from = between(0, points - 1);
            const int to = between(0, points - 1);
            if (from != to)
                join(from, to);
        }
        fixed.clear();
        const int held = between(1, std::min(3, points - 1));
        for (int i = 0; i < held; ++i)
            fixed << names[(i * 5) % points];
        fixed.removeDuplicates();
        return net;
    }

private:
    std::mt19937_64 rng_;
    std::normal_distribution<double> normal_;
};

KnownPointPositions knownOf(const AdjustmentNetwork& net, const QStringList& numbers)
{
    KnownPointPositions known;
    for (const QString& n : numbers)
        known << net.known(n);
    return known;
}

} // namespace

Q_DECLARE_METATYPE(Eigen::Vector3d)

class TestAdjustment : public QObject
{
    Q_OBJECT

private slots:
    void kindText_data();
    void kindText();
    void triangleByHand_data();
    void triangleByHand();
    void exactVectorsGiveTheTruth();
    void matchesDenseTextbook();
    void plantedBlunderIsTheSuspect();
    void undeterminedPart();
    void noDegreeOfFreedom();
    void covarianceThatCannotWeight_data();
    void covarianceThatCannotWeight();
    void fixedWeights();
    void hypothesisNetwork();
    void pointsInTheirOrder();
    void refusals_data();
    void refusals();
    void roundedVerdicts_data();
    void roundedVerdicts();
    void ellipseByFormula_data();
    void ellipseByFormula();
    void epochsAndGeoidHeights();
    void jsonShape();
    void jsonWithoutDegreesOfFreedom();
};

void TestAdjustment::triangleByHand_data()
{
    QTest::addColumn<Vector3d>("error"); // planted on A→C, north, east, up at A
    QTest::addColumn<double>("sigma");
    QTest::newRow("up 9 mm") << Vector3d(0, 0, 0.009) << 0.002;
    QTest::newRow("north and east") << Vector3d(0.006, -0.003, 0) << 0.003;
    QTest::newRow("all three") << Vector3d(-0.004, 0.012, 0.02) << 0.005;
}

// One known point A, new points B and C, the three sides with equal, round covariances
// σ²·I, and an error e on A→C. The misclosure spreads equally: v = e/3 on A→B and B→C,
// −e/3 on A→C, so B lies e/3 and C 2e/3 from the truth. N for B and C is
// (1/σ²)·[[2, −1], [−1, 2]]⊗I, N⁻¹ = (σ²/3)·[[2, 1], [1, 2]]⊗I; vᵀPv = |e|²/(3σ²) on
// f = 3, so σ₀ = |e|/(3σ); each side has Qvv = (σ²/3)·I, r = 1 and w_k = √3·e_k/|e|.
void TestAdjustment::triangleByHand()
{
    QFETCH(Vector3d, error);
    QFETCH(double, sigma);
    AdjustmentNetwork net;
    net.place("A", 0, 0, 0);
    net.place("B", 3000, 1000, 20);
    net.place("C", 1000, 4000, -15);
    const Matrix3d s = AdjustmentNetwork::isotropic(sigma);
    const Vector3d e = fixture::neuAt(net.position("A")).transpose() * error; // X Y Z
    net.baseline("A", "B", s);
    net.baseline("B", "C", s);
    net.baseline("A", "C", s, e);

    const Result<AdjustmentResult> r = adjust(net.model, {net.known("A")});
    QVERIFY2(r, qPrintable(r.message()));
    const AdjustmentSummary& sum = r->summary;
    QCOMPARE(sum.observations, 9);
    QCOMPARE(sum.unknowns, 6);
    QCOMPARE(sum.dof, 3);
    const double norm = e.norm();
    QVERIFY(std::abs(sum.vPv - norm * norm / (3 * sigma * sigma)) < 1e-9);
    QVERIFY(std::abs(*sum.sigma0 - norm / (3 * sigma)) < 1e-9);
    // χ²(3) at 0.95 from tables.
    QVERIFY(std::abs(*sum.chi2Limit - 7.814728) < 1e-6);
    QCOMPARE(*sum.globalTest, sum.vPv <= 7.814728);

    QVERIFY((pointOf(*r, "B").position - (net.position("B") + e / 3)).norm() < 1e-9);
    QVERIFY((pointOf(*r, "C").position - (net.position("C") + 2 * e / 3)).norm() < 1e-9);
    const double sigmaPoint = norm * std::sqrt(2.0 / 3.0) / 3; // σ₀·σ·√(2/3)
    for (const char* name : {"B", "C"}) {
        const AdjustedPoint& p = pointOf(*r, name);
        QVERIFY(!p.fixed && !p.known);
        QVERIFY(std::abs(*p.sigmaN - sigmaPoint) < 1e-12);
        QVERIFY(std::abs(*p.sigmaE - sigmaPoint) < 1e-12);
        QVERIFY(std::abs(*p.sigmaU - sigmaPoint) < 1e-12);
        QVERIFY(std::abs(*p.sigmaH - sigmaPoint * std::sqrt(2.0)) < 1e-12);
        QVERIFY(std::abs(p.ellipse->a - sigmaPoint) < 1e-9 &&
                std::abs(p.ellipse->b - sigmaPoint) < 1e-9);
    }
    const AdjustedPoint& a = pointOf(*r, "A");
    QVERIFY(a.fixed && a.known && !a.ellipse && *a.sigmaH == 0);
    // B and C are alike; the held A is never the largest.
    QVERIFY(!r->largestSigmaH()->fixed && !r->largestSigmaU()->fixed);
    QCOMPARE(*r->largestSigmaH()->sigmaH,
             std::max(*pointOf(*r, "B").sigmaH, *pointOf(*r, "C").sigmaH));

    const Vector3d expected[3] = {e / 3, e / 3, -e / 3};
    const QString starts[3] = {"A", "B", "A"};
    const QString ends[3] = {"B", "C", "C"};
    for (int i = 0; i < 3; ++i) {
        const AdjustedBaseline& b = r->baselines[i];
        QCOMPARE(b.baseline, i + 1);
        QVERIFY((b.residual - expected[i]).norm() < 1e-10);
        const Vector3d neu = fixture::neuAt(net.position(starts[i])) * expected[i];
        QVERIFY((b.residualNeu - neu).norm() < 1e-10);
        QVERIFY(std::abs(b.redundancy - 1.0) < 1e-9);
        QVERIFY((b.residualCofactor - Matrix3d::Identity() * sigma * sigma / 3).norm() < 1e-12);
        const Vector3d w = std::sqrt(3.0) * neu / (norm / 3);
        QVERIFY((*b.normalised - w).norm() < 1e-6);
        int axis = 0;
        w.cwiseAbs().maxCoeff(&axis);
        QCOMPARE(int(b.wAxis), axis);
        QVERIFY(std::abs(*b.w - std::abs(w(axis))) < 1e-6);
        const Vector3d observed =
            net.position(ends[i]) - net.position(starts[i]) + (i == 2 ? e : Vector3d::Zero());
        QVERIFY(std::abs(b.slopeResidual - ((observed + expected[i]).norm() - observed.norm())) <
                1e-10);
    }
    int largestSlope = 0;
    for (int i = 0; i < 3; ++i) {
        const Vector3d observed =
            net.position(ends[i]) - net.position(starts[i]) + (i == 2 ? e : Vector3d::Zero());
        const double slope = std::abs((observed + expected[i]).norm() - observed.norm());
        const Vector3d before = net.position(ends[largestSlope]) -
                                net.position(starts[largestSlope]) +
                                (largestSlope == 2 ? e : Vector3d::Zero());
        if (slope > std::abs((before + expected[largestSlope]).norm() - before.norm()))
            largestSlope = i;
    }
    QCOMPARE(r->largestSlopeResidual()->baseline, largestSlope + 1);
    // √3 at most: none stands out as a blunder.
    QVERIFY(!r->suspect);
    QVERIFY(r->pass());
}

// Vectors without error over a network of 40 points and three known points: the
// adjustment must give the true positions back, and every residual must vanish.
void TestAdjustment::exactVectorsGiveTheTruth()
{
    AdjustmentNetwork net(35.5, 139.5, 30);
    RandomNetworks random(4);
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        names << QStringLiteral("%1").arg(1001 + i);
        net.place(names.last(), (i / 8) * 4000.0 + random.uniform(-500, 500),
                  (i % 8) * 4000.0 + random.uniform(-500, 500), random.uniform(-100, 400));
    }
    for (int i = 0; i < 40; ++i) {
        if (i % 8 != 7)
            net.baseline(names[i], names[i + 1], random.covariance());
        if (i + 8 < 40)
            net.baseline(names[i + 8], names[i], random.covariance());
        if (i % 8 != 7 && i + 9 < 40)
            net.baseline(names[i], names[i + 9], random.covariance());
    }
    const Result<AdjustmentResult> r =
        adjust(net.model, knownOf(net, {names[0], names[20], names[39]}));
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(r->points.size(), 40);
    for (const AdjustedPoint& p : r->points)
        QVERIFY2((p.position - net.position(p.number)).norm() < 1e-4, qPrintable(p.number));
    for (const AdjustedBaseline& b : r->baselines)
        QVERIFY(b.residual.norm() < 1e-6);
    QVERIFY(r->summary.sigma0 && *r->summary.sigma0 < 1e-3);
}

// The whole sparse path against the dense textbook computation on random networks of
// many shapes: positions, σN σE σU σH, the ellipse, residuals in X Y Z and N E U, vSlope,
// redundancy, w and its axis, σ₀, and the suspect.
void TestAdjustment::matchesDenseTextbook()
{
    RandomNetworks random(2024);
    int suspects = 0;
    for (int round = 0; round < 300; ++round) {
        QStringList fixed;
        AdjustmentNetwork net = random.make(fixed);
        const QList<ReadBaseline> read = readBack(net.model);
        QHash<QString, Vector3d> held;
        for (const QString& f : fixed)
            held[f] = net.position(f);
        const Dense d = denseAdjustment(read, held);
        const Result<AdjustmentResult> r = adjust(net.model, knownOf(net, fixed));
        QVERIFY2(r, qPrintable(r.message()));
        const QByteArray where = "round " + QByteArray::number(round);
        QCOMPARE(r->summary.dof, d.dof);
        QVERIFY2(std::abs(r->summary.vPv - d.vpv) <= 1e-7 * (1 + d.vpv), where);
        const std::optional<double> sigma0 =
            d.dof > 0 ? std::optional<double>(std::sqrt(d.vpv / d.dof)) : std::nullopt;
        QCOMPARE(r->summary.sigma0.has_value(), sigma0.has_value());

        for (const AdjustedPoint& p : r->points) {
            QVERIFY2((p.position - d.position[p.number]).norm() < 1e-7,
                     where + ' ' + p.number.toUtf8());
            QCOMPARE(p.fixed, fixed.contains(p.number));
            if (p.fixed || !sigma0)
                continue;
            const Matrix3d rot = fixture::neuAt(d.position[p.number]);
            const Matrix3d q = *sigma0 * *sigma0 * rot * d.cofactor[p.number] * rot.transpose();
            QVERIFY2(std::abs(*p.sigmaN - std::sqrt(q(0, 0))) < 1e-8 * (1 + std::sqrt(q(0, 0))),
                     where);
            QVERIFY2(std::abs(*p.sigmaE - std::sqrt(q(1, 1))) < 1e-8 * (1 + std::sqrt(q(1, 1))),
                     where);
            QVERIFY2(std::abs(*p.sigmaU - std::sqrt(q(2, 2))) < 1e-8 * (1 + std::sqrt(q(2, 2))),
                     where);
            QVERIFY(std::abs(*p.sigmaH - std::sqrt(q(0, 0) + q(1, 1))) < 1e-8);
            const ErrorEllipse e = denseEllipse(q.topLeftCorner<2, 2>());
            QVERIFY2(std::abs(p.ellipse->a - e.a) < 1e-8 && std::abs(p.ellipse->b - e.b) < 1e-8,
                     where);
            QVERIFY(p.ellipse->a >= p.ellipse->b);
            QVERIFY(p.ellipse->azimuth >= 0 && p.ellipse->azimuth < 180);
            if (e.a - e.b > 1e-3 * e.a)
                QVERIFY2(axisDifference(p.ellipse->azimuth, e.azimuth) < 1e-4, where);
        }

        std::optional<int> suspect;
        double worst = 3.29;
        QCOMPARE(r->baselines.size(), read.size());
        for (int i = 0; i < int(read.size()); ++i) {
            const AdjustedBaseline& b = r->baselines[i];
            QCOMPARE(b.baseline, read[i].number);
            QCOMPARE(r->points[b.from].number, read[i].from);
            QVERIFY2((b.residual - d.residuals[i]).norm() < 1e-8, where);
            const Matrix3d rot = fixture::neuAt(read[i].start);
            QVERIFY((b.residualNeu - rot * d.residuals[i]).norm() < 1e-8);
            const double slope = (read[i].vector + d.residuals[i]).norm() - read[i].vector.norm();
            QVERIFY(std::abs(b.slopeResidual - slope) < 1e-8);
            const double redundancy = (d.qvv[i] * d.weights[i]).trace();
            QVERIFY2(std::abs(b.redundancy - redundancy) < 1e-6, where);
            if (!sigma0 || redundancy < 0.01) {
                QVERIFY(!b.w);
                continue;
            }
            const Matrix3d qneu = rot * d.qvv[i] * rot.transpose();
            Vector3d w;
            for (int k = 0; k < 3; ++k)
                w(k) = (rot * d.residuals[i])(k) / (*sigma0 * std::sqrt(qneu(k, k)));
            int axis = 0;
            const double largest = w.cwiseAbs().maxCoeff(&axis);
            QVERIFY2(b.w && std::abs(*b.w - largest) < 1e-5 * (1 + largest), where);
            QCOMPARE(int(b.wAxis), axis);
            if (largest > worst) {
                worst = largest;
                suspect = b.baseline;
            }
        }
        QCOMPARE(r->suspect, suspect);
        suspects += suspect ? 1 : 0;
    }
    // Noise drawn from the covariances finds a few baselines beyond 3.29 by chance.
    QVERIFY(suspects < 30);
}

// A generated survey, its vectors drawn from their covariances, a blunder of 60 mm on one
// baseline: that baseline is the suspect, and without the blunder nothing is.
void TestAdjustment::plantedBlunderIsTheSuspect()
{
    for (const int blundered : {9, 23}) {
        GeneratorOptions options;
        options.baselines = 40;
        options.seed = 11;
        options.blunders = {blundered};
        options.blunderMm = 60;
        ProjectModel model;
        QVERIFY(ImportExchangeBytes(generateExchangeFile(options), model).ok);
        const KnownPointPositions known = generatedKnownPoints(options);
        QVERIFY(!known.isEmpty());
        const Result<AdjustmentResult> r = adjust(model, known);
        QVERIFY2(r, qPrintable(r.message()));
        QCOMPARE(r->suspect, std::optional<int>(blundered));
        QVERIFY(*r->baselineNumbered(blundered)->w > 3.29);

        options.blunders.clear();
        model = {};
        QVERIFY(ImportExchangeBytes(generateExchangeFile(options), model).ok);
        const Result<AdjustmentResult> clean = adjust(model, known);
        QVERIFY(clean);
        QVERIFY(!clean->suspect);
        QVERIFY(std::abs(*clean->summary.sigma0 - 1.0) < 0.5);
    }
}

// A part of the network joined to no known point: its points are listed, its baselines
// left out, and the rest comes out as if it were not there; the whole does not pass.
void TestAdjustment::undeterminedPart()
{
    AdjustmentNetwork net;
    net.place("K1", 0, 0, 0);
    net.place("N1", 2000, 0, 10);
    net.place("N2", 0, 2000, 5);
    net.place("S1", 9000, 9000, 0);
    net.place("S2", 9500, 9800, 3);
    const Matrix3d s = AdjustmentNetwork::isotropic(0.003);
    net.baseline("K1", "N1", s, Vector3d(0.002, 0, 0));
    net.baseline("S1", "S2", s);
    net.baseline("N1", "N2", s);
    net.baseline("N2", "K1", s, Vector3d(0, -0.003, 0.001));
    net.baseline("S2", "S1", s, Vector3d(0.001, 0, 0));

    const Result<AdjustmentResult> r = adjust(net.model, {net.known("K1")});
    QVERIFY(r);
    QCOMPARE(r->undetermined, QStringList({"S1", "S2"}));
    QCOMPARE(r->baselines.size(), 3);
    QCOMPARE(r->summary.dof, 3);
    QCOMPARE(r->points.size(), 3);
    QVERIFY(!r->pass());

    const Result<AdjustmentResult> without = adjust(net.model, {net.known("K1")}, {}, {2, 5});
    QVERIFY(without && without->undetermined.isEmpty());
    QCOMPARE(without->summary.vPv, r->summary.vPv);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(without->points[i].position, r->points[i].position);
}

// A tree hanging from one known point has no degree of freedom: the points are where the
// vectors put them, σ₀ and every σ and w are unknown, and the whole does not pass.
void TestAdjustment::noDegreeOfFreedom()
{
    AdjustmentNetwork net;
    net.place("K1", 0, 0, 0);
    net.place("N1", 2000, 0, 10);
    net.place("N2", 0, 2000, 5);
    const Matrix3d s = AdjustmentNetwork::isotropic(0.003);
    const Vector3d e1(0.004, -0.002, 0.001), e2(-0.003, 0.002, 0.006);
    net.baseline("K1", "N1", s, e1);
    net.baseline("N1", "N2", s, e2);
    const Result<AdjustmentResult> r = adjust(net.model, {net.known("K1")});
    QVERIFY(r);
    QCOMPARE(r->summary.dof, 0);
    QVERIFY(!r->summary.sigma0 && !r->summary.chi2Limit && !r->summary.globalTest);
    QVERIFY(!r->pass());
    QVERIFY((pointOf(*r, "N2").position - (net.position("N2") + e1 + e2)).norm() < 1e-9);
    for (const AdjustedPoint& p : r->points) {
        if (p.fixed) {
            QCOMPARE(*p.sigmaN, 0.0);
            continue;
        }
        QVERIFY(!p.sigmaN && !p.sigmaH && !p.ellipse && !p.pass);
    }
    for (const AdjustedBaseline& b : r->baselines) {
        QVERIFY(!b.w);
        QVERIFY(std::abs(b.redundancy) < 1e-9);
        QVERIFY(b.residual.norm() < 1e-9);
    }
}

void TestAdjustment::covarianceThatCannotWeight_data()
{
    QTest::addColumn<QStringList>("covariance"); // XX YX YY ZX ZY ZZ
    QTest::addColumn<QString>("reason");
    const QString unreadable = QStringLiteral("基線ベクトルの分散・共分散が読めません");
    const QString notDefinite =
        QStringLiteral("基線ベクトルの分散・共分散行列が正定値ではありません");
    QTest::newRow("empty") << QStringList{"1e-6", "", "1e-6", "0", "0", "1e-6"} << unreadable;
    QTest::newRow("not a number") << QStringList{"1e-6", "0", "abc", "0", "0", "1e-6"}
                                  << unreadable;
    QTest::newRow("negative variance")
        << QStringList{"1e-6", "0", "-1e-6", "0", "0", "1e-6"} << notDefinite;
    QTest::newRow("zero variance")
        << QStringList{"1e-6", "0", "1e-6", "0", "0", "0"} << notDefinite;
    // X and Y perfectly correlated: singular.
    QTest::newRow("singular") << QStringList{"1e-6", "1e-6", "1e-6", "0", "0", "1e-6"}
                              << notDefinite;
    // Each variance positive, but a correlation above one.
    QTest::newRow("indefinite") << QStringList{"1e-6", "2e-6", "1e-6", "0", "0", "1e-6"}
                                << notDefinite;
}

// A baseline whose covariance cannot weight it is unusable, with its reason, and the
// network is adjusted without it.
void TestAdjustment::covarianceThatCannotWeight()
{
    QFETCH(QStringList, covariance);
    QFETCH(QString, reason);
    AdjustmentNetwork net;
    net.place("K1", 0, 0, 0);
    net.place("N1", 2000, 0, 10);
    net.place("N2", 0, 2000, 5);
    const Matrix3d s = AdjustmentNetwork::isotropic(0.003);
    net.baseline("K1", "N1", s, Vector3d(0.001, 0, 0));
    net.baseline("N1", "N2", s);
    net.baseline("N2", "K1", s);
    net.baseline("K1", "N2", s);
    VectorData& v = net.model.baselines[2].vector;
    v.CovXX = covariance[0];
    v.CovYX = covariance[1];
    v.CovYY = covariance[2];
    v.CovZX = covariance[3];
    v.CovZY = covariance[4];
    v.CovZZ = covariance[5];
    const Result<AdjustmentResult> r = adjust(net.model, {net.known("K1")});
    QVERIFY(r);
    QCOMPARE(r->unusable.size(), 1);
    QCOMPARE(r->unusable[0].baseline, 2);
    QCOMPARE(r->unusable[0].reason, reason);
    QCOMPARE(r->baselines.size(), 3);
    QCOMPARE(r->summary.dof, 3);
    QVERIFY(!r->baselineNumbered(2));
}

// The rules' fixed weights: Σ = Rᵀ·diag(σN², σE², σU²)·R at the start end. The same
// network with those covariances written into its baselines gives the same result.
void TestAdjustment::fixedWeights()
{
    AdjustmentNetwork net;
    net.place("K1", 0, 0, 0);
    net.place("N1", 3000, 500, 10);
    net.place("N2", 800, 2500, -5);
    net.place("N3", 3500, 3000, 20);
    const Matrix3d s = AdjustmentNetwork::isotropic(0.001); // not what is weighted
    net.baselineNeu("K1", "N1", s, Vector3d(0.002, -0.001, 0.004));
    net.baselineNeu("N1", "N2", s, Vector3d(-0.003, 0.002, 0));
    net.baselineNeu("N2", "K1", s, Vector3d(0, 0.001, -0.006));
    net.baselineNeu("N1", "N3", s, Vector3d(0.001, 0.001, 0.002));
    net.baselineNeu("N3", "N2", s, Vector3d(-0.002, 0, 0.003));
    AdjustmentSettings fixed;
    fixed.weights = AdjustmentWeights::Fixed;
    fixed.fixedSigmaN = 0.004;
    fixed.fixedSigmaE = 0.005;
    fixed.fixedSigmaU = 0.009;
    const Result<AdjustmentResult> r = adjust(net.model, {net.known("K1")}, fixed);
    QVERIFY(r);

    ProjectModel written = net.model;
    for (int k = 1; k <= written.baselineCount(); ++k) {
        BaselineRecord& b = written.baselines[k];
        const Vector3d start(b.startPoint.posX.toDouble(), b.startPoint.posY.toDouble(),
                             b.startPoint.posZ.toDouble());
        const Matrix3d rot = fixture::neuAt(start);
        const Matrix3d c = rot.transpose() *
                           Vector3d(0.004 * 0.004, 0.005 * 0.005, 0.009 * 0.009).asDiagonal() * rot;
        QVERIFY((r->baselines[k - 1].covariance - c).norm() < 1e-15);
        fixture::setCovariance(b.vector, c);
    }
    const Result<AdjustmentResult> same = adjust(written, {net.known("K1")});
    QVERIFY(same);
    QVERIFY(std::abs(same->summary.vPv - r->summary.vPv) < 1e-9 * r->summary.vPv);
    for (int i = 0; i < r->points.size(); ++i) {
        QVERIFY((same->points[i].position - r->points[i].position).norm() < 1e-10);
        QVERIFY(std::abs(same->points[i].sigmaH.value_or(0) - r->points[i].sigmaH.value_or(0)) <
                1e-10);
    }
    for (int i = 0; i < r->baselines.size(); ++i)
        QVERIFY(std::abs(same->baselines[i].redundancy - r->baselines[i].redundancy) < 1e-9);

    // Fixed weights need the start end's position to turn north, east and up.
    net.model.baselines[3].startPoint.posX.clear();
    const Result<AdjustmentResult> unread = adjust(net.model, {net.known("K1")}, fixed);
    QVERIFY(unread);
    QCOMPARE(unread->unusable.size(), 1);
    QCOMPARE(unread->unusable[0].baseline, 3);
    QVERIFY(unread->unusable[0].reason.contains(QStringLiteral("始点の座標")));
}

// 仮定三次元網平均: only K1 is held; K2's given position is 50 mm north and 20 mm up of
// where the exact vectors put it, so its difference (adjusted − given) is that taken back.
void TestAdjustment::hypothesisNetwork()
{
    AdjustmentNetwork net;
    net.place("K1", 0, 0, 0);
    net.place("K2", 4000, 3000, 40);
    net.place("N1", 2000, 500, 10);
    net.place("N2", 1500, 2500, 5);
    const Matrix3d s = AdjustmentNetwork::isotropic(0.003);
    net.baseline("K1", "N1", s);
    net.baseline("N1", "K2", s);
    net.baseline("K2", "N2", s);
    net.baseline("N2", "K1", s);
    net.baseline("N1", "N2", s);
    KnownPointPosition k2 = net.known("K2");
    const Vector3d shiftNeu(0.050, 0, -0.020);
    k2.position += fixture::neuAt(k2.position).transpose() * shiftNeu;
    const Vector3d g = fixture::geodetic(k2.position);
    k2.reference = k2.current = {g.x(), g.y(), g.z()};
    const KnownPointPositions known{net.known("K1"), k2};

    AdjustmentSettings hypothesis;
    hypothesis.fixedPoint = "K1";
    const Result<AdjustmentResult> r = adjust(net.model, known, hypothesis);
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(r->fixed, QStringList{"K1"});
    QVERIFY(r->hypothesis);
    QCOMPARE(r->hypothesis->fixed, QString("K1"));
    QCOMPARE(r->hypothesis->differences.size(), 1);
    const HypothesisDifference& d = r->hypothesis->differences[0];
    QCOMPARE(d.number, QString("K2"));
    // Adjusted − given: the shift taken back.
    QVERIFY(std::abs(d.dN + 0.050) < 1e-6 && std::abs(d.dE) < 1e-6 &&
            std::abs(d.dU - 0.020) < 1e-6);
    QVERIFY(std::abs(d.distance - (k2.position - net.position("K1")).norm()) < 1e-9);
    const AdjustedPoint& p = pointOf(*r, "K2");
    QVERIFY(p.known && !p.fixed && p.sigmaH && p.ellipse); // judged as a new point
    QVERIFY((p.position - net.position("K2")).norm() < 1e-7);

    // Held both: no hypothesis, and the shift spreads over the residuals.
    const Result<AdjustmentResult> both = adjust(net.model, known);
    QVERIFY(both && !both->hypothesis);
    QCOMPARE(both->fixed, QStringList({"K1", "K2"}));
    QVERIFY(both->summary.vPv > 100);
}

// Known points in the list's order, those unused left out; then the others as they first
// appear in the adjusted baselines. A known point without a position is adjusted as new.
void TestAdjustment::pointsInTheirOrder()
{
    AdjustmentNetwork net;
    for (const char* p : {"A", "B", "C", "D", "E"})
        net.place(p, QByteArray(p)[0] * 100.0 - 6000, QByteArray(p)[0] * 37.0 - 2500, 10);
    net.place("F", 9000, 9000, 0);
    const Matrix3d s = AdjustmentNetwork::isotropic(0.003);
    net.baseline("C", "B", s);
    net.baseline("E", "C", s);
    net.baseline("B", "D", s);
    net.baseline("D", "A", s);
    net.baseline("A", "E", s);
    KnownPointPosition noHeight = net.known("E");
    noHeight.reason = QStringLiteral("楕円体高も標高もありません");
    const KnownPointPositions known{net.known("D"), net.known("F"), noHeight, net.known("A")};
    const Result<AdjustmentResult> r = adjust(net.model, known);
    QVERIFY(r);
    QStringList order;
    for (const AdjustedPoint& p : r->points)
        order << p.number;
    QCOMPARE(order, QStringList({"D", "A", "C", "B", "E"}));
    QCOMPARE(r->fixed, QStringList({"D", "A"}));
    QCOMPARE(r->knownUnused.size(), 2);
    QCOMPARE(r->knownUnused[0].number, QString("F"));
    QCOMPARE(r->knownUnused[1].number, QString("E"));
    QCOMPARE(r->knownUnused[1].reason, noHeight.reason);
    const AdjustedPoint& e = pointOf(*r, "E");
    QVERIFY(!e.known && !e.fixed);
    QCOMPARE(e.name, QString("既知E")); // its name from the known-point list
    QCOMPARE(pointOf(*r, "C").name, net.nameOf("C"));
}

void TestAdjustment::refusals_data()
{
    QTest::addColumn<QStringList>("known");
    QTest::addColumn<QString>("fix");
    QTest::addColumn<QString>("message");
    QTest::newRow("no known point")
        << QStringList{} << QString() << QStringLiteral("網に含まれる既知点");
    QTest::newRow("none in the network")
        << QStringList{"X"} << QString() << QStringLiteral("網に含まれる既知点");
    QTest::newRow("fix not a known point") << QStringList{"K1"} << QStringLiteral("N1")
                                           << QStringLiteral("固定する点 N1 は既知点にありません");
    QTest::newRow("fix outside the network")
        << QStringList{"K1", "X"} << QStringLiteral("X")
        << QStringLiteral("固定する既知点 X は網に含まれていない");
}

void TestAdjustment::refusals()
{
    QFETCH(QStringList, known);
    QFETCH(QString, fix);
    QFETCH(QString, message);
    AdjustmentNetwork net;
    net.place("K1", 0, 0, 0);
    net.place("N1", 1000, 0, 0);
    net.place("X", 5000, 0, 0);
    net.baseline("K1", "N1", AdjustmentNetwork::isotropic(0.002));
    AdjustmentSettings settings;
    settings.fixedPoint = fix;
    const Result<AdjustmentResult> r = adjust(net.model, knownOf(net, known), settings);
    QVERIFY(!r);
    QVERIFY2(r.message().contains(message), qPrintable(r.message()));
}

void TestAdjustment::roundedVerdicts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("within");
    // Halves go upward, for negative values too, as the check sheets round.
    QTest::newRow("below") << 0.0804 << true;
    QTest::newRow("half up") << 0.0805 << false;
    QTest::newRow("negative half") << -0.0805 << true;
    QTest::newRow("negative beyond") << -0.0806 << false;
    QTest::newRow("on the limit") << 0.08 << true;
}

void TestAdjustment::roundedVerdicts()
{
    QFETCH(double, value);
    QFETCH(bool, within);
    QCOMPARE(WithinRoundedLimit(value, 0.08), within);
}

void TestAdjustment::ellipseByFormula_data()
{
    QTest::addColumn<double>("nn");
    QTest::addColumn<double>("ne");
    QTest::addColumn<double>("ee");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("azimuth");
    QTest::newRow("north") << 4.0 << 0.0 << 1.0 << 2.0 << 1.0 << 0.0;
    QTest::newRow("east") << 1.0 << 0.0 << 9.0 << 3.0 << 1.0 << 90.0;
    // Eigenvalues 3 and 1 along (1, 1) and (1, −1).
    QTest::newRow("north-east") << 2.0 << 1.0 << 2.0 << std::sqrt(3.0) << 1.0 << 45.0;
    QTest::newRow("north-west") << 2.0 << -1.0 << 2.0 << std::sqrt(3.0) << 1.0 << 135.0;
    QTest::newRow("circle") << 2.0 << 0.0 << 2.0 << std::sqrt(2.0) << std::sqrt(2.0) << 0.0;
}

void TestAdjustment::ellipseByFormula()
{
    QFETCH(double, nn);
    QFETCH(double, ne);
    QFETCH(double, ee);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, azimuth);
    const ErrorEllipse e = EllipseOf(nn, ne, ee);
    QVERIFY(std::abs(e.a - a) < 1e-12);
    QVERIFY(std::abs(e.b - b) < 1e-12);
    QVERIFY(std::abs(e.azimuth - azimuth) < 1e-9);
}

// A semi-dynamic correction the same over the whole cell (dB 0.002″, dL −0.003″, dH
// 0.02 m) and a geoid that rises 0.06 m a minute of latitude and 0.01 m a 1′30″ of
// longitude from 36 m, which bilinear interpolation gives exactly. The vectors are exact
// at 今期: the new points' 元期 is their true 今期 less the shift, their geoid height the
// plane's at that 元期 place, their elevation the height less it. A known point keeps its
// own geoid height and elevation.
void TestAdjustment::epochsAndGeoidHeights()
{
    const QByteArray par = "test parameters\nMeshCode dB dL dH\n"
                           "53394600 0.002 -0.003 0.02\n53394605 0.002 -0.003 0.02\n"
                           "53394650 0.002 -0.003 0.02\n53394655 0.002 -0.003 0.02\n";
    const Result<SemiDynamicParameters> parameters = SemiDynamicParameters::read(par, "test.par");
    QVERIFY(parameters);
    QByteArray asc = "35.60000 139.70000 0.016667 0.025000 10 10 1 ver2.2\n";
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            asc += QByteArray::number(36 + 0.06 * i + 0.01 * j, 'f', 4) + (j == 9 ? "\n" : " ");
    const Result<GeoidModel> geoid = GeoidModel::readAsc(asc, "test.asc");
    QVERIFY(geoid);
    const auto plane = [](double latitude, double longitude) {
        return 36 + 0.06 * (latitude - 35.6) * 60 + 0.01 * (longitude - 139.7) / 0.025;
    };

    // 今期 positions around 35°41′15″ 139°46′52.5″, inside the one cell.
    AdjustmentNetwork net(35.6875, 139.78125, 40);
    net.place("K1", 0, 0, 0);
    net.place("K2", 1500, 1200, 20);
    net.place("N1", 800, -900, 5);
    net.place("N2", -1200, 600, -8);
    const Matrix3d s = AdjustmentNetwork::isotropic(0.003);
    net.baseline("K1", "N1", s);
    net.baseline("N1", "K2", s);
    net.baseline("K2", "N2", s);
    net.baseline("N2", "K1", s);
    net.baseline("N1", "N2", s);
    const auto back = [](const Vector3d& current) {
        const Vector3d g = fixture::geodetic(current);
        return Vector3d(g.x() - 0.002 / 3600, g.y() + 0.003 / 3600, g.z() - 0.02);
    };
    KnownPointPositions known;
    for (const char* name : {"K1", "K2"}) {
        KnownPointPosition k = net.known(name);
        const Vector3d reference = back(net.position(name));
        k.given.latitude = reference.x();
        k.given.longitude = reference.y();
        k.reference = {reference.x(), reference.y(), reference.z()};
        k.ellipsoidalHeight = reference.z();
        k.corrected = true;
        known << k;
    }
    known[0].geoidHeight = 99.0; // its own
    known[0].given.elevation = known[0].elevation = 7.25;
    known[1].geoidHeight = plane(known[1].given.latitude, known[1].given.longitude);
    known[1].geoidFromModel = true;
    known[1].elevation = *known[1].ellipsoidalHeight - *known[1].geoidHeight;

    const Result<AdjustmentResult> r = RunAdjustment(net.model, {}, known, {}, SurveyClass::Second,
                                                     GeodesyModelsOf(&*parameters, &*geoid));
    QVERIFY2(r, qPrintable(r.message()));
    QCOMPARE(r->semiDynamicFile, QString("test.par"));
    QCOMPARE(r->geoidModel, QString("test.asc"));
    for (const char* name : {"N1", "N2"}) {
        const AdjustedPoint& p = pointOf(*r, name);
        const Vector3d expected = back(net.position(name));
        QVERIFY(std::abs(p.reference.latitude - expected.x()) * 3600 < 1e-8);
        QVERIFY(std::abs(p.reference.longitude - expected.y()) * 3600 < 1e-8);
        QVERIFY(std::abs(p.reference.height - expected.z()) < 1e-6);
        QVERIFY(std::abs(p.correctionLatitudeSeconds() + 0.002) < 1e-8);
        QVERIFY(std::abs(p.correctionHeight() + 0.02) < 1e-6);
        QVERIFY(std::abs(*p.geoidHeight - plane(expected.x(), expected.y())) < 1e-9);
        QVERIFY(std::abs(*p.elevation - (p.reference.height - *p.geoidHeight)) < 1e-12);
    }
    const AdjustedPoint& k1 = pointOf(*r, "K1");
    QCOMPARE(k1.reference.latitude, known[0].given.latitude);
    QCOMPARE(*k1.geoidHeight, 99.0);
    QCOMPARE(*k1.elevation, 7.25);
    const AdjustedPoint& k2 = pointOf(*r, "K2");
    QCOMPARE(*k2.geoidHeight, *known[1].geoidHeight);
    QCOMPARE(*k2.elevation, *known[1].elevation);
    QCOMPARE(r->surveyClass, SurveyClass::Second);

    // Without the files the 元期 is the 今期 and nothing gives a geoid height.
    const Result<AdjustmentResult> plain = RunAdjustment(net.model, {}, known, {});
    QVERIFY(plain);
    const AdjustedPoint& n1 = pointOf(*plain, "N1");
    QCOMPARE(n1.reference.latitude, n1.current.latitude);
    QVERIFY(!n1.geoidHeight && !n1.elevation);
}

// The JSON's keys in their order, one line, numbers that read back as the result's own,
// and every list in place: the hypothesis network with an unusable baseline, an
// undetermined part and a known point that is not in the network.
void TestAdjustment::jsonShape()
{
    AdjustmentNetwork net;
    net.place("K1", 0, 0, 0);
    net.place("K2", 3000, 2000, 30);
    net.place("N1", 1500, 200, 10);
    net.place("S1", 9000, 9000, 0);
    net.place("S2", 9100, 9300, 0);
    const Matrix3d s = AdjustmentNetwork::isotropic(0.003);
    net.baseline("K1", "N1", s, Vector3d(0.003, -0.001, 0));
    net.baseline("N1", "K2", s);
    net.baseline("K2", "K1", s, Vector3d(0, 0.002, 0.001));
    net.baseline("S1", "S2", s);
    net.baseline("N1", "K2", s);
    net.model.baselines[5].vector.CovZZ = QStringLiteral("-1");
    AdjustmentSettings settings;
    settings.fixedPoint = "K1";
    const Result<AdjustmentResult> r =
        adjust(net.model, {net.known("K1"), net.known("K9"), net.known("K2")}, settings);
    QVERIFY(r);
    const QByteArray json = AdjustmentResultToJson(*r);
    QVERIFY(json.endsWith("}\n"));
    QCOMPARE(json.count('\n'), 1);

    const QStringList point{"number",    "name",   "known", "X",         "Y",   "Z", "latitude",
                            "longitude", "height", "geoid", "elevation", "x",   "y", "sN",
                            "sE",        "sU",     "sH",    "ellipse",   "pass"};
    const QStringList ellipse{"a", "b", "azimuth"};
    const QStringList baseline{"baseline",   "from", "to",         "vX",  "vY",
                               "vZ",         "vN",   "vE",         "vU",  "vSlope",
                               "redundancy", "w",    "wComponent", "pass"};
    const QStringList summary{"observations", "unknowns",  "dof",        "sigma0",
                              "vPv",          "chi2Limit", "globalTest", "pass"};
    const QStringList unusable{"baseline", "reason"};
    const QStringList difference{"number", "dN", "dE", "dU", "distance"};
    const QStringList hypothesis{"fixed", "differences"};
    const QStringList whole{"zone",        "weights",   "fixed",      "summary",
                            "points",      "baselines", "unusable",   "undetermined",
                            "knownUnused", "suspect",   "hypothesis", "pass"};
    // Objects as they close: the summary; K1 (no ellipse), K2 and N1 each after their
    // ellipse; three baselines; the unusable one; the difference, the hypothesis; the whole.
    QCOMPARE(keysInOrder(json),
             (QList<QStringList>{summary, point, ellipse, point, ellipse, point, baseline, baseline,
                                 baseline, unusable, difference, hypothesis, whole}));

    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(o["zone"].toInt(), r->zone);
    QCOMPARE(o["weights"].toString(), QString("covariance"));
    QCOMPARE(o["fixed"].toArray(), QJsonArray({"K1"}));
    QCOMPARE(o["undetermined"].toArray(), QJsonArray({"S1", "S2"}));
    QCOMPARE(o["knownUnused"].toArray(), QJsonArray({"K9"}));
    QCOMPARE(o["unusable"].toArray()[0].toObject()["baseline"].toInt(), 5);
    QVERIFY(o["suspect"].isNull());
    QCOMPARE(o["pass"].toBool(), false); // the undetermined part
    const QJsonObject sum = o["summary"].toObject();
    QCOMPARE(sum["dof"].toInt(), 3);
    QCOMPARE(sum["sigma0"].toDouble(), *r->summary.sigma0);
    QCOMPARE(sum["chi2Limit"].toDouble(), *r->summary.chi2Limit);

    const QJsonArray points = o["points"].toArray();
    QCOMPARE(points.size(), 3);
    QStringList numbers;
    for (const QJsonValue& v : points)
        numbers << v.toObject()["number"].toString();
    QCOMPARE(numbers, QStringList({"K1", "K2", "N1"}));
    const QJsonObject k1 = points[0].toObject();
    QVERIFY(k1["known"].toBool() && k1["ellipse"].isNull());
    QCOMPARE(k1["sH"].toDouble(), 0.0);
    QVERIFY(k1["geoid"].isNull() && k1["elevation"].isNull());
    const QJsonObject n1 = points[2].toObject();
    const AdjustedPoint& p = pointOf(*r, "N1");
    // Unrounded: the very doubles of the result.
    QCOMPARE(n1["X"].toDouble(), p.position.x());
    QCOMPARE(n1["latitude"].toDouble(), p.reference.latitude);
    QCOMPARE(n1["y"].toDouble(), p.y);
    QCOMPARE(n1["sN"].toDouble(), *p.sigmaN);
    QCOMPARE(n1["ellipse"].toObject()["azimuth"].toDouble(), p.ellipse->azimuth);
    QCOMPARE(n1["known"].toBool(), false);
    const QJsonObject b1 = o["baselines"].toArray()[0].toObject();
    QCOMPARE(b1["from"].toString(), QString("K1"));
    QCOMPARE(b1["to"].toString(), QString("N1"));
    QCOMPARE(b1["vN"].toDouble(), r->baselines[0].residualNeu.x());
    QCOMPARE(b1["redundancy"].toDouble(), r->baselines[0].redundancy);
    QCOMPARE(b1["wComponent"].toString(), NeuAxisText(r->baselines[0].wAxis));
    const QJsonObject h = o["hypothesis"].toObject();
    QCOMPARE(h["fixed"].toString(), QString("K1"));
    const QJsonObject d = h["differences"].toArray()[0].toObject();
    QCOMPARE(d["number"].toString(), QString("K2"));
    QCOMPARE(d["dN"].toDouble(), r->hypothesis->differences[0].dN);
}

// With no degree of freedom σ₀, the χ² limit, the global test, every σ, ellipse and w of
// the adjusted points and baselines are null.
void TestAdjustment::jsonWithoutDegreesOfFreedom()
{
    AdjustmentNetwork net;
    net.place("K1", 0, 0, 0);
    net.place("N1", 2000, 0, 10);
    net.baseline("K1", "N1", AdjustmentNetwork::isotropic(0.003));
    const Result<AdjustmentResult> r = adjust(net.model, {net.known("K1")});
    QVERIFY(r);
    const QJsonObject o = QJsonDocument::fromJson(AdjustmentResultToJson(*r)).object();
    const QJsonObject sum = o["summary"].toObject();
    QCOMPARE(sum["dof"].toInt(), 0);
    QVERIFY(sum["sigma0"].isNull() && sum["chi2Limit"].isNull() && sum["globalTest"].isNull());
    QCOMPARE(sum["pass"].toBool(), false);
    const QJsonObject n1 = o["points"].toArray()[1].toObject();
    for (const char* key : {"sN", "sE", "sU", "sH", "ellipse"})
        QVERIFY2(n1[key].isNull(), key);
    QCOMPARE(n1["pass"].toBool(), false);
    const QJsonObject b = o["baselines"].toArray()[0].toObject();
    QVERIFY(b["w"].isNull() && b["wComponent"].isNull());
    QVERIFY(o["hypothesis"].isNull());
    QCOMPARE(o["weights"].toString(), QString("covariance"));
}

// The kind of adjustment names its fixed points, a few of them and their count when there
// are many, so one line stays one line in every document.
void TestAdjustment::kindText_data()
{
    QTest::addColumn<QString>("fixedPoint");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two") << QString() << 2 << QStringLiteral("実用網平均 (固定点 K1, K2)");
    QTest::newRow("five") << QString() << 5 << QStringLiteral("実用網平均 (固定点 K1, K2, K3, K4, K5)");
    QTest::newRow("six") << QString() << 6 << QStringLiteral("実用網平均 (固定点 6 点: K1, K2, K3 ほか)");
    QTest::newRow("hypothesis") << QStringLiteral("K1") << 1 << QStringLiteral("仮定三次元網平均 (固定点 K1)");
}

void TestAdjustment::kindText()
{
    QFETCH(QString, fixedPoint);
    QFETCH(int, count);
    QFETCH(QString, expected);
    AdjustmentResult r;
    r.settings.fixedPoint = fixedPoint;
    for (int i = 1; i <= count; ++i)
        r.fixed << QStringLiteral("K%1").arg(i);
    QCOMPARE(AdjustmentKindText(r), expected);
}

QTEST_GUILESS_MAIN(TestAdjustment)
#include "tst_adjustment.moc"
