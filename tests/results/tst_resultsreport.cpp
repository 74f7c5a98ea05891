// The results report read back by Dravel: a network adjusted, its report written, and
// dravel-cli's numeric data file compared with the adjustment's own numbers (B and L
// packed and cut to four decimals of seconds, x, y, elevation, geoid height), over a
// coordinate list of more than one page; the pages' encoding; points without a geoid
// model named; a folder holding other files left alone.
#include "adjustmentfixture.h"

#include "adjustment/runadjustment.h"
#include "geodesy/geodesymodels.h"
#include "model/textcodec.h"
#include "results/resultsreport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// New points "1" to "55" on a grid between three known points, each tied to its western
// and southern neighbour and to a known point, the vectors off by a few millimetres.
constexpr int gridColumns = 11;
constexpr int newPoints = 55;

double geoidAt(double latitude, double longitude)
{
    return 38.5 + 0.8 * (latitude - 35.6) - 0.6 * (longitude - 139.7);
}

struct Network
{
    AdjustmentNetwork net{35.6789, 139.7654, 30.0}; // nowhere round
    KnownPointPositions known;
};

Network network()
{
    Network n;
    n.net.place(QStringLiteral("K1"), -500, -500, 10);
    n.net.place(QStringLiteral("K2"), -500, 6000, 25);
    n.net.place(QStringLiteral("K3"), 3000, 2500, 40);
    for (int i = 0; i < newPoints; ++i)
        n.net.place(QString::number(i + 1), (i / gridColumns) * 600.0, (i % gridColumns) * 550.0,
                    5.0 + (i * 7) % 30);
    const Eigen::Matrix3d sigma = AdjustmentNetwork::isotropic(0.004);
    const auto error = [](int k) {
        return Eigen::Vector3d(0.003 * std::sin(k * 1.7), 0.003 * std::cos(k * 2.3), 0.005 * std::sin(k * 0.9));
    };
    int k = 0;
    for (int i = 0; i < newPoints; ++i) {
        const QString p = QString::number(i + 1);
        if (i % gridColumns > 0)
            n.net.baseline(QString::number(i), p, sigma, error(++k));
        if (i >= gridColumns)
            n.net.baseline(QString::number(i + 1 - gridColumns), p, sigma, error(++k));
        const char* anchor = i % 3 == 0 ? "K1" : i % 3 == 1 ? "K2" : "K3";
        n.net.baseline(QString::fromLatin1(anchor), p, sigma, error(++k));
    }
    for (const char* name : {"K1", "K2", "K3"}) {
        KnownPointPosition p = n.net.known(QString::fromLatin1(name));
        p.geoidHeight = geoidAt(p.given.latitude, p.given.longitude);
        p.elevation = *p.ellipsoidalHeight - *p.geoidHeight;
        n.known << p;
    }
    return n;
}

GeodesyModels geoidModel()
{
    GeodesyModels models;
    models.geoidAt = [](double latitude, double longitude) -> std::optional<double> {
        return geoidAt(latitude, longitude);
    };
    models.geoidModel = QStringLiteral("test-geoid");
    return models;
}

// The packed DDD.MMSSssss of Dravel's file from decimal degrees: the seconds rounded to
// five decimals as the report prints them, the fifth then cut.
QString packed(double degrees)
{
    const qint64 units = std::llround(degrees * 3600.0 * 100000.0);
    return QStringLiteral("%1.%2%3%4")
        .arg(units / 360000000)
        .arg(units / 6000000 % 60, 2, 10, QChar(u'0'))
        .arg(units / 100000 % 60, 2, 10, QChar(u'0'))
        .arg(units % 100000 / 10, 4, 10, QChar(u'0'));
}

struct DravelRun
{
    int exitCode = -1;
    QString err;
    QStringList records; // the file's lines
};

DravelRun runDravel(const QString& report, const QString& out, int zone)
{
    QProcess p;
    p.start(QStringLiteral(BIN_DIR "/dravel-cli"),
            {report, out, QStringLiteral("--zone"), QString::number(zone)});
    if (!p.waitForFinished(60000))
        qFatal("dravel-cli did not finish");
    DravelRun run{p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()), {}};
    QFile f(out);
    if (f.open(QIODevice::ReadOnly))
        run.records = DecodeShiftJis(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return run;
}

// A three-decimal metre text that lies within half a millimetre of `value`.
bool sameMetres(const QString& text, double value)
{
    const qsizetype point = text.indexOf(u'.');
    bool ok = false;
    const double read = text.toDouble(&ok);
    return ok && point >= 0 && text.size() - point - 1 == 3 && std::abs(read - value) <= 0.0005 + 1e-9;
}

DocumentSource sourceOf(const ProjectModel& model, const AdjustmentResult& result)
{
    DocumentSource s;
    s.model = &model;
    s.adjustment = &result;
    s.settings.work.workName = QStringLiteral("試験 <1> & 2");
    s.computed = QDate(2026, 12, 13);
    return s;
}

} // namespace

class TestResultsReport : public QObject
{
    Q_OBJECT

private slots:
    void dravelReadsTheAdjustedPoints_data();
    void dravelReadsTheAdjustedPoints();
    void pagesAreShiftJisWithCrLf();
    void pointsWithoutGeoidAreNamed();
    void refusesAFolderOfOtherFiles();
};

void TestResultsReport::dravelReadsTheAdjustedPoints_data()
{
    QTest::addColumn<QString>("fixedPoint");
    QTest::addColumn<int>("points"); // in the report
    QTest::newRow("実用網平均: the new points") << QString() << newPoints;
    QTest::newRow("仮定三次元網平均: the other known points too") << QStringLiteral("K1") << newPoints + 2;
}

void TestResultsReport::dravelReadsTheAdjustedPoints()
{
    QFETCH(QString, fixedPoint);
    QFETCH(int, points);
    const Network n = network();
    AdjustmentSettings settings;
    settings.fixedPoint = fixedPoint;
    const Result<AdjustmentResult> r =
        RunAdjustment(n.net.model, {}, n.known, settings, SurveyClass::Second, geoidModel());
    QVERIFY2(r, qPrintable(r.message()));

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("結果"));
    const Outcome written = WriteResultsReport(sourceOf(n.net.model, *r), folder);
    QVERIFY2(written && !written.hasWarning(), qPrintable(written.message));
    QVERIFY(QFile::exists(folder + QStringLiteral("/list002.htm"))); // the list goes on over pages

    const DravelRun run = runDravel(folder + u'/' + resultsReportFrameSet,
                                    dir.filePath(QStringLiteral("out.txt")), r->zone);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QStringList a01;
    for (const QString& line : run.records)
        if (line.startsWith(QStringLiteral("A01,")))
            a01 << line;
    QCOMPARE(a01.size(), points);

    int row = 0;
    for (const AdjustedPoint& p : r->points) {
        if (p.fixed)
            continue;
        const QStringList f = a01[row++].split(u',');
        // A01, number, name, B, L, x, y, zone, elevation, geoid height, and the closing comma.
        QCOMPARE(f.size(), 11);
        QCOMPARE(f[1], p.number.rightJustified(5, u'0'));
        QCOMPARE(f[2], p.name);
        QCOMPARE(f[3], packed(p.reference.latitude));
        QCOMPARE(f[4], packed(p.reference.longitude));
        QVERIFY2(sameMetres(f[5], p.x), qPrintable(f[5]));
        QVERIFY2(sameMetres(f[6], p.y), qPrintable(f[6]));
        QCOMPARE(f[7], QString::number(r->zone));
        QVERIFY2(sameMetres(f[8], *p.elevation), qPrintable(f[8]));
        QVERIFY2(sameMetres(f[9], *p.geoidHeight), qPrintable(f[9]));
    }
}

void TestResultsReport::pagesAreShiftJisWithCrLf()
{
    const Network n = network();
    const Result<AdjustmentResult> r =
        RunAdjustment(n.net.model, {}, n.known, {}, SurveyClass::Second, geoidModel());
    QVERIFY(r);
    QTemporaryDir dir;
    QVERIFY(WriteResultsReport(sourceOf(n.net.model, *r), dir.filePath(QStringLiteral("r"))));
    const QStringList pages = QDir(dir.filePath(QStringLiteral("r"))).entryList(QDir::Files);
    QCOMPARE(pages.size(), 3 + 2 + newPoints); // frame set, index, summary, list, results
    for (const QString& name : pages) {
        QFile f(dir.filePath(QStringLiteral("r/") + name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY2(bytes.endsWith("\r\n"), qPrintable(name));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QVERIFY2(bytes.contains("charset=Shift_JIS"), qPrintable(name));
        // Shift-JIS, not UTF-8: the work name's characters come back only through code page 932.
        if (name == u"summary.htm") {
            QVERIFY(DecodeShiftJis(bytes).contains(QStringLiteral("試験 &lt;1&gt; &amp; 2")));
            QVERIFY(!bytes.contains(QStringLiteral("試験").toUtf8()));
        }
    }
}

void TestResultsReport::pointsWithoutGeoidAreNamed()
{
    const Network n = network();
    KnownPointPositions known = n.known;
    for (KnownPointPosition& k : known)
        k.geoidHeight = k.elevation = std::nullopt;
    const Result<AdjustmentResult> r = RunAdjustment(n.net.model, {}, known, {});
    QVERIFY(r);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("r"));
    const Outcome written = WriteResultsReport(sourceOf(n.net.model, *r), folder);
    QVERIFY(written.hasWarning());
    QVERIFY2(written.warning().contains(QStringLiteral("標高")), qPrintable(written.warning()));
    // Ten of the points are named, the rest counted.
    QStringList adjusted;
    for (const AdjustedPoint& p : r->points)
        if (!p.fixed)
            adjusted << p.number;
    QVERIFY(adjusted.size() > 10);
    QVERIFY2(written.warning().contains(adjusted.first(10).join(QStringLiteral(", ")) +
                                        QStringLiteral(" ほか %1 点").arg(adjusted.size() - 10)),
             qPrintable(written.warning()));
    QVERIFY(!written.warning().contains(QStringLiteral(", ") + adjusted[10] + QStringLiteral(",")));
    // The elevation line of a results page is there, its value empty.
    QFile page(folder + QStringLiteral("/result0001.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QStringList lines = DecodeShiftJis(page.readAll()).split(QStringLiteral("\r\n"));
    const qsizetype label = lines.indexOf(QStringLiteral("<th>標高</th>"));
    QVERIFY(label > 0);
    QCOMPARE(lines[label + 1], QStringLiteral("<td align=\"right\"> m</td>"));
}

void TestResultsReport::refusesAFolderOfOtherFiles()
{
    const Network n = network();
    const Result<AdjustmentResult> r =
        RunAdjustment(n.net.model, {}, n.known, {}, SurveyClass::Second, geoidModel());
    QVERIFY(r);
    QTemporaryDir dir;
    QFile mine(dir.filePath(QStringLiteral("memo.txt")));
    QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("mine") == 4);
    mine.close();
    const Outcome written = WriteResultsReport(sourceOf(n.net.model, *r), dir.path());
    QVERIFY(!written);
    QVERIFY2(written.message.contains(QStringLiteral("memo.txt")), qPrintable(written.message));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("memo.txt")});
    // Nothing to report: no adjustment.
    QVERIFY(!WriteResultsReport(DocumentSource{}, dir.filePath(QStringLiteral("r"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("r"))));
}

QTEST_GUILESS_MAIN(TestResultsReport)
#include "tst_resultsreport.moc"
