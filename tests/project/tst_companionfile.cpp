// The companion file beside a project file: what it keeps, how it reads back, what a
// damaged one gives, and that a failed write leaves the one on disk whole.
#include "filebytes.h"
#include "project/companionfile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

namespace {

// Every setting away from its default, so that one not kept shows.
SurveySettings changedSettings(const QString& projectDir)
{
    SurveySettings s;
    CheckSettings& c = s.checks;
    c.surveyClass = SurveyClass::Third;
    c.method = ObservationMethod::ShortStatic;
    c.loopLimitNE = 0.021;
    c.loopLimitU = 0.031;
    c.maxLoopSides = 7;
    c.repeatLimitNE = 0.022;
    c.repeatLimitU = 0.032;
    c.closureBaseNE = 0.061;
    c.closurePerSideNE = 0.021;
    c.closureBaseU = 0.151;
    c.closurePerSideU = 0.031;
    c.longBaseline = 9000;
    c.staticLongMinutes = 121;
    c.staticLongSatellites = 6;
    c.staticMinutes = 61;
    c.staticSatellites = 5;
    c.staticMaxInterval = 15;
    c.shortStaticMinutes = 21;
    c.shortStaticSatellites = 6;
    c.shortStaticMaxInterval = 5;
    AdjustmentSettings& a = s.adjustment;
    a.weights = AdjustmentWeights::Fixed;
    a.fixedPoint = QStringLiteral("K02");
    a.zone = 9;
    a.fixedSigmaN = 0.005;
    a.fixedSigmaE = 0.006;
    a.fixedSigmaU = 0.008;
    a.slopeResidualLimit = 0.07;
    a.horizontalSigmaLimit = 0.09;
    a.heightSigmaLimit = 0.19;
    s.files.semiDynamicPath = projectDir + QStringLiteral("/par/SemiDyna2025.par");
    s.files.geoidPath = QStringLiteral("/opt/gsi/gsigeo2011_ver2_2.asc");
    s.work = {QStringLiteral("令和7年度 基準点測量"), QStringLiteral("北沢地区"), QStringLiteral("北沢市"),
              QStringLiteral("(株)測量"), QStringLiteral("2025/04/01-2025/06/30"), QStringLiteral("山田 太郎")};
    return s;
}

ProjectCompanion fullCompanion(const QString& projectDir)
{
    ProjectCompanion c;
    c.switchedOff = {2, 5};
    c.knownPoints = {
        {QStringLiteral("K01"), QStringLiteral("松ノ沢"), 35.658123456789012, 139.74512345678901, 45.123, {}, {}},
        {QStringLiteral("K02"), QStringLiteral("\"引用\"\n二行"), -33.5, -70.25, {}, 5.611, 39.512},
        // A row the window has only begun.
        {QString(), QString(), 0, 0, {}, {}, {}},
    };
    c.settings = changedSettings(projectDir);
    return c;
}

} // namespace

class TestCompanionFile : public QObject
{
    Q_OBJECT

private slots:
    void nameBesideTheProject();
    void keepsEverything();
    void pathsFollowTheProjectFolder();
    void damaged_data();
    void damaged();
    void absentMeansDefaults();
    void failedWriteLeavesTheOldOneWhole();
};

void TestCompanionFile::nameBesideTheProject()
{
    QCOMPARE(CompanionFilePath(QStringLiteral("/data/survey.dat")), QStringLiteral("/data/survey.dat.bemsol"));
}

void TestCompanionFile::keepsEverything()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("survey.dat");
    const ProjectCompanion written = fullCompanion(dir.path());
    QVERIFY(written.settings != SurveySettings{});
    QVERIFY(SaveCompanionFile(written, 6, project));

    const QByteArray bytes = readFile(project + ".bemsol");
    const QJsonObject json = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(json.value("format").toString(), QStringLiteral("bemsol-project-companion"));
    QCOMPARE(json.value("version").toInt(), 1);
    QCOMPARE(json.value("baselineCount").toInt(), 6);

    const CompanionRead read = LoadCompanionFile(project, 6);
    QVERIFY2(read.warning.isEmpty(), qPrintable(read.warning));
    QCOMPARE(read.companion.switchedOff, written.switchedOff);
    QCOMPARE(read.companion.knownPoints, written.knownPoints); // doubles to the last bit
    QCOMPARE(read.companion.settings, written.settings);
}

void TestCompanionFile::pathsFollowTheProjectFolder()
{
    // A survey's folder moved whole keeps its files; a file outside keeps its path.
    QTemporaryDir dir;
    const QString project = dir.filePath("work/survey.dat");
    QVERIFY(QDir().mkpath(dir.filePath("work")));
    ProjectCompanion c;
    c.settings.files.semiDynamicPath = dir.filePath("work/par/2025.par");
    c.settings.files.geoidPath = dir.filePath("geoid.isg");
    const QJsonObject files =
        QJsonDocument::fromJson(EncodeCompanion(c, 1, project)).object().value("files").toObject();
    QCOMPARE(files.value("semiDynamic").toString(), QStringLiteral("par/2025.par"));
    QCOMPARE(files.value("geoid").toString(), dir.filePath("geoid.isg"));

    const QString moved = QStringLiteral("/elsewhere/work/survey.dat");
    const CompanionRead read = DecodeCompanion(EncodeCompanion(c, 1, project), 1, moved);
    QCOMPARE(read.companion.settings.files.semiDynamicPath, QStringLiteral("/elsewhere/work/par/2025.par"));
    QCOMPARE(read.companion.settings.files.geoidPath, dir.filePath("geoid.isg"));
}

void TestCompanionFile::damaged_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("switchesKept");
    QTest::addColumn<bool>("pointsKept");
    QTest::addColumn<double>("loopLimitU"); // kept unless its section is unreadable
    QTest::addColumn<QString>("warning");   // a part of the warning; empty: none

    const QByteArray points = R"("knownPoints":[{"number":"K01","latitude":35,"longitude":139,"elevation":5}])";
    const QByteArray head = R"({"format":"bemsol-project-companion","version":1,"baselineCount":10,)";
    const QByteArray off = R"("switchedOff":[3,4],)";
    const QByteArray checks = R"(,"checks":{"loopLimitU":0.05})";
    const double d = CheckSettings{}.loopLimitU;

    QTest::newRow("whole") << head + off + points + checks + '}' << true << true << 0.05 << "";
    QTest::newRow("an older file without sections") << head + off + points + '}' << true << true << d << "";
    QTest::newRow("no JSON") << QByteArray("{\"format\":") << false << false << d << "JSONとして読めません";
    QTest::newRow("not an object") << QByteArray("[1,2]") << false << false << d << "JSONの項目の組ではありません";
    QTest::newRow("another format") << QByteArray(R"({"format":"other","version":1})") << false << false << d
                                    << "Bemsolの付属ファイルではありません";
    QTest::newRow("a newer version")
        << QByteArray(R"({"format":"bemsol-project-companion","version":2})") << false << false << d << "読めない版です: 2";
    QTest::newRow("a baseline the project does not have")
        << head + R"("switchedOff":[3,11],)" + points + checks + '}' << false << true << 0.05
        << "switchedOff: このプロジェクトにない基線です: 11";
    QTest::newRow("a baseline number that is no whole number")
        << head + R"("switchedOff":[2.5],)" + points + checks + '}' << false << true << 0.05 << "switchedOff";
    QTest::newRow("written for another state of the project")
        << QByteArray(R"({"format":"bemsol-project-companion","version":1,"baselineCount":12,)") + off + points + checks + '}'
        << false << true << 0.05 << "基線の数が付属ファイルを書いた時と違います (12 → 10)";
    QTest::newRow("a latitude that is text")
        << head + off + R"("knownPoints":[{"number":"K01","latitude":"35","longitude":139}])" + checks + '}'
        << true << false << 0.05 << "knownPoints: 1番目の点が読めません";
    QTest::newRow("a latitude beyond 90°")
        << head + off + R"("knownPoints":[{"number":"K01","latitude":95,"longitude":139}])" + checks + '}'
        << true << false << 0.05 << "knownPoints";
    QTest::newRow("a point twice")
        << head + off +
               R"("knownPoints":[{"number":"K01","latitude":1,"longitude":1},{"number":"K01","latitude":2,"longitude":2}])" +
               checks + '}'
        << true << false << 0.05 << "点番号が重複しています: K01";
    QTest::newRow("a setting of the wrong kind")
        << head + off + points + R"(,"checks":{"loopLimitU":"0.05","loopLimitNE":0.03})" + '}' << true << true << d
        << "checks.loopLimitU: 数値ではありません";
    QTest::newRow("a class that does not exist")
        << head + off + points + R"(,"checks":{"loopLimitU":0.05,"surveyClass":7})" + '}' << true << true << 0.05
        << "checks.surveyClass: 1から4までの整数ではありません";
    QTest::newRow("a method not known")
        << head + off + points + R"(,"checks":{"loopLimitU":0.05,"method":"fast"})" + '}' << true << true << 0.05
        << "checks.method: 知らない値です";
    QTest::newRow("a section that is no object")
        << head + off + points + R"(,"checks":5,"work":{"workName":3})" + '}' << true << true << d
        << "checks: 項目の組ではありません\nwork.workName: 文字列ではありません";
}

void TestCompanionFile::damaged()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, switchesKept);
    QFETCH(bool, pointsKept);
    QFETCH(double, loopLimitU);
    QFETCH(QString, warning);

    const CompanionRead read = DecodeCompanion(json, 10, QStringLiteral("/data/survey.dat"));
    QCOMPARE(read.companion.switchedOff, (switchesKept ? QSet<int>{3, 4} : QSet<int>{}));
    QCOMPARE(read.companion.knownPoints.size(), pointsKept ? 1 : 0);
    QCOMPARE(read.companion.settings.checks.loopLimitU, loopLimitU);
    QCOMPARE(read.warning.isEmpty(), warning.isEmpty());
    QVERIFY2(read.warning.contains(warning), qPrintable(read.warning));
    if (!warning.isEmpty())
        QVERIFY(read.warning.contains(QStringLiteral("/data/survey.dat.bemsol")));
    // What was read of a point is all of it.
    if (pointsKept)
        QCOMPARE(read.companion.knownPoints.first(),
                 (KnownPoint{"K01", "", 35, 139, std::nullopt, 5.0, std::nullopt}));
}

void TestCompanionFile::absentMeansDefaults()
{
    QTemporaryDir dir;
    const CompanionRead read = LoadCompanionFile(dir.filePath("survey.dat"), 3);
    QVERIFY(read.warning.isEmpty());
    QCOMPARE(read.companion, ProjectCompanion{});
}

// A write that fails part way, as on a full disk: the file size limit stops the writing
// child, and the companion already there must be the old one, whole, with no scrap of
// the new one beside it.
void TestCompanionFile::failedWriteLeavesTheOldOneWhole()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("survey.dat");
    ProjectCompanion small;
    small.switchedOff = {1};
    QVERIFY(SaveCompanionFile(small, 3, project));
    const QByteArray before = readFile(project + ".bemsol");

    ProjectCompanion large = fullCompanion(dir.path());
    for (int i = 0; i < 2000; ++i)
        large.knownPoints.append({QStringLiteral("P%1").arg(i), QStringLiteral("点"), 35, 139, 1.0, {}, {}});
    const qint64 limit = before.size() + 4096;
    QVERIFY(EncodeCompanion(large, 3, project).size() > limit);

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending the child
        const rlimit fileSize{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        _exit(SaveCompanionFile(large, 3, project) ? 0 : 3);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 3);
    QCOMPARE(readFile(project + ".bemsol"), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"survey.dat.bemsol"});
}

QTEST_GUILESS_MAIN(TestCompanionFile)
#include "tst_companionfile.moc"
