// The known points as the closures and the adjustment hold them: heights resolved, the
// 元期 position carried to 今期 by a correction worked by hand, X, Y, Z by the textbook
// formula, and a point the correction does not cover refused by its number.
#include "adjustmentfixture.h"
#include "geodesy/geoidmodel.h"
#include "geodesy/knownpointposition.h"
#include "geodesy/semidynamic.h"

#include <QTest>

namespace {

// One cell from 35°40′00″ 139°45′00″ with the same shift at its four corners.
const char* const parText = "uniform\nMeshCode dB dL dH\n"
                            "53394600 0.3 -0.6 0.12\n53394605 0.3 -0.6 0.12\n"
                            "53394650 0.3 -0.6 0.12\n53394655 0.3 -0.6 0.12\n";

// A geoid of 40.25 m at every node around the cell.
QByteArray ascText()
{
    QByteArray asc = "35.60000 139.70000 0.016667 0.025000 8 8 1 ver2.2\n";
    for (int i = 0; i < 64; ++i)
        asc += "40.2500 ";
    return asc + '\n';
}

KnownPoint point(const QString& number, std::optional<double> h, std::optional<double> elevation,
                 std::optional<double> geoid)
{
    KnownPoint p;
    p.number = number;
    p.latitude = 35 + 41.0 / 60;
    p.longitude = 139 + 46.5 / 60;
    p.ellipsoidalHeight = h;
    p.elevation = elevation;
    p.geoidHeight = geoid;
    return p;
}

} // namespace

class TestKnownPointPosition : public QObject
{
    Q_OBJECT

private slots:
    void heightsAndPositions();
    void correctedToThePresentEpoch();
    void outsideTheParameters();
};

void TestKnownPointPosition::heightsAndPositions()
{
    const Result<GeoidModel> geoid = GeoidModel::readAsc(ascText(), "g.asc");
    QVERIFY(geoid);
    const KnownPointList points{
        point("H", 50.5, std::nullopt, std::nullopt), point("EN", std::nullopt, 10.0, 39.5),
        point("E", std::nullopt, 10.0, std::nullopt), point("HE", 50.5, 10.0, std::nullopt)};
    const Result<KnownPointPositions> withModel =
        ResolveKnownPointPositions(points, GeodesyModelsOf(nullptr, &*geoid));
    QVERIFY(withModel);
    const KnownPointPositions& k = *withModel;
    QCOMPARE(k.size(), 4);
    QVERIFY(k[0].usable() && !k[0].corrected);
    QCOMPARE(*k[0].ellipsoidalHeight, 50.5);
    const Eigen::Vector3d xyz = fixture::geocentric(points[0].latitude, points[0].longitude, 50.5);
    QVERIFY((k[0].position - xyz).norm() < 1e-6);
    QCOMPARE(k[0].current, k[0].reference);
    QCOMPARE(*k[0].geoidHeight, 40.25); // the model's, asked for a point without its own
    QVERIFY(k[0].geoidFromModel);
    QCOMPARE(*k[1].ellipsoidalHeight, 49.5); // its elevation and its own geoid height
    QVERIFY(!k[1].geoidFromModel);
    QCOMPARE(*k[2].ellipsoidalHeight, 50.25); // its elevation and the model's
    QCOMPARE(*k[2].geoidHeight, 40.25);
    QCOMPARE(*k[3].elevation, 10.0);

    const Result<KnownPointPositions> without = ResolveKnownPointPositions(points);
    QVERIFY(without);
    QVERIFY(!(*without)[2].usable()); // an elevation and nothing to add to it
    QVERIFY(!(*without)[2].reason.isEmpty());
    // Published ellipsoidal height and elevation imply a geoid height, but not one the
    // point was given: it is not shown as one.
    QVERIFY(!(*without)[3].geoidHeight);
    QCOMPARE(*(*without)[3].elevation, 10.0);
}

// 0.3″ north, 0.6″ west and 12 cm up, the same over the cell.
void TestKnownPointPosition::correctedToThePresentEpoch()
{
    const Result<SemiDynamicParameters> par = SemiDynamicParameters::read(parText, "u.par");
    QVERIFY(par);
    const KnownPoint p = point("K", 30.0, std::nullopt, std::nullopt);
    const Result<KnownPointPositions> k =
        ResolveKnownPointPositions({p}, GeodesyModelsOf(&*par, nullptr));
    QVERIFY(k);
    const KnownPointPosition& at = k->first();
    QVERIFY(at.corrected);
    QCOMPARE(at.reference.latitude, p.latitude);
    QVERIFY(std::abs((at.current.latitude - p.latitude) * 3600 - 0.3) < 1e-9);
    QVERIFY(std::abs((at.current.longitude - p.longitude) * 3600 + 0.6) < 1e-9);
    QVERIFY(std::abs(at.current.height - 30.12) < 1e-9);
    QVERIFY(std::abs(at.correctionLatitudeSeconds() - 0.3) < 1e-9);
    QVERIFY(std::abs(at.correctionLongitudeSeconds() + 0.6) < 1e-9);
    QVERIFY(std::abs(at.correctionHeight() - 0.12) < 1e-9);
    const Eigen::Vector3d xyz =
        fixture::geocentric(p.latitude + 0.3 / 3600, p.longitude - 0.6 / 3600, 30.12);
    QVERIFY((at.position - xyz).norm() < 1e-6);
}

void TestKnownPointPosition::outsideTheParameters()
{
    const Result<SemiDynamicParameters> par = SemiDynamicParameters::read(parText, "u.par");
    QVERIFY(par);
    KnownPoint far = point("FAR1", 30.0, std::nullopt, std::nullopt);
    far.latitude = 36.5;
    const Result<KnownPointPositions> k = ResolveKnownPointPositions(
        {point("K", 30.0, {}, {}), far}, GeodesyModelsOf(&*par, nullptr));
    QVERIFY(!k);
    QVERIFY(k.message().contains(QStringLiteral("FAR1")));
}

QTEST_GUILESS_MAIN(TestKnownPointPosition)
#include "tst_knownpointposition.moc"
