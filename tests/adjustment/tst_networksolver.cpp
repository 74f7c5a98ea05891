// The least-squares engine of the network adjustment: small networks worked by hand (the
// weighted mean of one point between two fixed ones, a chain whose inverse is known), the
// sparse path against a textbook dense solution on a few hundred random networks of many
// shapes, and the systems it must refuse without a crash or a NaN.
#include "adjustment/networksolver.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <QTest>

#include <cmath>
#include <limits>
#include <random>

using Eigen::Matrix3d;
using Eigen::Vector3d;

namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();

BaselineEquation equation(int from, int to, const Matrix3d& weight, const Vector3d& observed)
{
    BaselineEquation e;
    e.from = from;
    e.to = to;
    e.weight = weight;
    e.observed = observed;
    return e;
}

Matrix3d diagonal(double a, double b, double c)
{
    return Vector3d(a, b, c).asDiagonal();
}

// ---- random networks -------------------------------------------------------------------

enum class Shape { Chain, Cluster, Star, Hub, Random, Parts };

struct TestNetwork
{
    int unknowns = 0;
    std::vector<BaselineEquation> equations;
};

class NetworkMaker
{
public:
    explicit NetworkMaker(std::uint64_t seed) : rng_(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    // A weight of a baseline: the inverse of a covariance with standard deviations of
    // 1 to 20 mm along axes turned at random.
    Matrix3d weight()
    {
        Eigen::Matrix3d g;
        for (int i = 0; i < 9; ++i)
            g(i) = normal_(rng_);
        const Matrix3d rotation = Eigen::HouseholderQR<Matrix3d>(g).householderQ();
        const Vector3d sigma(uniform(0.001, 0.02), uniform(0.001, 0.02), uniform(0.001, 0.02));
        const Matrix3d p = rotation * sigma.cwiseInverse().cwiseAbs2().asDiagonal() * rotation.transpose();
        return 0.5 * (p + p.transpose());
    }

    Vector3d position() { return Vector3d(uniform(-2000, 2000), uniform(-2000, 2000), uniform(-200, 200)); }

    // The true positions of the unknown points, and of the fixed ends as they come.
    void place(int unknowns)
    {
        truth_.clear();
        for (int i = 0; i < unknowns; ++i)
            truth_.push_back(position());
    }

    // x_to − x_from observed with millimetre noise; a fixed end (−1) gets a known position
    // of its own, moved into the observation as the caller does.
    BaselineEquation observe(int from, int to)
    {
        if (chance(0.5))
            std::swap(from, to);
        const Vector3d a = from >= 0 ? truth_[from] : position();
        const Vector3d b = to >= 0 ? truth_[to] : position();
        Vector3d observed = b - a + Vector3d(normal_(rng_), normal_(rng_), normal_(rng_)) * 0.005;
        if (from < 0)
            observed += a;
        if (to < 0)
            observed -= b;
        return equation(from, to, weight(), observed);
    }

    TestNetwork make(Shape shape)
    {
        TestNetwork n;
        const auto join = [&](int from, int to) { n.equations.push_back(observe(from, to)); };
        switch (shape) {
        case Shape::Chain: // a traverse hanging from one fixed point, sometimes closed on another
            n.unknowns = between(1, 25);
            place(n.unknowns);
            join(-1, 0);
            for (int i = 1; i < n.unknowns; ++i)
                join(i - 1, i);
            if (chance(0.5))
                join(n.unknowns - 1, -1);
            break;
        case Shape::Cluster: // every pair observed, some twice
            n.unknowns = between(2, 7);
            place(n.unknowns);
            for (int i = 0; i < n.unknowns; ++i)
                for (int j = i + 1; j < n.unknowns; ++j)
                    for (int k = chance(0.3) ? 2 : 1; k > 0; --k)
                        join(i, j);
            join(-1, between(0, n.unknowns - 1));
            break;
        case Shape::Star: // radial baselines from a centre, a few leaves also tied to fixed points
            n.unknowns = between(2, 20);
            place(n.unknowns);
            join(-1, 0);
            for (int i = 1; i < n.unknowns; ++i) {
                join(0, i);
                if (chance(0.2))
                    join(i, -1);
            }
            break;
        case Shape::Hub: // a random tree and one point observed from every other
        {
            n.unknowns = between(3, 20);
            place(n.unknowns);
            join(-1, 0);
            for (int i = 1; i < n.unknowns; ++i)
                join(between(0, i - 1), i);
            const int hub = between(0, n.unknowns - 1);
            for (int i = 0; i < n.unknowns; ++i)
                if (i != hub)
                    join(hub, i);
            break;
        }
        case Shape::Random: // a tree on fixed and earlier points, more sides, repeats, and
                            // equations that do not involve the unknowns at all
            n.unknowns = between(1, 20);
            place(n.unknowns);
            for (int i = 0; i < n.unknowns; ++i)
                join(chance(0.25) ? -1 : between(-1, i - 1), i);
            for (int k = between(0, 2 * n.unknowns); k > 0; --k) {
                const int a = between(-1, n.unknowns - 1);
                const int b = between(-1, n.unknowns - 1);
                join(a, b); // both fixed, or a point with itself: constant equations
                if (chance(0.2))
                    join(b, a);
            }
            break;
        case Shape::Parts: // separate networks, each with a fixed point of its own
        {
            const int parts = between(2, 4);
            std::vector<int> first;
            for (int p = 0; p < parts; ++p) {
                first.push_back(n.unknowns);
                n.unknowns += between(1, 6);
            }
            first.push_back(n.unknowns);
            place(n.unknowns);
            for (int p = 0; p < parts; ++p) {
                join(-1, first[p]);
                for (int i = first[p] + 1; i < first[p + 1]; ++i)
                    join(between(first[p], i - 1), i);
                if (first[p + 1] - first[p] > 2)
                    join(first[p], first[p + 1] - 1);
            }
            break;
        }
        }
        return n;
    }

private:
    std::mt19937_64 rng_;
    std::normal_distribution<double> normal_;
    std::vector<Vector3d> truth_;
};

// ---- the textbook solution -----------------------------------------------------------

struct DenseSolution
{
    Eigen::VectorXd x;
    Eigen::MatrixXd q; // N⁻¹, explicitly
    std::vector<Vector3d> residuals;
    std::vector<Matrix3d> vectorCofactors;
    double vpv = 0;
    double condition = 0; // κ₁(N) = ‖N‖₁·‖N⁻¹‖₁
};

// N = AᵀPA with the design matrix A written out (rows of −I at `from`, +I at `to`, nothing
// at a fixed end) and P block-diagonal; solved by a dense Cholesky factorisation, and N⁻¹
// by solving for every column of the identity.
DenseSolution denseSolution(const TestNetwork& net)
{
    using Sparse = Eigen::SparseMatrix<double, Eigen::RowMajor>;
    const int n = 3 * net.unknowns;
    const int m = 3 * int(net.equations.size());
    std::vector<Eigen::Triplet<double>> design, weights;
    Eigen::VectorXd observed(m);
    for (int i = 0; i < int(net.equations.size()); ++i) {
        const BaselineEquation& e = net.equations[i];
        for (int r = 0; r < 3; ++r) {
            if (e.from >= 0)
                design.emplace_back(3 * i + r, 3 * e.from + r, -1.0);
            if (e.to >= 0)
                design.emplace_back(3 * i + r, 3 * e.to + r, 1.0);
            for (int c = 0; c < 3; ++c)
                weights.emplace_back(3 * i + r, 3 * i + c, e.weight(r, c));
        }
        observed.segment<3>(3 * i) = e.observed;
    }
    Sparse a(m, n), p(m, m);
    a.setFromTriplets(design.begin(), design.end()); // sums −I and +I of a point with itself
    p.setFromTriplets(weights.begin(), weights.end());
    const Eigen::MatrixXd normal = Eigen::MatrixXd(Sparse(a.transpose() * p * a));

    DenseSolution d;
    const Eigen::LLT<Eigen::MatrixXd> llt(normal);
    d.x = llt.solve(a.transpose() * (p * observed));
    d.q = llt.solve(Eigen::MatrixXd::Identity(n, n));
    d.condition = normal.cwiseAbs().colwise().sum().maxCoeff() * d.q.cwiseAbs().colwise().sum().maxCoeff();
    const Eigen::VectorXd v = a * d.x - observed;
    d.vpv = v.dot(p * v);
    for (int i = 0; i < int(net.equations.size()); ++i) {
        const Sparse rows = a.middleRows(3 * i, 3);
        d.residuals.push_back(v.segment<3>(3 * i));
        d.vectorCofactors.push_back(rows * (rows * d.q).transpose());
    }
    return d;
}

double largest(const Eigen::MatrixXd& m)
{
    return m.size() == 0 ? 0.0 : m.cwiseAbs().maxCoeff();
}

} // namespace

Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(Eigen::Matrix3d)
Q_DECLARE_METATYPE(Eigen::Vector3d)
Q_DECLARE_METATYPE(BaselineEquation)
Q_DECLARE_METATYPE(std::vector<BaselineEquation>)

class TestNetworkSolver : public QObject
{
    Q_OBJECT

private slots:
    void weightedMean_data();
    void weightedMean();
    void chainBetweenFixedPoints();
    void sparseMatchesDense_data();
    void sparseMatchesDense();
    void longTraverseWithMixedWeights();
    void equationsWithoutUnknowns();
    void refusesUndeterminedSystems_data();
    void refusesUndeterminedSystems();
    void refusesMalformedEquations_data();
    void refusesMalformedEquations();
};

// One unknown point X observed from fixed A and towards fixed B: its position is the
// weighted mean of the two positions the baselines give, per axis with diagonal weights,
// and its cofactor the inverse of the summed weights.
void TestNetworkSolver::weightedMean_data()
{
    QTest::addColumn<Matrix3d>("p1");
    QTest::addColumn<Matrix3d>("p2");
    QTest::addColumn<Vector3d>("expected");
    // A at (100, 200, 30), B at (400, 260, 10). From A: X = A + (150, 30, −10) + v = (250, 230, 20) + v.
    // To B:   B − X = (149.97, 30.06, −9.91) + v, so X = (250.03, 229.94, 19.91) + v.
    // Per axis (w1·x1 + w2·x2)/(w1 + w2), worked by hand:
    QTest::newRow("equal weights") << diagonal(1, 1, 1) << diagonal(1, 1, 1) << Vector3d(250.015, 229.97, 19.955);
    QTest::newRow("one side twice") << diagonal(2, 2, 2) << diagonal(1, 1, 1)
                                    << Vector3d(250.01, 229.98, 19.97);
    QTest::newRow("per axis") << diagonal(1, 4, 9) << diagonal(3, 4, 1)
                              << Vector3d(250.0225, 229.97, 19.991);
}

void TestNetworkSolver::weightedMean()
{
    QFETCH(Matrix3d, p1);
    QFETCH(Matrix3d, p2);
    QFETCH(Vector3d, expected);
    const Vector3d a(100.0, 200.0, 30.0), b(400.0, 260.0, 10.0);
    const std::vector<BaselineEquation> equations = {
        equation(-1, 0, p1, Vector3d(150.0, 30.0, -10.0) + a),
        equation(0, -1, p2, Vector3d(149.97, 30.06, -9.91) - b),
    };
    const Result<NetworkSolution> s = SolveNetwork(1, equations);
    QVERIFY2(s, qPrintable(s.message()));
    QVERIFY((s->positions[0] - expected).cwiseAbs().maxCoeff() < 1e-9);

    const Matrix3d q = (p1 + p2).inverse();
    QVERIFY((s->pointCofactors[0] - q).cwiseAbs().maxCoeff() < 1e-12);
    // Both equations see X alone (A = +I and −I): A·Q·Aᵀ = Q, no pair of unknown ends.
    for (const EquationSolution& e : s->equations) {
        QVERIFY((e.vectorCofactor - q).cwiseAbs().maxCoeff() < 1e-12);
        QCOMPARE(e.endsCofactor, Matrix3d::Zero().eval());
    }
    const Vector3d v1 = expected - Vector3d(250.0, 230.0, 20.0);
    const Vector3d v2 = Vector3d(250.03, 229.94, 19.91) - expected;
    QVERIFY((s->equations[0].residual - v1).cwiseAbs().maxCoeff() < 1e-9);
    QVERIFY((s->equations[1].residual - v2).cwiseAbs().maxCoeff() < 1e-9);
    QVERIFY(std::abs(s->weightedSquareSum - (v1.dot(p1 * v1) + v2.dot(p2 * v2))) < 1e-12);
}

// A —X— Y— B with unit weights: per axis N = [2 −1; −1 2], so N⁻¹ = [2 1; 1 2]/3; each
// side's A·N⁻¹·Aᵀ is 2/3, its redundancy 3·(1 − 2/3) = 1, and they add up to f = 3.
void TestNetworkSolver::chainBetweenFixedPoints()
{
    const Matrix3d i = Matrix3d::Identity();
    // A at the origin, B at (30, 0, 0); the three sides observed as 10.003, 9.998, 10.005 m
    // east close 6 mm too long: each side gives up 2 mm, so X = 10.001 and Y = 19.997.
    const std::vector<BaselineEquation> equations = {
        equation(-1, 0, i, Vector3d(10.003, 0, 0)),
        equation(0, 1, i, Vector3d(9.998, 0, 0)),
        equation(1, -1, i, Vector3d(10.005 - 30.0, 0, 0)),
    };
    const QStringList names = {QStringLiteral("X"), QStringLiteral("Y")};
    const Result<NetworkSolution> s = SolveNetwork(2, equations, names);
    QVERIFY2(s, qPrintable(s.message()));
    QVERIFY((s->positions[0] - Vector3d(10.001, 0, 0)).norm() < 1e-12);
    QVERIFY((s->positions[1] - Vector3d(19.997, 0, 0)).norm() < 1e-12);
    QVERIFY((s->pointCofactors[0] - i * 2.0 / 3).norm() < 1e-14);
    QVERIFY((s->pointCofactors[1] - i * 2.0 / 3).norm() < 1e-14);
    // Every residual is the misclosure shared out: −0.002 m east each.
    for (const EquationSolution& e : s->equations) {
        QVERIFY((e.residual - Vector3d(-0.002, 0, 0)).norm() < 1e-12);
        QVERIFY((e.vectorCofactor - i * 2.0 / 3).norm() < 1e-14);
    }
    QVERIFY((s->equations[1].endsCofactor - i / 3.0).norm() < 1e-14);
    QVERIFY(std::abs(s->weightedSquareSum - 3 * 0.002 * 0.002) < 1e-15);
    double redundancy = 0;
    for (const EquationSolution& e : s->equations)
        redundancy += (i - e.vectorCofactor).trace();
    QVERIFY(std::abs(redundancy - 3.0) < 1e-14);
}

void TestNetworkSolver::sparseMatchesDense_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::newRow("chains") << Shape::Chain;
    QTest::newRow("clusters with repeats") << Shape::Cluster;
    QTest::newRow("stars") << Shape::Star;
    QTest::newRow("a point with many baselines") << Shape::Hub;
    QTest::newRow("random, fixed and repeated ends") << Shape::Random;
    QTest::newRow("separate parts") << Shape::Parts;
}

// Both solve the same positive definite system by Cholesky, which is backward stable:
// each answer is off by at most about n·ε·κ(N) relative to the largest value of its kind
// (κ₁ bounds κ₂ and is cheap here). The bound is taken ten times over for two
// solutions and their rounding; a wrong block or a missed permutation is off by its own
// size.
void TestNetworkSolver::sparseMatchesDense()
{
    QFETCH(Shape, shape);
    for (int round = 0; round < 50; ++round) {
        const std::uint64_t seed = 1000 * std::uint64_t(shape) + round;
        NetworkMaker maker(seed);
        const TestNetwork net = maker.make(shape);
        const Result<NetworkSolution> s = SolveNetwork(net.unknowns, net.equations);
        QVERIFY2(s, qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(s.message())));
        const DenseSolution d = denseSolution(net);
        const double tolerance = 10.0 * 3 * net.unknowns * epsilon * d.condition;
        const auto close = [&](double difference, double scale) { return difference <= tolerance * scale; };
        const QByteArray where = "seed " + QByteArray::number(qulonglong(seed));

        const double xScale = largest(d.x);
        const double qScale = largest(d.q);
        for (int k = 0; k < net.unknowns; ++k) {
            QVERIFY2(close(largest(s->positions[k] - d.x.segment<3>(3 * k)), xScale), where);
            QVERIFY2(close(largest(s->pointCofactors[k] - d.q.block<3, 3>(3 * k, 3 * k)), qScale), where);
        }
        // A residual is x_to − x_from − l: its error is at most twice that of x. A change δv
        // moves vᵀPv by about 2·vᵀP·δv.
        double vpvSlack = 0;
        for (size_t i = 0; i < net.equations.size(); ++i) {
            const BaselineEquation& e = net.equations[i];
            const EquationSolution& out = s->equations[i];
            QVERIFY2(close(largest(out.residual - d.residuals[i]), 2 * xScale), where);
            vpvSlack += 2 * (e.weight * d.residuals[i]).cwiseAbs().sum() * 2 * tolerance * xScale;
            QVERIFY2(close(largest(out.vectorCofactor - d.vectorCofactors[i]), 4 * qScale), where);
            Matrix3d ends = Matrix3d::Zero();
            if (e.from >= 0 && e.to >= 0 && e.from != e.to)
                ends = d.q.block<3, 3>(3 * e.to, 3 * e.from);
            QVERIFY2(close(largest(out.endsCofactor - ends), qScale), where);
        }
        QVERIFY2(std::abs(s->weightedSquareSum - d.vpv) <= vpvSlack + 1e-12 * d.vpv, where);
    }
}

// A long traverse from one fixed point, its sides weighted from 1 mm to 1 m: badly
// shaped but determined, so it must solve (the singularity test must not be too strict),
// and still agree with the dense solution.
void TestNetworkSolver::longTraverseWithMixedWeights()
{
    const int points = 150;
    std::vector<BaselineEquation> equations;
    for (int i = 0; i < points; ++i) {
        const double sigma = i % 2 == 0 ? 0.001 : 1.0;
        equations.push_back(equation(i - 1, i, Matrix3d::Identity() / (sigma * sigma), Vector3d(100.0, 10.0, 1.0)));
    }
    const Result<NetworkSolution> s = SolveNetwork(points, equations);
    QVERIFY2(s, qPrintable(s.message()));
    // Per axis N⁻¹ of a chain from a fixed point: Q_kk = Σ_{i≤k} σ_i², the variance summed
    // along the way; the observations have no redundancy, so every residual is zero.
    double variance = 0;
    for (int k = 0; k < points; ++k) {
        variance += k % 2 == 0 ? 1e-6 : 1.0;
        QVERIFY(std::abs(s->pointCofactors[k](1, 1) / variance - 1) < 1e-9);
        QVERIFY(std::abs(s->positions[k].x() - 100.0 * (k + 1)) < 1e-8);
    }
    QVERIFY(s->weightedSquareSum < 1e-12);
}

// Equations between fixed points, or from a point to itself, hold no unknown: their
// residual is −l and they reach nothing of N⁻¹.
void TestNetworkSolver::equationsWithoutUnknowns()
{
    const std::vector<BaselineEquation> equations = {
        equation(-1, -1, diagonal(4, 4, 4), Vector3d(0.01, 0, -0.02)),
        equation(0, 0, diagonal(1, 1, 1), Vector3d(0, 0.03, 0)),
        equation(-1, 0, diagonal(1, 1, 1), Vector3d(5, 5, 5)),
    };
    const Result<NetworkSolution> s = SolveNetwork(1, equations);
    QVERIFY2(s, qPrintable(s.message()));
    QCOMPARE(s->equations[0].residual, Vector3d(-0.01, 0, 0.02));
    QCOMPARE(s->equations[1].residual, Vector3d(0, -0.03, 0));
    QCOMPARE(s->equations[0].vectorCofactor, Matrix3d::Zero().eval());
    QCOMPARE(s->equations[1].vectorCofactor, Matrix3d::Zero().eval());
    QVERIFY(std::abs(s->weightedSquareSum - (4 * 0.0005 + 0.0009)) < 1e-15);
    QCOMPARE(s->positions[0], Vector3d(5, 5, 5));

    const std::vector<BaselineEquation> onlyFixed(equations.begin(), equations.begin() + 1);
    const Result<NetworkSolution> none = SolveNetwork(0, onlyFixed);
    QVERIFY2(none, qPrintable(none.message()));
    QVERIFY(none->positions.empty());
    QCOMPARE(none->equations[0].residual, Vector3d(-0.01, 0, 0.02));
}

void TestNetworkSolver::refusesUndeterminedSystems_data()
{
    QTest::addColumn<int>("unknowns");
    QTest::addColumn<std::vector<BaselineEquation>>("equations");
    QTest::addColumn<QString>("point");
    const Matrix3d i = Matrix3d::Identity();
    const Vector3d l(1, 2, 3);
    QTest::newRow("a point reached by no equation")
        << 3 << std::vector<BaselineEquation>{equation(-1, 0, i, l), equation(0, 2, i, l)} << QStringLiteral("P1");
    QTest::newRow("two points tied only to each other")
        << 3 << std::vector<BaselineEquation>{equation(-1, 0, i, l), equation(1, 2, i, l), equation(2, 1, i, l)}
        << QString();
    // Weight of rank two, turned off the axes so that rounding leaves a tiny pivot rather
    // than an exact zero.
    const Matrix3d turn = Eigen::AngleAxisd(0.7, Vector3d(1, 2, 3).normalized()).toRotationMatrix();
    const Matrix3d flat = turn * diagonal(1e6, 1e6, 0) * turn.transpose();
    QTest::newRow("a weight of rank two")
        << 2 << std::vector<BaselineEquation>{equation(-1, 0, i, l), equation(0, 1, flat, l), equation(-1, 1, flat, l)}
        << QString();
    QTest::newRow("a negative weight")
        << 1 << std::vector<BaselineEquation>{equation(-1, 0, diagonal(1, -1, 1), l)} << QStringLiteral("P0");
}

void TestNetworkSolver::refusesUndeterminedSystems()
{
    QFETCH(int, unknowns);
    QFETCH(std::vector<BaselineEquation>, equations);
    QFETCH(QString, point);
    const QStringList names = {QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2")};
    const Result<NetworkSolution> s = SolveNetwork(unknowns, equations, names);
    QVERIFY(!s);
    QVERIFY2(s.message().contains(QStringLiteral("定まりません")), qPrintable(s.message()));
    if (!point.isEmpty())
        QVERIFY2(s.message().contains(QStringLiteral("点 ") + point), qPrintable(s.message()));
}

void TestNetworkSolver::refusesMalformedEquations_data()
{
    QTest::addColumn<BaselineEquation>("bad");
    const Matrix3d i = Matrix3d::Identity();
    QTest::newRow("end past the unknowns") << equation(0, 2, i, Vector3d(1, 1, 1));
    QTest::newRow("end below −1") << equation(-2, 0, i, Vector3d(1, 1, 1));
    QTest::newRow("not a number observed") << equation(0, 1, i, Vector3d(1, std::nan(""), 1));
    Matrix3d infinite = i;
    infinite(2, 2) = std::numeric_limits<double>::infinity();
    QTest::newRow("infinite weight") << equation(0, 1, infinite, Vector3d(1, 1, 1));
    Matrix3d skew = i;
    skew(0, 1) = 0.5;
    QTest::newRow("weight not symmetric") << equation(0, 1, skew, Vector3d(1, 1, 1));
}

void TestNetworkSolver::refusesMalformedEquations()
{
    QFETCH(BaselineEquation, bad);
    const Matrix3d i = Matrix3d::Identity();
    const std::vector<BaselineEquation> equations = {equation(-1, 0, i, Vector3d(1, 1, 1)), bad,
                                                     equation(1, -1, i, Vector3d(1, 1, 1))};
    const Result<NetworkSolution> s = SolveNetwork(2, equations);
    QVERIFY(!s);
    QVERIFY2(s.message().contains(QStringLiteral("観測方程式 2")), qPrintable(s.message()));
}

QTEST_GUILESS_MAIN(TestNetworkSolver)
#include "tst_networksolver.moc"
