// Which ellipsoidal height a known point is used with, and what is shown beside it.
#include "geodesy/knownpointheight.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(HeightSource)

namespace {

using Height = std::optional<double>;

constexpr double given = 45.123;   // ellipsoidal height
constexpr double elevation = 5.611;
constexpr double geoid = 39.512;
constexpr double modelGeoid = 39.5;

enum class Model { None, Answers, Outside };

bool same(const Height& a, const Height& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::fabs(*a - *b) < 1e-9; // the sums are kept to the nanometre
}

QString text(const Height& h)
{
    return h ? QString::number(*h, 'g', 17) : QStringLiteral("none");
}

} // namespace

class TestKnownPointHeight : public QObject
{
    Q_OBJECT

private slots:
    void heightUsed_data();
    void heightUsed();
    void decimalHeightsAddUp();
    void modelAskedAtThePoint();
};

void TestKnownPointHeight::heightUsed_data()
{
    QTest::addColumn<Height>("ellipsoidal");
    QTest::addColumn<Height>("pointElevation");
    QTest::addColumn<Height>("pointGeoid");
    QTest::addColumn<int>("model");
    QTest::addColumn<Height>("used");
    QTest::addColumn<Height>("shownGeoid");
    QTest::addColumn<Height>("shownElevation");
    QTest::addColumn<HeightSource>("usedFrom");
    QTest::addColumn<HeightSource>("geoidFrom");
    QTest::addColumn<HeightSource>("elevationFrom");
    QTest::addColumn<QString>("reason"); // a word the reason must hold; empty: none

    const Height none;
    using S = HeightSource;
    QTest::newRow("ellipsoidal height alone")
        << Height(given) << none << none << int(Model::None) << Height(given) << none << none
        << S::Given << S::None << S::None << "";
    QTest::newRow("ellipsoidal height, the model gives the elevation")
        << Height(given) << none << none << int(Model::Answers) << Height(given) << Height(modelGeoid)
        << Height(given - modelGeoid) << S::Given << S::GeoidModel << S::Derived << "";
    QTest::newRow("elevation and geoid height given")
        << none << Height(elevation) << Height(geoid) << int(Model::None) << Height(elevation + geoid)
        << Height(geoid) << Height(elevation) << S::Derived << S::Given << S::Given << "";
    QTest::newRow("the point's geoid height before the model's")
        << none << Height(elevation) << Height(geoid) << int(Model::Answers) << Height(elevation + geoid)
        << Height(geoid) << Height(elevation) << S::Derived << S::Given << S::Given << "";
    QTest::newRow("elevation with the model")
        << none << Height(elevation) << none << int(Model::Answers) << Height(elevation + modelGeoid)
        << Height(modelGeoid) << Height(elevation) << S::Derived << S::GeoidModel << S::Given << "";
    QTest::newRow("elevation, no model chosen")
        << none << Height(elevation) << none << int(Model::None) << none << none << Height(elevation)
        << S::None << S::None << S::Given << "ジオイドモデル";
    QTest::newRow("elevation outside the model")
        << none << Height(elevation) << none << int(Model::Outside) << none << none << Height(elevation)
        << S::None << S::None << S::Given << "範囲外";
    QTest::newRow("a geoid height alone is no height")
        << none << none << Height(geoid) << int(Model::Answers) << none << Height(geoid) << none
        << S::None << S::Given << S::None << "楕円体高も標高も";
    QTest::newRow("both heights published: the geoid height follows")
        << Height(given) << Height(elevation) << none << int(Model::None) << Height(given)
        << Height(given - elevation) << Height(elevation) << S::Given << S::Derived << S::Given << "";
    // Published values that disagree: the ellipsoidal height given is the one used.
    QTest::newRow("all three given")
        << Height(45.2) << Height(elevation) << Height(geoid) << int(Model::Answers) << Height(45.2)
        << Height(geoid) << Height(elevation) << S::Given << S::Given << S::Given << "";
}

void TestKnownPointHeight::heightUsed()
{
    QFETCH(Height, ellipsoidal);
    QFETCH(Height, pointElevation);
    QFETCH(Height, pointGeoid);
    QFETCH(int, model);
    QFETCH(Height, used);
    QFETCH(Height, shownGeoid);
    QFETCH(Height, shownElevation);
    QFETCH(HeightSource, usedFrom);
    QFETCH(HeightSource, geoidFrom);
    QFETCH(HeightSource, elevationFrom);
    QFETCH(QString, reason);

    KnownPoint p{.number = "K01", .latitude = 35.5, .longitude = 139.5};
    p.ellipsoidalHeight = ellipsoidal;
    p.elevation = pointElevation;
    p.geoidHeight = pointGeoid;
    GeoidHeightAt lookup;
    if (Model(model) == Model::Answers)
        lookup = [](double, double) { return Height(modelGeoid); };
    else if (Model(model) == Model::Outside)
        lookup = [](double, double) { return Height(); };

    const KnownPointHeight h = ResolveKnownPointHeight(p, lookup);
    QVERIFY2(same(h.ellipsoidalHeight, used), qPrintable(text(h.ellipsoidalHeight)));
    QVERIFY2(same(h.geoidHeight, shownGeoid), qPrintable(text(h.geoidHeight)));
    QVERIFY2(same(h.elevation, shownElevation), qPrintable(text(h.elevation)));
    QCOMPARE(h.ellipsoidalSource, usedFrom);
    QCOMPARE(h.geoidSource, geoidFrom);
    QCOMPARE(h.elevationSource, elevationFrom);
    QCOMPARE(h.reason.isEmpty(), reason.isEmpty());
    QVERIFY2(h.reason.contains(reason), qPrintable(h.reason));
}

void TestKnownPointHeight::decimalHeightsAddUp()
{
    // 518.972 + 38.512 in binary is 557.48399999999992; the height is a decimal one.
    QVERIFY(518.972 + 38.512 != 557.484);
    const KnownPointHeight h = ResolveKnownPointHeight({.number = "K01", .elevation = 518.972, .geoidHeight = 38.512});
    QCOMPARE(h.ellipsoidalHeight, std::optional<double>(557.484));
    const KnownPointHeight back = ResolveKnownPointHeight({.number = "K01", .ellipsoidalHeight = 557.484, .elevation = 518.972});
    QCOMPARE(back.geoidHeight, std::optional<double>(38.512));
}

void TestKnownPointHeight::modelAskedAtThePoint()
{
    QList<std::pair<double, double>> asked;
    const GeoidHeightAt lookup = [&](double latitude, double longitude) {
        asked.append({latitude, longitude});
        return Height(modelGeoid);
    };
    ResolveKnownPointHeight({.number = "K01", .latitude = 35.25, .longitude = 139.75, .elevation = 1.0}, lookup);
    QCOMPARE(asked, (QList<std::pair<double, double>>{{35.25, 139.75}}));
}

QTEST_GUILESS_MAIN(TestKnownPointHeight)
#include "tst_knownpointheight.moc"
