// bemsol-cli known, and what the command line takes from a project's companion file:
// the switches (unless --off), the check settings, the companion carried by save.
#include "clirunner.h"
#include "filebytes.h"
#include "reportids.h"

#include "document/document.h"
#include "project/companionfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QString smallSurvey = QStringLiteral(TEST_DATA_DIR "/small-survey.xml");

// This collects the baseline field of each entry in the baselines array. An entry without that
// field adds 0, and output that is not JSON gives an empty list.
QList<int> diagramBaselines(const QByteArray& json)
{
    QList<int> out;
    for (const QJsonValue& b : QJsonDocument::fromJson(json).object().value("baselines").toArray())
        out << b["baseline"].toInt();
    return out;
}

} // namespace

class TestKnownCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsWhatItRead();
    void exitCodes_data();
    void exitCodes();
    void withParametersAndGeoid();
    void projectSwitchesUnlessOff();
    void saveCarriesTheCompanion();

private:
    QTemporaryDir dir_;
    QString project_; // small-survey saved with baseline 2 off, 2級, a geoid file beside it
};

void TestKnownCli::initTestCase()
{
    Document doc;
    QVERIFY(doc.importExchangeFile(smallSurvey));
    // Switch 2 is turned off in the saved project, so later runs see baseline 2 as off unless
    // --off overrides it.
    doc.toggleSwitches({2});
    SurveySettings s = doc.surveySettings();
    s.checks.surveyClass = SurveyClass::Second;
    // Only the path is stored here. saveCarriesTheCompanion checks that it survives a save into
    // another folder unchanged.
    s.files.geoidPath = dir_.filePath("geoid/gsigeo2011.asc");
    doc.setSurveySettings(s, QStringLiteral("surveyClass"));
    doc.setKnownPoints({{"P1", "一", 35.5, 139.5, 45.0, {}, {}}}, QStringLiteral("既知点"));
    project_ = dir_.filePath("survey.dat");
    // writeProjectFiles writes survey.dat and its companion file, which holds these settings and
    // switches.
    QVERIFY(doc.writeProjectFiles(project_));
}

void TestKnownCli::printsWhatItRead()
{
    const QString csv = dir_.filePath("known.csv");
    // The header has seven columns, and empty cells become null. In K02 the doubled quote inside a
    // quoted cell becomes one quote. The minus sign applies to the whole angle, so -35°15′00″
    // becomes -35.25.
    writeFile(csv, "点番号,点名,緯度,経度,楕円体高,標高,ジオイド高\r\n"
                   "K01,一の沢,35°39′29.1234″,139°44′05.5″,45.123,,\r\n"
                   "K02,\"二\"\"の沢\",-35°15′00″,-139°45′00″,,5.611,39.512\r\n"
                   "K03,三,35°30′00″,139°30′00″,,7.5,\r\n"
                   "K04,四,35°30′00″,139°30′00″,46.1,6,\r\n");
    const CliRun r = runCli({"known", csv});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // One line; angles in full; the geoid height only where given (or a model's), the
    // elevation where given or following from both.
    QCOMPARE(r.out,
             QByteArray("{\"points\":["
                        "{\"number\":\"K01\",\"name\":\"一の沢\",\"latitude\":35.658089833333335,"
                        "\"longitude\":139.7348611111111,\"ellipsoidalHeight\":45.123,\"geoidHeight\":null,"
                        "\"elevation\":null},"
                        "{\"number\":\"K02\",\"name\":\"二\\\"の沢\",\"latitude\":-35.25,\"longitude\":-139.75,"
                        "\"ellipsoidalHeight\":45.123,\"geoidHeight\":39.512,\"elevation\":5.611},"
                        "{\"number\":\"K03\",\"name\":\"三\",\"latitude\":35.5,\"longitude\":139.5,"
                        "\"ellipsoidalHeight\":null,\"geoidHeight\":null,\"elevation\":7.5},"
                        "{\"number\":\"K04\",\"name\":\"四\",\"latitude\":35.5,\"longitude\":139.5,"
                        "\"ellipsoidalHeight\":46.1,\"geoidHeight\":null,\"elevation\":6}"
                        "]}\n"));
    // A run that succeeds writes nothing to stderr.
    QVERIFY(r.err.isEmpty());
}

void TestKnownCli::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("said"); // in the message

    QTest::newRow("a bad row") << QStringList{"known", "DIR/bad.csv"} << 1
                               << QStringList{"DIR/bad.csv", "3行目: 緯度が±90°の外です"};
    QTest::newRow("no such file") << QStringList{"known", "DIR/none.csv"} << 1 << QStringList{"DIR/none.csv"};
    QTest::newRow("no file") << QStringList{"known"} << 2 << QStringList{"usage"};
    QTest::newRow("two files") << QStringList{"known", "DIR/bad.csv", "DIR/bad.csv"} << 2 << QStringList{"usage"};
    QTest::newRow("an option not known") << QStringList{"known", "DIR/bad.csv", "--json"} << 2
                                         << QStringList{"usage"};
}

void TestKnownCli::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, said);
    writeFile(dir_.filePath("bad.csv"), "点番号,緯度,経度,標高\r\nK01,35°00′00″,139°00′00″,1\r\n"
                                        "K02,-91°00′00″,139°00′00″,1\r\n");
    const CliRun r = runCli(withPlaces(args, dir_.path(), QString()));
    QCOMPARE(r.exitCode, exitCode);
    // No failing case may print a partial point list.
    QVERIFY(r.out.isEmpty());
    // The expected texts go through withPlaces as well, so a DIR inside them matches the path the
    // program prints.
    for (const QString& s : withPlaces(said, dir_.path(), QString()))
        QVERIFY2(r.err.contains(s), qPrintable(r.err));
}

// A cell of the semi-dynamic parameters (its south-west node at 35°, 139°) whose four
// corners all move 1″ north, 2″ west and 5 cm up, and a geoid grid of 40 m over it: the
// answers follow without interpolating anything.
const QByteArray uniformParameters = "JGD2011 test parameters\r\nVersion 1.0\r\n\r\n"
                                     "MeshCode dB(sec)  dL(sec) dH(m)\r\n"
                                     "52394000   1.00000  -2.00000   0.05000\r\n"
                                     "52394005   1.00000  -2.00000   0.05000\r\n"
                                     "52394050   1.00000  -2.00000   0.05000\r\n"
                                     "52394055   1.00000  -2.00000   0.05000\r\n";
// Every one of the nine grid values is 40, so any point inside the grid has geoid height 40.
const QByteArray uniformGeoid = " 35.00000 139.00000  0.016667  0.025000  3  3  1  ver2.2\n"
                                " 40.0000 40.0000 40.0000\n 40.0000 40.0000 40.0000\n 40.0000 40.0000 40.0000\n";

void TestKnownCli::withParametersAndGeoid()
{
    writeFile(dir_.filePath("test.par"), uniformParameters);
    writeFile(dir_.filePath("test.asc"), uniformGeoid);
    writeFile(dir_.filePath("inside.csv"), "点番号,緯度,経度,楕円体高,標高\r\n"
                                           "K01,35°00′36″,139°00′36″,,5\r\n"
                                           "K02,35°00′36″,139°00′36″,50,\r\n");
    const CliRun r = runCli({"known", dir_.filePath("inside.csv"), "--semidynamic", dir_.filePath("test.par"),
                             "--geoid", dir_.filePath("test.asc")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Both points come out on one line of JSON.
    QCOMPARE(r.out.count('\n'), 1);
    const QJsonArray points = QJsonDocument::fromJson(r.out).object().value("points").toArray();
    QCOMPARE(points.size(), 2);
    const double latitude = 35 + 36 / 3600.0;
    const double longitude = 139 + 36 / 3600.0;
    const struct
    {
        double ellipsoidal;
        double elevation;
    } expected[] = {{45, 5}, {50, 10}};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject p = points[i].toObject();
        QCOMPARE(p["geoidHeight"].toDouble(), 40.0);
        QCOMPARE(p["ellipsoidalHeight"].toDouble(), expected[i].ellipsoidal);
        QCOMPARE(p["elevation"].toDouble(), expected[i].elevation);
        const QJsonObject epoch = p["epoch"].toObject();
        // The shifted position is 35.01 + 1/3600 in latitude, 139.01 − 2/3600 in longitude, and
        // the height plus 0.05. The height gets a looser tolerance because it adds metres rather
        // than fractions of a degree.
        QVERIFY(std::abs(epoch["latitude"].toDouble() - (latitude + 1 / 3600.0)) < 1e-12);
        QVERIFY(std::abs(epoch["longitude"].toDouble() - (longitude - 2 / 3600.0)) < 1e-12);
        QVERIFY(std::abs(epoch["ellipsoidalHeight"].toDouble() - (expected[i].ellipsoidal + 0.05)) < 1e-9);
    }
    // Without the parameters there is no epoch; without the model, K01 has no height.
    const CliRun plain = runCli({"known", dir_.filePath("inside.csv")});
    QVERIFY(!plain.out.contains("epoch"));
    // The file has no name column, so the name prints as an empty string. With no model, K01 keeps
    // its elevation and gets no ellipsoidal height.
    QVERIFY(plain.out.contains("\"number\":\"K01\",\"name\":\"\",\"latitude\":35.01,\"longitude\":139.01,"
                               "\"ellipsoidalHeight\":null,\"geoidHeight\":null,\"elevation\":5}"));

    // A point outside the parameters' nodes is named; so is a file that cannot be read.
    writeFile(dir_.filePath("outside.csv"), "点番号,緯度,経度,楕円体高\r\nK01,35°00′36″,139°00′36″,1\r\n"
                                            "K77,36°00′00″,139°00′00″,1\r\n");
    // K77 at 36° lies outside the cell given by the four nodes, so the whole run fails and prints
    // no points, not even K01.
    const CliRun outside = runCli({"known", dir_.filePath("outside.csv"), "--semidynamic", dir_.filePath("test.par")});
    QCOMPARE(outside.exitCode, 1);
    QVERIFY(outside.out.isEmpty());
    QVERIFY2(outside.err.contains(QStringLiteral("セミ・ダイナミック補正パラメータの範囲外です: K77")), qPrintable(outside.err));
    writeFile(dir_.filePath("bad.par"), "MeshCode dB dL dH\r\n5239400 1 2 3\r\n");
    const CliRun badPar = runCli({"known", dir_.filePath("inside.csv"), "--semidynamic", dir_.filePath("bad.par")});
    QCOMPARE(badPar.exitCode, 1);
    QVERIFY2(badPar.err.contains("bad.par"), qPrintable(badPar.err));
    writeFile(dir_.filePath("bad.asc"), "35 139 x\n");
    const CliRun badGeoid = runCli({"known", dir_.filePath("inside.csv"), "--geoid", dir_.filePath("bad.asc")});
    QCOMPARE(badGeoid.exitCode, 1);
    QVERIFY2(badGeoid.err.contains("bad.asc"), qPrintable(badGeoid.err));
    // --geoid with no file after it is a usage error, not a read error.
    QCOMPARE(runCli({"known", dir_.filePath("inside.csv"), "--geoid"}).exitCode, 2);
}

void TestKnownCli::projectSwitchesUnlessOff()
{
    // small-survey: baseline 3 matched no set-up, so only 1 and 2 are drawn and checked.
    const QString pdf = dir_.filePath("out.pdf");
    const QString db = dir_.filePath("out.db");
    CliRun r = runCli({"record", project_, pdf, "--db", db});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The project keeps baseline 2 switched off, so the database holds only 1 and 3.
    QCOMPARE(reportBaselineIds(db), (QList<int>{1, 3}));
    // An empty --off list replaces the project's switches, so every baseline is drawn.
    QCOMPARE(runCli({"record", project_, pdf, "--db", db, "--off", ""}).exitCode, 0);
    QCOMPARE(reportBaselineIds(db), (QList<int>{1, 2, 3}));

    r = runCli({"diagram", project_, pdf, "--json"});
    // Baseline 2 is off and baseline 3 has no set-up, which leaves only 1.
    QCOMPARE(diagramBaselines(r.out), QList<int>{1});
    r = runCli({"diagram", project_, pdf, "--json", "--off", "1"});
    // --off 1 replaces the project's switches, so baseline 2 comes back on and 1 goes off.
    QCOMPARE(diagramBaselines(r.out), QList<int>{2});
    // The exchange file has no switches of its own.
    r = runCli({"diagram", smallSurvey, pdf, "--json"});
    QCOMPARE(diagramBaselines(r.out), (QList<int>{1, 2}));

    // The checks take the project's class too, unless the line names one.
    r = runCli({"checks", project_});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The project's class is used, and the count printed by that label follows the project's one
    // switched-off baseline.
    QVERIFY2(r.out.contains("2級") && r.out.contains("出力しない 1"), r.out.constData());
    r = runCli({"checks", project_, "--class", "3", "--off", ""});
    // --class replaces the project's class, and an empty --off list turns the count to 0.
    QVERIFY2(r.out.contains("3級") && r.out.contains("出力しない 0"), r.out.constData());
}

void TestKnownCli::saveCarriesTheCompanion()
{
    QVERIFY(QDir(dir_.path()).mkpath("copy"));
    const QString copy = dir_.filePath("copy/survey-2.dat");
    // The copy goes into a different folder, so the companion has to be carried with the file, not
    // just left beside the original.
    const CliRun r = runCli({"save", project_, copy});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const CompanionRead original = LoadCompanionFile(project_, 3);
    const CompanionRead carried = LoadCompanionFile(copy, 3);
    QVERIFY(original.warning.isEmpty() && carried.warning.isEmpty());
    QCOMPARE(carried.companion, original.companion);
    // The geoid path stays as it was, pointing into the original folder rather than the copy's.
    QCOMPARE(carried.companion.settings.files.geoidPath, dir_.filePath("geoid/gsigeo2011.asc"));

    // An exchange file saved gets a companion of defaults.
    const QString fresh = dir_.filePath("copy/fresh.dat");
    QCOMPARE(runCli({"save", smallSurvey, fresh}).exitCode, 0);
    QCOMPARE(LoadCompanionFile(fresh, 3).companion, ProjectCompanion{});
    // The companion is written next to the project as its name plus .bemsol, even when it holds
    // only defaults.
    QVERIFY(QFile::exists(fresh + ".bemsol"));
}

QTEST_GUILESS_MAIN(TestKnownCli)
#include "tst_knowncli.moc"
