// bemsol-cli fieldbook and record: the switches from --off, the database left for
// inspection with --db, and the refusals.
#include "clirunner.h"
#include "reportids.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString sample = QStringLiteral(TEST_DATA_DIR "/small-survey.xml");

// pdftotext writes the text to stdout with a form feed after each page, so the count of form feeds
// is the page count. The function returns -1 if the tool fails or runs for more than 60 seconds.
int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const QByteArray text = p.readAllStandardOutput();
    return int(text.count('\f'));
}

} // namespace

class TestReportCli : public QObject
{
    Q_OBJECT

private slots:
    void fieldBookPages_data();
    void fieldBookPages();
    void recordLeavesDatabase();
    void refused_data();
    void refused();
};

void TestReportCli::fieldBookPages_data()
{
    QTest::addColumn<QStringList>("options");
    // The database is read back as one BaseLineID per station row, in order. 0 stands for an end
    // that no occupation matched.
    QTest::addColumn<QList<int>>("stations"); // BaseLineID of the station rows

    // small-survey.xml: baseline 1 P1-P2 (occupations 1, 2) and baseline 2 P1-P3 (4, a copy
    // of 1, and 3) in session 1; baseline 3 in session 2 matched no occupation (0, 0).
    QTest::newRow("all") << QStringList{} << QList<int>{1, 2, 4, 3, 0, 0};
    // P1 once in session 1; the two unmatched ends are one (empty) point in session 2.
    QTest::newRow("by session") << QStringList{"--by-session"} << QList<int>{1, 2, 3, 0};
    QTest::newRow("baseline 1 off") << QStringList{"--off", "1"} << QList<int>{4, 3, 0, 0};
    // The order of the list does not matter. With every baseline off the book has no rows.
    QTest::newRow("every switch off") << QStringList{"--off", "3,1,2"} << QList<int>{};
    // An empty list switches nothing off, so the result is the same as the all row.
    QTest::newRow("empty list") << QStringList{"--off", ""} << QList<int>{1, 2, 4, 3, 0, 0};
}

void TestReportCli::fieldBookPages()
{
    QFETCH(QStringList, options);
    QFETCH(QList<int>, stations);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("fb.pdf");
    const QString db = dir.filePath("fb.db");
    const CliRun r = runCli(QStringList{"fieldbook", sample, pdf, "--db", db} + options);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(reportBaselineIds(db), stations);
    // There is one page per station row, but at least one. So the row with every switch off still
    // expects a page, as qMax(1, 0) = 1.
    QCOMPARE(pdfPages(pdf), qMax<int>(1, int(stations.size())));
}

void TestReportCli::recordLeavesDatabase()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("rec.pdf");
    // The sub folder is never made, so this path works only if the run resolves it as text to
    // rec.db in the temporary folder.
    const QString db = dir.filePath("sub/../rec.db");
    const CliRun r = runCli({"record", sample, pdf, "--off", "2", "--db", db});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(reportBaselineIds(db), (QList<int>{1, 3}));
    // The record has one page per baseline that is on: two here with baseline 2 off, and three
    // with all of them on below.
    QCOMPARE(pdfPages(pdf), 2);

    // Without --db the run leaves no database beside the PDF.
    const QString pdf2 = dir.filePath("rec2.pdf");
    QCOMPARE(runCli({"record", sample, pdf2}).exitCode, 0);
    QCOMPARE(pdfPages(pdf2), 3);
}

void TestReportCli::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Indexes start at 1, so 0 is refused, as is 4 in the next row, because the sample has three
    // baselines.
    QTest::newRow("index 0") << QStringList{"fieldbook", sample, "OUT", "--off", "0"} << 2 << "0";
    QTest::newRow("index past the end")
        << QStringList{"record", sample, "OUT", "--off", "1,4"} << 2 << "4";
    QTest::newRow("not a number") << QStringList{"record", sample, "OUT", "--off", "1;2"} << 2 << "1;2";
    // An empty message is contained in any stderr, so rows like this one check only the exit code.
    QTest::newRow("--off without list") << QStringList{"record", sample, "OUT", "--off"} << 2 << "";
    QTest::newRow("record by session")
        << QStringList{"record", sample, "OUT", "--by-session"} << 2 << "";
    QTest::newRow("report option on dump") << QStringList{"dump", sample, "--off", "1"} << 2 << "";
    QTest::newRow("not a pdf name") << QStringList{"record", sample, "OUT.dat"} << 2 << "";
    QTest::newRow("missing input")
        << QStringList{"fieldbook", "missing.xml", "OUT"} << 1 << "missing.xml";
    QTest::newRow("database cannot be made")
        << QStringList{"fieldbook", sample, "OUT", "--db", "DIR/no/such/folder/x.db"} << 1
        << "x.db";
}

void TestReportCli::refused()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    // OUT becomes the PDF path in the temporary folder, so the final check can tell that no PDF
    // was written, even for refusals that come after the input is read.
    const CliRun r = runCli(withPlaces(args, dir.path(), pdf));
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!QFile::exists(pdf));
}

QTEST_GUILESS_MAIN(TestReportCli)
#include "tst_reportcli.moc"
