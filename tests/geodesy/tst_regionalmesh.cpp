// The standard regional mesh in whole seconds: worked codes, the corners that carry into
// the next first-order mesh, and agreement with the published definition computed a
// second way, from decimal degrees.
#include "geodesy/regionalmesh.h"

#include <QTest>
#include <cmath>
#include <cstdint>

namespace {

long long seconds(long long degrees, long long minutes, double secondsOfArc)
{
    return std::llround((degrees * 60 + minutes) * 60 + secondsOfArc);
}

// The third-order code of the point at these degrees, as the definition states it:
// latitude × 1.5 and longitude − 100 give the first-order digits; the remainders in
// eighths the second-order digits; those remainders in tenths the third-order digits.
int codeFromDefinition(double latitude, double longitude)
{
    const double rows = latitude * 1.5;
    const int p = int(std::floor(rows));
    const double inFirstNorth = (rows - p) * 8;
    const int a2 = int(std::floor(inFirstNorth));
    const int a3 = int(std::floor((inFirstNorth - a2) * 10));
    const int q = int(std::floor(longitude)) - 100;
    const double inFirstEast = (longitude - std::floor(longitude)) * 8;
    const int b2 = int(std::floor(inFirstEast));
    const int b3 = int(std::floor((inFirstEast - b2) * 10));
    return ((((p * 100 + q) * 10 + a2) * 10 + b2) * 10 + a3) * 10 + b3;
}

} // namespace

class TestRegionalMesh : public QObject
{
    Q_OBJECT

private slots:
    void cornersOfCodes_data();
    void cornersOfCodes();
    void neighboursCarry_data();
    void neighboursCarry();
    void outsideTheMeshes_data();
    void outsideTheMeshes();
    void agreesWithTheDefinition();
};

void TestRegionalMesh::cornersOfCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qlonglong>("latitude");
    QTest::addColumn<qlonglong>("longitude");

    // 5339: 35°20′ to 36°00′, 139° to 140°; 46: +20′, +45′; 11: +30″, +45″.
    QTest::newRow("central Tokyo")
        << 53394611 << true << qlonglong(seconds(35, 40, 30)) << qlonglong(seconds(139, 45, 45));
    QTest::newRow("first of all") << 0 << true << 0LL << qlonglong(seconds(100, 0, 0));
    QTest::newRow("last digits of each order")
        << 99997799 << true << qlonglong(seconds(66, 39, 30)) << qlonglong(seconds(199, 59, 15));
    QTest::newRow("semi-dynamic node")
        << 36230655 << true << qlonglong(seconds(24, 2, 30)) << qlonglong(seconds(123, 48, 45));
    QTest::newRow("second-order latitude digit 8") << 53398011 << false << 0LL << 0LL;
    QTest::newRow("second-order longitude digit 9") << 53394911 << false << 0LL << 0LL;
    QTest::newRow("nine digits") << 123456789 << false << 0LL << 0LL;
    QTest::newRow("negative") << -1 << false << 0LL << 0LL;
}

void TestRegionalMesh::cornersOfCodes()
{
    QFETCH(int, code);
    QFETCH(bool, valid);
    QFETCH(qlonglong, latitude);
    QFETCH(qlonglong, longitude);
    const std::optional<MeshCorner> corner = ThirdMeshCorner(code);
    QCOMPARE(corner.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(corner->latitudeSeconds, latitude);
    QCOMPARE(corner->longitudeSeconds, longitude);
    QCOMPARE(ThirdMeshCode(latitude, longitude), std::optional<int>(code));
}

// The mesh north of, east of and north-east of the last third-order mesh of 5339-77.
void TestRegionalMesh::neighboursCarry_data()
{
    QTest::addColumn<qlonglong>("latitude");
    QTest::addColumn<qlonglong>("longitude");
    QTest::addColumn<int>("code");

    const long long south = seconds(35, 59, 30);
    const long long west = seconds(139, 59, 15);
    QTest::newRow("itself") << qlonglong(south) << qlonglong(west) << 53397799;
    QTest::newRow("north: the next 40′ row")
        << qlonglong(south + 30) << qlonglong(west) << 54390709;
    QTest::newRow("east: the next degree") << qlonglong(south) << qlonglong(west + 45) << 53407090;
    QTest::newRow("north-east: both") << qlonglong(south + 30) << qlonglong(west + 45) << 54400000;
    QTest::newRow("inside, one second short of both")
        << qlonglong(south + 29) << qlonglong(west + 44) << 53397799;
}

void TestRegionalMesh::neighboursCarry()
{
    QFETCH(qlonglong, latitude);
    QFETCH(qlonglong, longitude);
    QFETCH(int, code);
    QCOMPARE(ThirdMeshCode(latitude, longitude), std::optional<int>(code));
}

void TestRegionalMesh::outsideTheMeshes_data()
{
    QTest::addColumn<qlonglong>("latitude");
    QTest::addColumn<qlonglong>("longitude");

    QTest::newRow("south of the equator") << -1LL << qlonglong(seconds(139, 0, 0));
    QTest::newRow("66°40′ north") << qlonglong(seconds(66, 40, 0)) << qlonglong(seconds(139, 0, 0));
    QTest::newRow("west of 100°") << qlonglong(seconds(35, 0, 0))
                                  << qlonglong(seconds(100, 0, 0) - 1);
    QTest::newRow("200° east") << qlonglong(seconds(35, 0, 0)) << qlonglong(seconds(200, 0, 0));
}

void TestRegionalMesh::outsideTheMeshes()
{
    QFETCH(qlonglong, latitude);
    QFETCH(qlonglong, longitude);
    QCOMPARE(ThirdMeshCode(latitude, longitude), std::nullopt);
}

// Random whole seconds over the meshes' whole range: the code of the second's middle
// from degrees (half a second from any mesh line, far beyond rounding) is the code of
// the whole seconds, and that code's corner lies at most one mesh south-west.
void TestRegionalMesh::agreesWithTheDefinition()
{
    std::uint64_t state = 21;
    const auto next = [&](long long n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long long>((state >> 11) % static_cast<std::uint64_t>(n));
    };
    for (int i = 0; i < 50000; ++i) {
        const long long latitude = next(seconds(66, 40, 0));
        const long long longitude = seconds(100, 0, 0) + next(seconds(100, 0, 0));
        const int expected =
            codeFromDefinition((latitude + 0.5) / 3600.0, (longitude + 0.5) / 3600.0);
        const std::optional<int> code = ThirdMeshCode(latitude, longitude);
        QVERIFY2(code == expected, qPrintable(QStringLiteral("%1″ %2″: %3, the definition gives %4")
                                                  .arg(latitude)
                                                  .arg(longitude)
                                                  .arg(code.value_or(-1))
                                                  .arg(expected)));
        const std::optional<MeshCorner> corner = ThirdMeshCorner(*code);
        QVERIFY(corner);
        QVERIFY(corner->latitudeSeconds <= latitude && latitude < corner->latitudeSeconds + 30);
        QVERIFY(corner->longitudeSeconds <= longitude && longitude < corner->longitudeSeconds + 45);
    }
}

QTEST_GUILESS_MAIN(TestRegionalMesh)
#include "tst_regionalmesh.moc"
