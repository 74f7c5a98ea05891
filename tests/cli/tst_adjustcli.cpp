// bemsol-cli adjust: the exit codes and refusals (one table), the options that change the
// answer, the .par file taken both ways, and the closures that --known adds to checks.
#include "clirunner.h"
#include "examplesurvey.h"
#include "filebytes.h"

#include "document/document.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QString& survey = examplesurvey::survey;
const QString& known = examplesurvey::knownPoints;

// The third-order mesh code of the node at the south-west corner of a place given in
// whole seconds: 40′ by 1° first, 5′ by 7.5′ second, 30″ by 45″ third.
int meshCode(int latitudeSeconds, int longitudeSeconds)
{
    const int p = latitudeSeconds / 2400;
    const int u = longitudeSeconds / 3600 - 100;
    const int q = (latitudeSeconds - p * 2400) / 300;
    const int v = (longitudeSeconds - (u + 100) * 3600) / 450;
    const int r = (latitudeSeconds - p * 2400 - q * 300) / 30;
    const int w = (longitudeSeconds - (u + 100) * 3600 - v * 450) / 45;
    return p * 1000000 + u * 10000 + q * 1000 + v * 100 + r * 10 + w;
}

// A .par file with the same shift at every node from 39°47′30″ to 40°03′ and 137°45′ to
// 138°07′30″ (nodes lie on whole multiples of 150″ and 225″): the example's points and a
// margin.
QByteArray uniformPar(double dB, double dL, double dH)
{
    QByteArray out = "uniform test parameters\r\nMeshCode dB(sec) dL(sec) dH(m)\r\n";
    for (int lat = 39 * 3600 + 47 * 60 + 30; lat <= 40 * 3600 + 3 * 60; lat += 150)
        for (int lon = 137 * 3600 + 45 * 60; lon <= 138 * 3600 + 450; lon += 225)
            out += QByteArray::number(meshCode(lat, lon)) + ' ' + QByteArray::number(dB) + ' ' +
                   QByteArray::number(dL) + ' ' + QByteArray::number(dH) + "\r\n";
    return out;
}

QJsonObject json(const QStringList& args)
{
    const CliRun run = runCli(args);
    if (run.exitCode != 0)
        qWarning("%s", qPrintable(run.err));
    return QJsonDocument::fromJson(run.out).object();
}

QJsonObject pointNumbered(const QJsonObject& o, const QString& number)
{
    for (const QJsonValue& p : o["points"].toArray())
        if (p["number"].toString() == number)
            return p.toObject();
    return {};
}

} // namespace

class TestAdjustCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void optionsChangeTheAnswer();
    void semiDynamicBothWays();
    void summaryText();
    void closuresInTheChecks();
    void theProjectsOwn();

private:
    QTemporaryDir dir_;
};

void TestAdjustCli::initTestCase()
{
    QVERIFY(dir_.isValid());
    writeFile(dir_.filePath("bad-row.csv"),
              "点番号,緯度,経度,楕円体高\nK1,91°00′00″,139°00′00″,10\n");
    writeFile(dir_.filePath("elsewhere.csv"),
              "点番号,緯度,経度,楕円体高\nK1,35°00′00″,139°00′00″,10\n");
    writeFile(dir_.filePath("not-a.par"), "no header here\n");
    writeFile(dir_.filePath("far.par"), "far away\nMeshCode dB dL dH\n53394600 0 0 0\n");
    writeFile(dir_.filePath("not-a-geoid.asc"), "1 2 3\n");
    writeFile(dir_.filePath("uniform.par"), uniformPar(0.01, 0.02, 0.05));
}

void TestAdjustCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // part of what stderr says; empty: anything
    const QString s = survey;
    const QString k = known;
    QTest::newRow("runs") << QStringList{"adjust", s, "--known", k} << 0 << QString();
    QTest::newRow("runs, json") << QStringList{"adjust", s, "--known", k, "--json"} << 0
                                << QString();
    QTest::newRow("no input") << QStringList{"adjust"} << 2 << "usage";
    QTest::newRow("two inputs") << QStringList{"adjust", s, s, "--known", k} << 2 << "usage";
    QTest::newRow("unknown option")
        << QStringList{"adjust", s, "--known", k, "--fast"} << 2 << "usage";
    QTest::newRow("known without file") << QStringList{"adjust", s, "--known"} << 2 << "usage";
    QTest::newRow("no known points") << QStringList{"adjust", s} << 2 << "--known";
    QTest::newRow("weights") << QStringList{"adjust", s, "--known", k, "--weights", "equal"} << 2
                             << "usage";
    QTest::newRow("zone 0") << QStringList{"adjust", s, "--known", k, "--zone", "0"} << 2
                            << "usage";
    QTest::newRow("zone 20") << QStringList{"adjust", s, "--known", k, "--zone", "20"} << 2
                             << "usage";
    QTest::newRow("zone text") << QStringList{"adjust", s, "--known", k, "--zone", "IX"} << 2
                               << "usage";
    QTest::newRow("class 5") << QStringList{"adjust", s, "--known", k, "--class", "5"} << 2
                             << "usage";
    QTest::newRow("off list") << QStringList{"adjust", s, "--known", k, "--off", "99"} << 2
                              << QString();
    QTest::newRow("input missing")
        << QStringList{"adjust", "DIR/none.xml", "--known", k} << 1 << "none.xml";
    QTest::newRow("known missing")
        << QStringList{"adjust", s, "--known", "DIR/none.csv"} << 1 << "none.csv";
    QTest::newRow("known refused")
        << QStringList{"adjust", s, "--known", "DIR/bad-row.csv"} << 1 << "bad-row.csv";
    QTest::newRow("par refused") << QStringList{"adjust",       s, "--known", k, "--semidynamic",
                                                "DIR/not-a.par"}
                                 << 1 << "not-a.par";
    QTest::newRow("geoid refused")
        << QStringList{"adjust", s, "--known", k, "--geoid", "DIR/not-a-geoid.asc"} << 1
        << "not-a-geoid.asc";
    QTest::newRow("outside the par")
        << QStringList{"adjust", s, "--known", k, "--semidynamic", "DIR/far.par"} << 1
        << "TR37305293";
    QTest::newRow("none in the network") << QStringList{"adjust", s, "--known", "DIR/elsewhere.csv"}
                                         << 1 << QStringLiteral("網に含まれる既知点");
    QTest::newRow("fix a new point") << QStringList{"adjust", s, "--known", k, "--fix", "1001"} << 1
                                     << QStringLiteral("既知点にありません");
    // A network that fails its tolerances still ran.
    QTest::newRow("fails, runs") << QStringList{"adjust", s,       "--known",
                                                k,        "--off", "1,2,3,4,5,6,7,8,9,10,11,12,13"}
                                 << 0 << QString();
}

void TestAdjustCli::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const CliRun run = runCli(withPlaces(args, dir_.path(), {}));
    QVERIFY2(run.exitCode == exitCode,
             qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err)));
    if (!message.isEmpty())
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    if (exitCode != 0)
        QVERIFY(run.out.isEmpty());
    else
        QVERIFY(!run.out.isEmpty());
}

// Each option reaches the adjustment: the weights, the zone, the baselines left out, the
// hypothesis network.
void TestAdjustCli::optionsChangeTheAnswer()
{
    const QJsonObject plain = json({"adjust", survey, "--known", known, "--json"});
    QCOMPARE(plain["weights"].toString(), QString("covariance"));
    QCOMPARE(plain["zone"].toInt(), 10); // the example lies in Niigata: zone X
    QCOMPARE(plain["baselines"].toArray().size(), 15);
    QCOMPARE(plain["fixed"].toArray(), QJsonArray({"TR37305293", "TR46925421"}));
    QVERIFY(plain["hypothesis"].isNull());

    const QJsonObject fixed =
        json({"adjust", survey, "--known", known, "--json", "--weights", "fixed"});
    QCOMPARE(fixed["weights"].toString(), QString("fixed"));
    QVERIFY(fixed["summary"]["vPv"].toDouble() != plain["summary"]["vPv"].toDouble());

    const QJsonObject zone = json({"adjust", survey, "--known", known, "--json", "--zone", "8"});
    QCOMPARE(zone["zone"].toInt(), 8);
    QVERIFY(std::abs(pointNumbered(zone, "1001")["y"].toDouble() -
                     pointNumbered(plain, "1001")["y"].toDouble()) > 1000);

    const QJsonObject off = json({"adjust", survey, "--known", known, "--json", "--off", "4,7"});
    QCOMPARE(off["baselines"].toArray().size(), 13);
    QCOMPARE(off["summary"]["observations"].toInt(), 39);

    const QJsonObject hypothesis =
        json({"adjust", survey, "--known", known, "--json", "--fix", "TR46925421"});
    QCOMPARE(hypothesis["fixed"].toArray(), QJsonArray({"TR46925421"}));
    QCOMPARE(hypothesis["hypothesis"]["fixed"].toString(), QString("TR46925421"));
    const QJsonArray differences = hypothesis["hypothesis"]["differences"].toArray();
    QCOMPARE(differences.size(), 1);
    QCOMPARE(differences[0]["number"].toString(), QString("TR37305293"));
    // The straight line between the two given positions, which the plain run holds.
    const QJsonObject a = pointNumbered(plain, "TR37305293");
    const QJsonObject b = pointNumbered(plain, "TR46925421");
    const double distance =
        std::hypot(a["X"].toDouble() - b["X"].toDouble(), a["Y"].toDouble() - b["Y"].toDouble(),
                   a["Z"].toDouble() - b["Z"].toDouble());
    QVERIFY(std::abs(differences[0]["distance"].toDouble() - distance) < 1e-6);
}

// A correction the same everywhere moves the known points to 今期 and the new points back
// by as much: their 元期 is what it is without the file, their 今期 X, Y, Z moved. (Not
// to the nanometre: the same shift in latitude and longitude is not quite the same
// vector at two points 9 km apart, and the network takes up the difference, 1 mm.)
void TestAdjustCli::semiDynamicBothWays()
{
    const QJsonObject plain = json({"adjust", survey, "--known", known, "--json"});
    const QJsonObject corrected = json({"adjust", survey, "--known", known, "--json",
                                        "--semidynamic", dir_.filePath("uniform.par")});
    QVERIFY(!corrected.isEmpty());
    for (const char* number : {"1001", "1004", "1006"}) {
        const QJsonObject a = pointNumbered(plain, number);
        const QJsonObject b = pointNumbered(corrected, number);
        QVERIFY(std::abs(a["latitude"].toDouble() - b["latitude"].toDouble()) * 3600 < 1e-4);
        QVERIFY(std::abs(a["longitude"].toDouble() - b["longitude"].toDouble()) * 3600 < 1e-4);
        QVERIFY(std::abs(a["height"].toDouble() - b["height"].toDouble()) < 2e-3);
        const double moved =
            std::hypot(a["X"].toDouble() - b["X"].toDouble(), a["Y"].toDouble() - b["Y"].toDouble(),
                       a["Z"].toDouble() - b["Z"].toDouble());
        // 0.01″ north, 0.02″ east, 5 cm up: some 0.6 m in all.
        QVERIFY2(moved > 0.4 && moved < 0.8, qPrintable(QString::number(moved)));
    }
    // A known point's 元期 is its published one.
    QCOMPARE(pointNumbered(corrected, "TR37305293")["latitude"].toDouble(),
             pointNumbered(plain, "TR37305293")["latitude"].toDouble());
}

void TestAdjustCli::summaryText()
{
    const CliRun run =
        runCli({"adjust", survey, "--known", known, "--class", "2", "--fix", "TR37305293"});
    QCOMPARE(run.exitCode, 0);
    const QString text = QString::fromUtf8(run.out);
    for (const QString& words :
         {QStringLiteral("三次元網平均計算  sample-survey.xml  2級"),
          QStringLiteral("仮定三次元網平均 (固定点 TR37305293)"), QStringLiteral("自由度 24"),
          QStringLiteral("仮定網の既知点との差"), QStringLiteral("判定 ")})
        QVERIFY2(text.contains(words), qPrintable(words));
}

// checks --known: the closures after the conditions; none without it; a refused file.
void TestAdjustCli::closuresInTheChecks()
{
    const CliRun with = runCli({"checks", survey, "--known", known, "--json"});
    QCOMPARE(with.exitCode, 0);
    QVERIFY(with.out.indexOf("\"conditions\"") < with.out.indexOf("\"closures\""));
    const QJsonArray closures = QJsonDocument::fromJson(with.out).object()["closures"].toArray();
    QCOMPARE(closures.size(), 1);
    QCOMPARE(closures[0]["from"].toString(), QString("TR37305293"));
    QCOMPARE(closures[0]["to"].toString(), QString("TR46925421"));
    QCOMPARE(closures[0]["sides"].toInt(), closures[0]["path"].toArray().size());

    const CliRun table = runCli({"checks", survey, "--known", known});
    QCOMPARE(table.exitCode, 0);
    QVERIFY(QString::fromUtf8(table.out).contains(QStringLiteral("既知点間の閉合差 1 組 (不合格 0)")));

    const CliRun without = runCli({"checks", survey, "--json"});
    QCOMPARE(without.exitCode, 0);
    QVERIFY(!without.out.contains("\"closures\""));

    const CliRun refused = runCli({"checks", survey, "--known", dir_.filePath("bad-row.csv")});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(refused.err.contains("bad-row.csv"));
}

// A project file's own known points, switches and settings stand where the line says
// nothing; a geoid file it keeps that has gone is named and left out, and the work goes on.
void TestAdjustCli::theProjectsOwn()
{
    Document doc;
    QVERIFY(doc.importExchangeFile(survey));
    QVERIFY(examplesurvey::addKnownPoints(doc));
    doc.toggleSwitches({4});
    SurveySettings s = doc.surveySettings();
    s.adjustment.weights = AdjustmentWeights::Fixed;
    s.files.geoidPath = dir_.filePath("moved/geoid.asc");
    doc.setSurveySettings(s, QStringLiteral("weights"));
    const QString project = dir_.filePath("survey.dat");
    QVERIFY(doc.writeProjectFiles(project));

    const CliRun run = runCli({"adjust", project, "--json"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.contains("geoid.asc"), qPrintable(run.err));
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(o["weights"].toString(), QString("fixed"));
    QCOMPARE(o["baselines"].toArray().size(), 14);
    QCOMPARE(o["fixed"].toArray().size(), 2);
    // The line's word over the project's.
    const QJsonObject line =
        json({"adjust", project, "--json", "--weights", "covariance", "--off", ""});
    QCOMPARE(line["weights"].toString(), QString("covariance"));
    QCOMPARE(line["baselines"].toArray().size(), 15);

    const CliRun checks = runCli({"checks", project, "--json"});
    QCOMPARE(checks.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(checks.out).object()["closures"].toArray().size(), 1);
}

QTEST_GUILESS_MAIN(TestAdjustCli)
#include "tst_adjustcli.moc"
