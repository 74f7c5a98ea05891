// The semi-dynamic correction: a small hand-made .par file whose corrections are worked
// by hand (on a node, in a cell's middle, on an edge, in a cell whose corners carry into
// the next 40′ row and the next degree, a missing corner), the round trip 元期 → 今期 →
// 元期, and the files the reader refuses.
#include "geodesy/semidynamic.h"
#include "model/textcodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

double degrees(int d, int m, double s)
{
    return d + m / 60.0 + s / 3600.0;
}

// Two cells. The first, from 35°40′00″ 139°45′00″, lies inside one second-order mesh.
// The second, from 35°57′30″ 139°56′15″, has its northern corners in first-order mesh
// 54xx (36°00′) and its eastern ones in xx40 (140°00′).
const char* const parText = "JGD2011 semi-dynamic test parameters 2025\r\n"
                            "Version 1.0\r\n"
                            "\r\n"
                            "MeshCode dB(sec)  dL(sec) dH(m)\r\n"
                            "53394600  -0.05000   0.01000   0.0000\r\n"
                            "53394605   0.15000   0.02000   0.0000\r\n"
                            "53394650   0.25000   0.03000   0.0000\r\n"
                            "53394655   1.25000   0.04000   0.5000\r\n"
                            "\r\n"
                            "53397755   0.10000  -0.20000   0.0100\r\n"
                            "53407050\t0.20000\t-0.10000\t0.0300\r\n"
                            "54390705   0.30000   0.00000   0.0500\r\n"
                            "54400000   0.60000   0.20000   0.0900\r\n";

SemiDynamicParameters parameters()
{
    const Result<SemiDynamicParameters> read =
        SemiDynamicParameters::read(parText, QStringLiteral("test.par"));
    if (!read)
        qFatal("%s", qPrintable(read.message()));
    return *read;
}

} // namespace

class TestSemiDynamic : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFile();
    void correction_data();
    void correction();
    void addsTheCorrection();
    void roundTrip_data();
    void roundTrip();
    void outsideTheParameters();
    void refusedFiles_data();
    void refusedFiles();
    void readsFromDisk();
};

void TestSemiDynamic::readsTheFile()
{
    const SemiDynamicParameters p = parameters();
    QCOMPARE(p.fileName(), QStringLiteral("test.par"));
    QCOMPARE(p.title(), QStringLiteral("JGD2011 semi-dynamic test parameters 2025"));
    QCOMPARE(p.nodeCount(), 8);

    // A byte order mark, a title in Shift-JIS and the folder of the name are not kept.
    const QByteArray title = *EncodeShiftJis(u"セミ・ダイナミック補正パラメータ 2025年度");
    const QByteArray text = "\xEF\xBB\xBF" + title + "\nMeshCode dB dL dH\n53394600 0 0 0\n";
    const Result<SemiDynamicParameters> shiftJis =
        SemiDynamicParameters::read(text, QStringLiteral("/data/gsi/a.par"));
    QVERIFY2(shiftJis, qPrintable(shiftJis.message()));
    QCOMPARE(shiftJis->title(), QStringLiteral("セミ・ダイナミック補正パラメータ 2025年度"));
    QCOMPARE(shiftJis->fileName(), QStringLiteral("a.par"));
}

void TestSemiDynamic::correction_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<double>("dB");
    QTest::addColumn<double>("dL");
    QTest::addColumn<double>("dH");

    // First cell: 150″ × 225″ from 35°40′ 139°45′.
    QTest::newRow("on the south-west node")
        << degrees(35, 40, 0) << degrees(139, 45, 0) << true << -0.05 << 0.01 << 0.0;
    QTest::newRow("on the north-east node")
        << degrees(35, 42, 30) << degrees(139, 48, 45) << true << 1.25 << 0.04 << 0.5;
    // The mean of the four corners.
    QTest::newRow("middle") << degrees(35, 41, 15) << degrees(139, 46, 52.5) << true << 0.4 << 0.025
                            << 0.125;
    // 30″ = 0.2 of the way north, 135″ = 0.6 east: weights 0.32, 0.48, 0.08, 0.12.
    QTest::newRow("0.2 north, 0.6 east")
        << degrees(35, 40, 30) << degrees(139, 47, 15) << true << 0.226 << 0.02 << 0.06;
    // On the southern edge, halfway: the two southern nodes alone.
    QTest::newRow("on the southern edge")
        << degrees(35, 40, 0) << degrees(139, 46, 52.5) << true << 0.05 << 0.015 << 0.0;

    // Second cell, whose corners carry: 53397755, 53407050, 54390705, 54400000.
    QTest::newRow("carrying cell, middle")
        << degrees(35, 58, 45) << degrees(139, 58, 7.5) << true << 0.3 << -0.025 << 0.045;
    // 37.5″ = a quarter north, halfway east: weights 0.375, 0.375, 0.125, 0.125.
    QTest::newRow("carrying cell, a quarter north")
        << degrees(35, 58, 7.5) << degrees(139, 58, 7.5) << true << 0.225 << -0.0875 << 0.0325;
    // The western edge has no node to its west in the file: not needed.
    QTest::newRow("carrying cell, western edge")
        << degrees(35, 58, 45) << degrees(139, 56, 15) << true << 0.2 << -0.1 << 0.03;
    QTest::newRow("on the node at 36° 140°") << 36.0 << 140.0 << true << 0.6 << 0.2 << 0.09;
    QTest::newRow("on the northern edge, across the degree")
        << 36.0 << degrees(139, 58, 7.5) << true << 0.45 << 0.1 << 0.07;

    // Missing corners: east of 140°, north of 36°, between the two cells.
    QTest::newRow("east of the last node")
        << degrees(35, 58, 45) << degrees(140, 0, 1) << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("north of the last node")
        << degrees(36, 0, 1) << 140.0 << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("a cell without nodes")
        << degrees(35, 50, 0) << degrees(139, 50, 0) << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("outside the meshes") << -1.0 << 139.0 << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("not a number") << qQNaN() << 139.0 << false << 0.0 << 0.0 << 0.0;
}

void TestSemiDynamic::correction()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(bool, inside);
    QFETCH(double, dB);
    QFETCH(double, dL);
    QFETCH(double, dH);
    const std::optional<SemiDynamicShift> shift = parameters().shiftAt(latitude, longitude);
    QCOMPARE(shift.has_value(), inside);
    if (!inside)
        return;
    QVERIFY2(std::abs(shift->dB - dB) < 1e-12, qPrintable(QString::number(shift->dB, 'g', 17)));
    QVERIFY2(std::abs(shift->dL - dL) < 1e-12, qPrintable(QString::number(shift->dL, 'g', 17)));
    QVERIFY2(std::abs(shift->dH - dH) < 1e-12, qPrintable(QString::number(shift->dH, 'g', 17)));
}

void TestSemiDynamic::addsTheCorrection()
{
    const GeodeticCoordinates reference{degrees(35, 58, 45), degrees(139, 58, 7.5), 50.0};
    const Result<GeodeticCoordinates> current =
        ToCurrentEpoch(parameters(), reference, QStringLiteral("K01"));
    QVERIFY2(current, qPrintable(current.message()));
    QVERIFY(std::abs((current->latitude - reference.latitude) * 3600 - 0.3) < 1e-9);
    QVERIFY(std::abs((current->longitude - reference.longitude) * 3600 + 0.025) < 1e-9);
    QVERIFY(std::abs(current->height - 50.045) < 1e-12);
}

void TestSemiDynamic::roundTrip_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    QTest::newRow("first cell") << degrees(35, 40, 30) << degrees(139, 47, 15);
    QTest::newRow("first cell, near its north-east node")
        << degrees(35, 42, 28) << degrees(139, 48, 44.9);
    QTest::newRow("carrying cell") << degrees(35, 58, 7.5) << degrees(139, 58, 7.5);
    QTest::newRow("carrying cell, near the degree") << degrees(35, 59, 59) << degrees(139, 59, 59);
}

// 元期 → 今期 → 元期 comes back within 1e-9″; the 元期 found is carried by its own
// correction to the 今期 given. Taking the correction at 今期 instead of at the 元期
// point would miss by the correction's change over 0.3″, about 1e-3″.
void TestSemiDynamic::roundTrip()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const SemiDynamicParameters p = parameters();
    const GeodeticCoordinates start{latitude, longitude, 100.0};
    const Result<GeodeticCoordinates> current = ToCurrentEpoch(p, start, QStringLiteral("P1"));
    QVERIFY2(current, qPrintable(current.message()));
    const Result<GeodeticCoordinates> back = ToReferenceEpoch(p, *current, QStringLiteral("P1"));
    QVERIFY2(back, qPrintable(back.message()));
    QVERIFY2(std::abs(back->latitude - latitude) * 3600 < 1e-9,
             qPrintable(QString::number((back->latitude - latitude) * 3600, 'g', 3)));
    QVERIFY2(std::abs(back->longitude - longitude) * 3600 < 1e-9,
             qPrintable(QString::number((back->longitude - longitude) * 3600, 'g', 3)));
    QVERIFY(std::abs(back->height - 100.0) < 1e-9);

    const std::optional<SemiDynamicShift> there = p.shiftAt(back->latitude, back->longitude);
    QVERIFY(there);
    QVERIFY(std::abs((back->latitude + there->dB / 3600 - current->latitude) * 3600) < 1e-9);
    QVERIFY(std::abs((back->longitude + there->dL / 3600 - current->longitude) * 3600) < 1e-9);
}

void TestSemiDynamic::outsideTheParameters()
{
    const SemiDynamicParameters p = parameters();
    const GeodeticCoordinates outside{degrees(35, 50, 0), degrees(139, 50, 0), 10.0};
    const QString expected = QStringLiteral("セミ・ダイナミック補正パラメータの範囲外です: 金山");
    const Result<GeodeticCoordinates> current = ToCurrentEpoch(p, outside, QStringLiteral("金山"));
    QVERIFY(!current);
    QCOMPARE(current.message(), expected);
    const Result<GeodeticCoordinates> reference =
        ToReferenceEpoch(p, outside, QStringLiteral("金山"));
    QVERIFY(!reference);
    QCOMPARE(reference.message(), expected);
}

void TestSemiDynamic::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QByteArray head = "title\nMeshCode dB dL dH\n";
    QTest::newRow("empty") << QByteArray() << 1 << "「MeshCode」で始まる見出しの行がありません";
    QTest::newRow("no MeshCode line") << QByteArray("title\nmeshcode dB dL dH\n53394600 0 0 0\n")
                                      << 3 << "「MeshCode」で始まる見出しの行がありません";
    QTest::newRow("no node") << head + "\n  \n" << 4 << "補正パラメータの行が1つもありません";
    QTest::newRow("three fields") << head + "53394600 0.1 0.2\n"
                                  << 3 << "4項目でなく 3 項目あります";
    QTest::newRow("five fields") << head + "53394600 0 0 0\n53394605 0.1 0.2 0.3 0.4\n"
                                 << 4 << "4項目でなく 5 項目あります";
    QTest::newRow("seven digits") << head + "5339460 0 0 0\n"
                                  << 3 << "メッシュコード「5339460」が8桁の数字ではありません";
    QTest::newRow("nine digits") << head + "533946000 0 0 0\n" << 3 << "が8桁の数字ではありません";
    QTest::newRow("a letter in the code") << head + "5339460A 0 0 0\n"
                                          << 3 << "が8桁の数字ではありません";
    QTest::newRow("signed code") << head + "+5339460 0 0 0\n" << 3 << "が8桁の数字ではありません";
    QTest::newRow("second-order digit 8") << head + "53398000 0 0 0\n"
                                          << 3 << "第2次地域区画の桁が 0〜7 ではありません";
    QTest::newRow("not every fifth mesh") << head + "53394611 0 0 0\n"
                                          << 3 << "補正パラメータの格子点";
    QTest::newRow("dB a word") << head + "53394600 abc 0 0\n"
                               << 3 << "dB「abc」が数値ではありません";
    QTest::newRow("dL not a number") << head + "53394600 0 nan 0\n"
                                     << 3 << "dL「nan」が数値ではありません";
    QTest::newRow("dH infinite") << head + "53394600 0 0 1e999\n"
                                 << 3 << "dH「1e999」が数値ではありません";
    QTest::newRow("decimal comma") << head + "53394600 0 0,5 0\n"
                                   << 3 << "dL「0,5」が数値ではありません";
    QTest::newRow("duplicate") << head + "53394600 0 0 0\n53394605 0 0 0\n53394600 1 1 1\n"
                               << 5 << "メッシュコード 53394600 が 3 行目にもあります";
}

void TestSemiDynamic::refusedFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const Result<SemiDynamicParameters> read =
        SemiDynamicParameters::read(text, QStringLiteral("bad.par"));
    QVERIFY(!read);
    const QString prefix =
        QStringLiteral("セミ・ダイナミック補正パラメータを読み込めません: bad.par の %1 行目: ")
            .arg(line);
    QVERIFY2(read.message().startsWith(prefix), qPrintable(read.message()));
    QVERIFY2(read.message().contains(reason), qPrintable(read.message()));
}

void TestSemiDynamic::readsFromDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SemiDyna2025.par"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(parText);
    file.close();
    const Result<SemiDynamicParameters> read = SemiDynamicParameters::readFile(path);
    QVERIFY2(read, qPrintable(read.message()));
    QCOMPARE(read->fileName(), QStringLiteral("SemiDyna2025.par"));
    QCOMPARE(read->nodeCount(), 8);

    const Result<SemiDynamicParameters> absent =
        SemiDynamicParameters::readFile(dir.filePath(QStringLiteral("none.par")));
    QVERIFY(!absent);
    QVERIFY2(absent.message().contains(QStringLiteral("none.par")), qPrintable(absent.message()));
}

QTEST_GUILESS_MAIN(TestSemiDynamic)
#include "tst_semidynamic.moc"
