// The geoid models: one small grid written as gsigeo2011 ASC, as ISG 2.0 in degrees and
// as ISG 2.0 in degrees, minutes and seconds, with its heights worked by hand (on nodes,
// in a cell, on edges, beside and on a node of no value, outside); long grids whose
// heights are a plane, so that every interpolated height is known exactly and a node
// placed by a rounded spacing shows; and the files each reader refuses.
#include "geodesy/geoidmodel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdint>

namespace {

double degrees(int d, int m, double s)
{
    return d + m / 60.0 + s / 3600.0;
}

// Four rows 1′ apart from 35°00′, three columns 1′30″ apart from 139°00′; no value at
// 35°02′ 139°01′30″.
//            139°00′   139°01′30″  139°03′
//   35°03′   40.0      40.3        40.6
//   35°02′   39.0      —           39.6
//   35°01′   38.0      38.3        38.6
//   35°00′   37.0      37.1        37.2
const char* const ascText = "  35.00000 139.00000  0.016667  0.025000  4  3  1  ver2.2\n"
                            " 37.0000 37.1000 37.2000 38.0000 38.3000\n"
                            " 38.6000 39.0000 999.0000\n"
                            " 39.6000 40.0000 40.3000 40.6000\n";

QByteArray isgHeader(const QByteArray& units, const QList<QByteArray>& bounds)
{
    return "Test grid of the geoid reader.\n"
           "begin_of_head ================================================\n"
           "model name     : TESTGEO2024\n"
           "model year     : 2024\n"
           "model type     : gravimetric\n"
           "data type      : geoid\n"
           "data units     : meters\n"
           "data format    : grid\n"
           "data ordering  : N-to-S, W-to-E\n"
           "ref ellipsoid  : GRS80\n"
           "height datum   : ---\n"
           "coord type     : geodetic\n"
           "coord units    : " +
           units +
           "\n"
           "map projection : ---\n"
           "EPSG code      : ---\n"
           "lat min        =    " +
           bounds[0] +
           "\n"
           "lat max        =    " +
           bounds[1] +
           "\n"
           "lon min        =   " +
           bounds[2] +
           "\n"
           "lon max        =   " +
           bounds[3] +
           "\n"
           "delta lat      =     " +
           bounds[4] +
           "\n"
           "delta lon      =     " +
           bounds[5] +
           "\n"
           "nrows          =            4\n"
           "ncols          =            3\n"
           "nodata         =   -9999.0000\n"
           "creation date  =   01/04/2025\n"
           "ISG format     =          2.0\n"
           "end_of_head ==================================================\n";
}

const QByteArray isgValues = "   40.0000    40.3000    40.6000\n"
                             "   39.0000 -9999.0000    39.6000\n"
                             "   38.0000    38.3000    38.6000\n"
                             "   37.0000    37.1000    37.2000\n";

QByteArray isgDegrees()
{
    return isgHeader("deg", {"35.000000", "35.050000", "139.000000", "139.050000", "0.016667",
                             "0.025000"}) +
           isgValues;
}

QByteArray isgDms()
{
    return isgHeader("dms", {"35°00'00\"", "35°03'00\"", "139°00'00\"", "139°03'00\"", "0°01'00\"",
                             "0°01'30\""}) +
           isgValues;
}

// The header line after end_of_head is line 27 of isgDegrees(): the values begin on 28.
constexpr int isgFirstValueLine = 28;

Result<GeoidModel> readModel(const QString& kind, const QByteArray& text)
{
    if (kind == QLatin1String("asc"))
        return GeoidModel::readAsc(text, QStringLiteral("geoid.asc"));
    return GeoidModel::readIsg(text, QStringLiteral("geoid.isg"));
}

// Between nodes a plane is interpolated exactly: heights 20 m + 1 mm a row + 1 cm a
// column over 1801 rows of 1′ from 20°N and three columns of 1′30″ from 120°E.
double plane(double latitude, double longitude)
{
    return 20 + (latitude - 20) * 60 * 0.001 + (longitude - 120) * 40 * 0.01;
}

QByteArray planeValues(bool fromNorth)
{
    QByteArray text;
    for (int i = 0; i < 1801; ++i) {
        const int row = fromNorth ? 1800 - i : i;
        for (int column = 0; column < 3; ++column)
            text += QByteArray::number(20 + row * 0.001 + column * 0.01, 'f', 4) +
                    (column == 2 ? "\n" : " ");
    }
    return text;
}

} // namespace

class TestGeoidModel : public QObject
{
    Q_OBJECT

private slots:
    void heights_data();
    void heights();
    void describesTheModel();
    void nodesFromWholeSecondsAndBounds_data();
    void nodesFromWholeSecondsAndBounds();
    void refusedAsc_data();
    void refusedAsc();
    void refusedIsg_data();
    void refusedIsg();
    void readsFromDisk();
};

void TestGeoidModel::heights_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("known");
    QTest::addColumn<double>("height");

    struct Point
    {
        const char* name;
        double latitude;
        double longitude;
        bool known;
        double height;
    };
    const Point points[] = {
        {"south-west node", 35.0, 139.0, true, 37.0},
        {"north-west node, the ISG file's first value", degrees(35, 3, 0), 139.0, true, 40.0},
        {"south-east node", 35.0, degrees(139, 3, 0), true, 37.2},
        {"north-east node, on both far edges", degrees(35, 3, 0), degrees(139, 3, 0), true, 40.6},
        {"middle of the south-west cell", degrees(35, 0, 30), degrees(139, 0, 45), true, 37.6},
        // A quarter north, halfway east: weights 0.375, 0.375, 0.125, 0.125.
        {"a quarter north in the south-west cell", degrees(35, 0, 15), degrees(139, 0, 45), true,
         37.325},
        {"on the eastern edge", degrees(35, 1, 30), degrees(139, 3, 0), true, 39.1},
        {"on the northern edge", degrees(35, 3, 0), degrees(139, 2, 15), true, 40.45},
        {"on a cell's edge below the node of no value", degrees(35, 1, 0), degrees(139, 0, 45),
         true, 38.15},
        {"on the node of no value", degrees(35, 2, 0), degrees(139, 1, 30), false, 0},
        {"in a cell with the node of no value", degrees(35, 1, 30), degrees(139, 0, 45), false, 0},
        {"south of the grid", degrees(34, 59, 59), degrees(139, 1, 0), false, 0},
        {"north of the grid", degrees(35, 3, 1), degrees(139, 1, 0), false, 0},
        {"west of the grid", degrees(35, 1, 0), degrees(138, 59, 59), false, 0},
        {"east of the grid", degrees(35, 1, 0), degrees(139, 3, 1), false, 0},
        {"not a number", qQNaN(), 139.0, false, 0},
    };
    const std::pair<const char*, QByteArray> files[] = {
        {"asc", ascText}, {"isg", isgDegrees()}, {"isg", isgDms()}};
    const char* const fileNames[] = {"ASC", "ISG deg", "ISG dms"};
    for (int f = 0; f < 3; ++f) {
        for (const Point& p : points)
            QTest::addRow("%s: %s", fileNames[f], p.name)
                << QString::fromLatin1(files[f].first) << files[f].second << p.latitude
                << p.longitude << p.known << p.height;
    }
}

void TestGeoidModel::heights()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(bool, known);
    QFETCH(double, height);
    const Result<GeoidModel> model = readModel(kind, text);
    QVERIFY2(model, qPrintable(model.message()));
    QCOMPARE(model->nodeCount(), 12);
    const std::optional<double> found = model->heightAt(latitude, longitude);
    QCOMPARE(found.has_value(), known);
    if (known)
        QVERIFY2(std::abs(*found - height) < 1e-12, qPrintable(QString::number(*found, 'g', 17)));
}

void TestGeoidModel::describesTheModel()
{
    const Result<GeoidModel> asc =
        GeoidModel::readAsc(ascText, QStringLiteral("/gsi/gsigeo2011_ver2_2.asc"));
    QVERIFY2(asc, qPrintable(asc.message()));
    QCOMPARE(asc->fileName(), QStringLiteral("gsigeo2011_ver2_2.asc"));
    QCOMPARE(asc->description(), QStringLiteral("gsigeo2011_ver2_2.asc"));
    const Result<GeoidModel> isg =
        GeoidModel::readIsg(isgDegrees(), QStringLiteral("/gsi/JPGEO2024.isg"));
    QVERIFY2(isg, qPrintable(isg.message()));
    QCOMPARE(isg->fileName(), QStringLiteral("JPGEO2024.isg"));
    QCOMPARE(isg->description(), QStringLiteral("TESTGEO2024"));
    QByteArray unnamed = isgDegrees();
    unnamed.replace("model name     : TESTGEO2024", "model name     : ---");
    const Result<GeoidModel> withoutName =
        GeoidModel::readIsg(unnamed, QStringLiteral("JPGEO2024.isg"));
    QVERIFY2(withoutName, qPrintable(withoutName.message()));
    QCOMPARE(withoutName->description(), QStringLiteral("JPGEO2024.isg"));
}

void TestGeoidModel::nodesFromWholeSecondsAndBounds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");

    // The spacing 0.016667° is 60″ less 0.0012″: counted 1800 times it would move the
    // last row 2.2″, 0.036 of a row.
    QTest::newRow("ASC") << "asc"
                         << "20.00000 120.00000 0.016667 0.025000 1801 3 1 ver2.2\n" +
                                planeValues(false);
    QTest::newRow("ISG") << "isg"
                         << "begin_of_head\nlat min = 20.000000\nlat max = 50.000000\n"
                            "lon min = 120.000000\nlon max = 120.050000\ndelta lat = 0.016667\n"
                            "delta lon = 0.025000\nnrows = 1801\nncols = 3\nnodata = -9999.0000\n"
                            "end_of_head\n" +
                                planeValues(true);
}

void TestGeoidModel::nodesFromWholeSecondsAndBounds()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    const Result<GeoidModel> model = readModel(kind, text);
    QVERIFY2(model, qPrintable(model.message()));
    std::uint64_t state = 5;
    const auto uniform = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) / double(std::uint64_t(1) << 53);
    };
    for (int i = 0; i < 2000; ++i) {
        // Nodes among them: whole minutes of latitude, whole 1′30″ of longitude.
        const double latitude =
            i % 4 == 0 ? 20 + std::floor(uniform() * 1801) / 60 : 20 + uniform() * 30;
        const double longitude =
            i % 3 == 0 ? 120 + std::floor(uniform() * 3) * 0.025 : 120 + uniform() * 0.05;
        const std::optional<double> height = model->heightAt(latitude, longitude);
        QVERIFY2(height,
                 qPrintable(
                     QStringLiteral("%1 %2").arg(latitude, 0, 'g', 17).arg(longitude, 0, 'g', 17)));
        QVERIFY2(std::abs(*height - plane(latitude, longitude)) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2: %3, the plane %4")
                                .arg(latitude, 0, 'g', 17)
                                .arg(longitude, 0, 'g', 17)
                                .arg(*height, 0, 'g', 17)
                                .arg(plane(latitude, longitude), 0, 'g', 17)));
    }
}

void TestGeoidModel::refusedAsc_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QByteArray values = "1 2 3\n4 5 6\n";
    QTest::newRow("empty") << QByteArray() << 1 << "8項目のはずが 0 項目です";
    QTest::newRow("seven header fields")
        << "35 139 0.016667 0.025 2 3 1\n" + values << 1 << "8項目のはずが 7 項目です";
    QTest::newRow("latitude a word") << "north 139 0.016667 0.025 2 3 1 v\n" + values << 1
                                     << "南端の緯度「north」が数値ではありません";
    QTest::newRow("spacing not whole seconds")
        << "35 139 0.016 0.025 2 3 1 v\n" + values << 1
        << "格子の間隔 0.016 度、0.025 度が整数の秒になりません";
    QTest::newRow("spacing zero") << "35 139 0 0.025 2 3 1 v\n" + values << 1
                                  << "整数の秒になりません";
    QTest::newRow("negative spacing")
        << "35 139 -0.016667 0.025 2 3 1 v\n" + values << 1 << "整数の秒になりません";
    QTest::newRow("one row") << QByteArray("35 139 0.016667 0.025 1 3 1 v\n1 2 3\n") << 1
                             << "2以上の整数のはずです";
    QTest::newRow("rows not whole")
        << "35 139 0.016667 0.025 2.0 3 1 v\n" + values << 1 << "行数「2.0」と列数「3」";
    QTest::newRow("beyond the pole")
        << "89.99 139 0.016667 0.025 2 3 1 v\n" + values << 1 << "地球上にありません";
    QTest::newRow("too few values")
        << QByteArray("35 139 0.016667 0.025 2 3 1 v\n1 2 3\n4 5\n\n") << 3
        << "値が 5 個しかありません（見出しでは 2 行 × 3 列 = 6 個）";
    QTest::newRow("header alone") << QByteArray("35 139 0.016667 0.025 2 3 1 v\n") << 1
                                  << "値が 0 個しかありません";
    QTest::newRow("header alone, no line break")
        << QByteArray("35 139 0.016667 0.025 2 3 1 v") << 1 << "値が 0 個しかありません";
    QTest::newRow("a count beyond the file")
        << QByteArray("35 139 0.000278 0.000278 99999 99999 1 v\n1 2 3\n") << 2
        << "値が 3 個しかありません";
    QTest::newRow("too many values")
        << QByteArray("35 139 0.016667 0.025 2 3 1 v\n1 2 3\n4 5 6\n\n7\n") << 5
        << "見出しの 2 行 × 3 列 = 6 個より多くの値があります";
    QTest::newRow("a value with two points")
        << QByteArray("35 139 0.016667 0.025 2 3 1 v\n1 2 3\n4 5.0.1 6\n") << 3
        << "「5.0.1」が数値ではありません";
    QTest::newRow("a value not a number")
        << QByteArray("35 139 0.016667 0.025 2 3 1 v\nnan 2 3\n4 5 6\n") << 2
        << "「nan」が数値ではありません";
}

void TestGeoidModel::refusedAsc()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const Result<GeoidModel> model = GeoidModel::readAsc(text, QStringLiteral("bad.asc"));
    QVERIFY(!model);
    const QString prefix =
        QStringLiteral("ジオイド・モデルを読み込めません: bad.asc の %1 行目: ").arg(line);
    QVERIFY2(model.message().startsWith(prefix), qPrintable(model.message()));
    QVERIFY2(model.message().contains(reason), qPrintable(model.message()));
}

void TestGeoidModel::refusedIsg_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QByteArray good = isgDegrees();
    const auto with = [&](const char* from, const char* to) {
        QByteArray text = good;
        if (!text.contains(from))
            qFatal("no %s in the test header", from);
        return text.replace(from, to);
    };
    // Lines of isgDegrees(): 2 begin_of_head, 8 data format, 9 data ordering, 12 coord
    // type, 13 coord units, 16-21 bounds and deltas, 22 nrows, 24 nodata, 27 end_of_head.
    QTest::newRow("no begin_of_head") << QByteArray("lat min = 35\nlat max = 36\n") << 2
                                      << "「begin_of_head」で始まる行がありません";
    QTest::newRow("no end_of_head")
        << good.first(good.indexOf("end_of_head")) << 26 << "「end_of_head」で始まる行がありません";
    QTest::newRow("a header line without separator")
        << with("ref ellipsoid  : GRS80", "ref ellipsoid GRS80") << 10
        << "見出しの行「ref ellipsoid GRS80」が「項目 : 値」の形ではありません";
    QTest::newRow("a key twice") << with("height datum   : ---", "LAT  MIN = 1") << 16
                                 << "見出しの「lat min」が 11 行目にもあります";
    QTest::newRow("sparse data") << with("data format    : grid", "data format    : sparse") << 8
                                 << "データの形式「sparse」には対応していません";
    QTest::newRow("rows from the south") << with("N-to-S, W-to-E", "S-to-N, W-to-E") << 9
                                         << "データの並び「S-to-N, W-to-E」には対応していません";
    QTest::newRow("points as triples") << with("N-to-S, W-to-E", "lat, lon, N") << 9
                                       << "データの並び「lat, lon, N」には対応していません";
    QTest::newRow("projected") << with("coord type     : geodetic", "coord type     : projected")
                               << 12 << "座標の種類「projected」には対応していません";
    QTest::newRow("metres") << with("coord units    : deg", "coord units    : meters") << 13
                            << "座標の単位「meters」には対応していません";
    QTest::newRow("no nrows") << with("nrows          =            4\n", "") << 26
                              << "見出しに「nrows」がありません";
    QTest::newRow("lat min a word") << with("=    35.000000", "=    south") << 16
                                    << "lat min「south」が度単位の角度ではありません";
    QTest::newRow("dms given in degrees")
        << with("coord units    : deg", "coord units    : dms") << 16
        << "lat min「35.000000」が度分秒の角度ではありません";
    QTest::newRow("one row") << with("nrows          =            4", "nrows = 1") << 22
                             << "nrows「1」は2以上の整数のはずです";
    QTest::newRow("bounds the wrong way")
        << with("=    35.050000", "=    34.950000") << 27 << "格子の範囲";
    // A delta that makes four cells of the bounds with four rows: read as nodes, every
    // height would lie half a cell astray.
    QTest::newRow("cells instead of nodes") << with("=     0.016667", "=     0.012500") << 20
                                            << "delta lat「0.012500」が範囲と nrows 4 に合いません";
    QTest::newRow("nodata a word")
        << with("=   -9999.0000", "=   none") << 24 << "nodata「none」が数値ではありません";
    QTest::newRow("too few values")
        << with("   37.0000    37.1000    37.2000\n", "   37.0000\n") << isgFirstValueLine + 3
        << "値が 10 個しかありません（見出しでは 4 行 × 3 列 = 12 個）";
    QTest::newRow("too many values") << good + "\n 1.0\n"
                                     << isgFirstValueLine + 5 << "より多くの値があります";
    QTest::newRow("no values") << good.first(good.indexOf("   40.0000")) << isgFirstValueLine - 1
                               << "値が 0 個しかありません";
    QTest::newRow("a value not a number")
        << with("38.3000", "38,3000") << isgFirstValueLine + 2 << "「38,3000」が数値ではありません";
}

void TestGeoidModel::refusedIsg()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const Result<GeoidModel> model = GeoidModel::readIsg(text, QStringLiteral("bad.isg"));
    QVERIFY(!model);
    const QString prefix =
        QStringLiteral("ジオイド・モデルを読み込めません: bad.isg の %1 行目: ").arg(line);
    QVERIFY2(model.message().startsWith(prefix), qPrintable(model.message()));
    QVERIFY2(model.message().contains(reason), qPrintable(model.message()));
}

// readFile takes a file with a begin_of_head line for ISG, after a comment and a byte
// order mark too, and any other for ASC.
void TestGeoidModel::readsFromDisk()
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return path;
    };
    const Result<GeoidModel> isg =
        GeoidModel::readFile(write("JPGEO2024.isg", "\xEF\xBB\xBF" + isgDms()));
    QVERIFY2(isg, qPrintable(isg.message()));
    QCOMPARE(isg->description(), QStringLiteral("TESTGEO2024"));
    QCOMPARE(isg->heightAt(degrees(35, 3, 0), 139.0), std::optional<double>(40.0));
    const Result<GeoidModel> asc = GeoidModel::readFile(write("gsigeo2011_ver2_2.asc", ascText));
    QVERIFY2(asc, qPrintable(asc.message()));
    QCOMPARE(asc->description(), QStringLiteral("gsigeo2011_ver2_2.asc"));
    QCOMPARE(asc->heightAt(degrees(35, 3, 0), 139.0), std::optional<double>(40.0));

    const Result<GeoidModel> absent =
        GeoidModel::readFile(dir.filePath(QStringLiteral("none.isg")));
    QVERIFY(!absent);
    QVERIFY2(absent.message().startsWith(QStringLiteral("ジオイド・モデルを読み込めません: ")),
             qPrintable(absent.message()));
    QVERIFY2(absent.message().contains(QStringLiteral("none.isg")), qPrintable(absent.message()));
}

QTEST_GUILESS_MAIN(TestGeoidModel)
#include "tst_geoidmodel.moc"
