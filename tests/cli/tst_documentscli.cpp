// bemsol-cli documents: the refusals before anything is written (one table), every
// document written under its name with one line each, and the documents that cannot be
// made named with their reason while the others are still written.
#include "clirunner.h"
#include "examplesurvey.h"
#include "filebytes.h"
#include "pdfwords.h"

#include "model/textcodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These are references to the shared example paths, not copies of them.
const QString& survey = examplesurvey::survey;
const QString& known = examplesurvey::knownPoints;

// The documents and their fixed names, as the README lists them: those of the project and
// its checks, and those the adjustment is drawn into.
const QStringList pdfs = {QStringLiteral("fieldbook.pdf"), QStringLiteral("record.pdf"),
                          QStringLiteral("checkbook.pdf"), QStringLiteral("diagram.pdf"),
                          QStringLiteral("accuracytable.pdf")};
// When the adjustment cannot run, these documents and the report folder are refused while the five
// above are still written.
const QStringList adjustmentPdfs = {QStringLiteral("adjustmentbook.pdf"),
                                    QStringLiteral("resultstable.pdf"),
                                    QStringLiteral("networkdiagram.pdf")};
// This is a folder, not a PDF. It holds report.htm and summary.htm.
const QString reportFolder = QStringLiteral("results-report");

// The line printed for the document `name`, or empty.
QString lineOf(const QByteArray& out, const QString& name)
{
    // The name has to appear with two spaces on each side, so diagram.pdf does not match the line
    // for networkdiagram.pdf. A name at the very end of a line, with no spaces after it, is not
    // found. The first matching line wins.
    for (const QString& line : QString::fromUtf8(out).split(u'\n'))
        if (line.contains(QStringLiteral("  %1  ").arg(name)))
            return line;
    return {};
}

} // namespace

class TestDocumentsCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedBeforeWriting_data();
    void refusedBeforeWriting();
    void writesEveryDocument();
    void withoutKnownPointsTheOthersAreWritten();
    void aDocumentThatCannotBeWrittenIsNamed();
    void failedToleranceStillWritesEveryDocument();

private:
    QTemporaryDir dir_;
};

void TestDocumentsCli::initTestCase()
{
    QVERIFY(dir_.isValid());
    // These are three key=value lines whose keys the program accepts. The test that writes every
    // document expects two of the values in the report summary.
    writeFile(dir_.filePath("fields.txt"),
              QStringLiteral("作業名=試験の作業\n地区名=試験地区\n主任技術者=測量 太郎\n").toUtf8());
    writeFile(dir_.filePath("bad-fields.txt"), QStringLiteral("作業名=A\n作業者=B\n").toUtf8());
}

void TestDocumentsCli::refusedBeforeWriting_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // part of stderr
    // Copies are used because the string literals in the rows below take QString values.
    const QString s = survey;
    const QString k = known;
    // Usage rows exit 2 and only need the word usage on stderr. Rows about files exit 1 and name
    // the file or line.
    QTest::newRow("no output folder") << QStringList{"documents", s, "--known", k} << 2 << "usage";
    QTest::newRow("unknown option") << QStringList{"documents", s, "OUT", "--json"} << 2 << "usage";
    QTest::newRow("method") << QStringList{"documents", s, "OUT", "--method", "rtk"} << 2 << "usage";
    QTest::newRow("zone") << QStringList{"documents", s, "OUT", "--zone", "20"} << 2 << "usage";
    // DIR and OUT are placeholders. refusedBeforeWriting passes them to withPlaces along with the
    // test folder and the row's output path.
    QTest::newRow("fields: a key not known")
        << QStringList{"documents", s, "OUT", "--known", k, "--fields", "DIR/bad-fields.txt"} << 1
        << "2 行目: 項目「作業者」";
    QTest::newRow("fields: no file")
        << QStringList{"documents", s, "OUT", "--fields", "DIR/none.txt"} << 1 << "none.txt";
    QTest::newRow("input missing") << QStringList{"documents", "DIR/none.xml", "OUT"} << 1 << "none.xml";
}

void TestDocumentsCli::refusedBeforeWriting()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Each row gets its own folder, named by its data tag, so one row's output cannot hide
    // another's.
    const QString out = dir_.filePath(QStringLiteral("refused/") + QTest::currentDataTag());
    const CliRun run = runCli(withPlaces(args, dir_.path(), out));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Nothing in the output folder, if it was made at all.
    QVERIFY(QDir(out).isEmpty());
}

void TestDocumentsCli::writesEveryDocument()
{
    const QString out = dir_.filePath(QStringLiteral("all"));
    const CliRun run = runCli({QStringLiteral("documents"), survey, out, QStringLiteral("--known"),
                               known, QStringLiteral("--fields"), dir_.filePath("fields.txt")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // With known points given, the adjustment runs and stdout reports that it passed.
    QVERIFY2(QString::fromUtf8(run.out).contains(QStringLiteral("網平均計算: 合格")), run.out.constData());
    for (const QString& name : pdfs + adjustmentPdfs) {
        // Every document gets its own line, which opens with the status word and two spaces, and
        // its file starts with the PDF signature.
        QVERIFY2(lineOf(run.out, name).startsWith(QStringLiteral("作成  ")), run.out.constData());
        QVERIFY2(readFile(QDir(out).filePath(name)).startsWith("%PDF-"), qPrintable(name));
    }
    QVERIFY2(lineOf(run.out, reportFolder).startsWith(QStringLiteral("作成  ")), run.out.constData());
    QVERIFY(QFile::exists(QDir(out).filePath(reportFolder + QStringLiteral("/report.htm"))));
    // The example has no geoid model: the report is written, its points named.
    QVERIFY2(run.err.contains(QStringLiteral("標高のない点")) && run.err.contains(QStringLiteral("1001")),
             qPrintable(run.err));
    // The header fields of the file, in the report's summary.
    const QString summary =
        DecodeShiftJis(readFile(QDir(out).filePath(reportFolder + QStringLiteral("/summary.htm"))));
    QVERIFY(summary.contains(QStringLiteral("<td>試験の作業</td>")));
    QVERIFY(summary.contains(QStringLiteral("<td>測量 太郎</td>")));
}

void TestDocumentsCli::withoutKnownPointsTheOthersAreWritten()
{
    const QString out = dir_.filePath(QStringLiteral("noknown"));
    const CliRun run = runCli({QStringLiteral("documents"), survey, out});
    // The run exits 1 because some documents could not be made, even though the project documents
    // were written.
    QCOMPARE(run.exitCode, 1);
    const QString printed = QString::fromUtf8(run.out);
    QVERIFY2(printed.contains(QStringLiteral("網平均計算: 実行できません: 既知点がありません")),
             qPrintable(printed));
    for (const QString& name : pdfs) {
        QVERIFY2(lineOf(run.out, name).startsWith(QStringLiteral("作成  ")), qPrintable(printed));
        QVERIFY(QFile::exists(QDir(out).filePath(name)));
    }
    for (const QString& name : adjustmentPdfs + QStringList{reportFolder}) {
        // The refused documents have lines that open with a different status and give the
        // adjustment as the reason. No file or folder is created for them.
        QVERIFY2(lineOf(run.out, name).startsWith(QStringLiteral("作成できません  ")),
                 qPrintable(printed));
        QVERIFY(lineOf(run.out, name).contains(QStringLiteral("網平均計算ができない")));
        QVERIFY(!QFileInfo::exists(QDir(out).filePath(name)));
    }
    // The 精度管理表 prints the checks and says why the adjustment is missing.
    QString table;
    // The words of both pages are joined with no separator, because the note can fall on either
    // page.
    for (int page = 1; page <= 2; ++page)
        for (const pdfwords::Word& w : pdfwords::pageWords(QDir(out).filePath("accuracytable.pdf"), page))
            table += w.text;
    QVERIFY2(table.contains(QStringLiteral("網平均計算は行われていません")), qPrintable(table));
    QVERIFY(table.contains(QStringLiteral("既知点がありません")));
    QVERIFY(!QFileInfo::exists(QDir(out).filePath(reportFolder)));
}

void TestDocumentsCli::aDocumentThatCannotBeWrittenIsNamed()
{
    // A folder of the report's name that holds the user's own file is not replaced.
    const QString out = dir_.filePath(QStringLiteral("taken"));
    // The folder exists before the run and holds a file the program did not write.
    QVERIFY(QDir().mkpath(QDir(out).filePath(reportFolder)));
    writeFile(QDir(out).filePath(reportFolder + QStringLiteral("/memo.txt")), "mine");
    const CliRun run =
        runCli({QStringLiteral("documents"), survey, out, QStringLiteral("--known"), known});
    // The run exits 1 for the one refused document, but the five project PDFs are still written.
    QCOMPARE(run.exitCode, 1);
    const QString line = lineOf(run.out, reportFolder);
    QVERIFY2(line.startsWith(QStringLiteral("作成できません  ")) && line.contains(QStringLiteral("memo.txt")),
             qPrintable(line));
    // The user's file keeps its contents, so the folder was neither replaced nor cleared.
    QCOMPARE(readFile(QDir(out).filePath(reportFolder + QStringLiteral("/memo.txt"))), QByteArray("mine"));
    for (const QString& name : pdfs)
        QVERIFY(QFile::exists(QDir(out).filePath(name)));
}

void TestDocumentsCli::failedToleranceStillWritesEveryDocument()
{
    // A project whose organisation set limits no survey meets: the checks and the
    // adjustment fail, and the documents that show it are all still written.
    Document doc;
    QVERIFY(doc.importExchangeFile(survey));
    // The known points go into the project itself, so the run below needs no --known option.
    QVERIFY(examplesurvey::addKnownPoints(doc));
    SurveySettings s = doc.surveySettings();
    // Every limit is set to 1e-7, which the example survey fails, so both the checks and the
    // adjustment fail.
    s.checks.loopLimitNE = s.checks.loopLimitU = 1e-7;
    s.checks.repeatLimitNE = s.checks.repeatLimitU = 1e-7;
    s.adjustment.slopeResidualLimit = 1e-7;
    s.adjustment.horizontalSigmaLimit = s.adjustment.heightSigmaLimit = 1e-7;
    doc.setSurveySettings(s, QStringLiteral("limits"));
    QVERIFY(QDir().mkpath(dir_.filePath("tight")));
    const QString project = dir_.filePath("tight/survey.dat");
    // The project is written in-process, and the CLI below reads only that file.
    QVERIFY(doc.writeProjectFiles(project));

    const QString out = dir_.filePath(QStringLiteral("tight/out"));
    const CliRun run = runCli({QStringLiteral("documents"), project, out});
    // Failing the limits is still exit 0. Only a document that cannot be made or written leads to
    // exit 1, as the previous two tests show.
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString printed = QString::fromUtf8(run.out);
    QVERIFY2(printed.contains(QStringLiteral("点検計算: 不合格")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("網平均計算: 不合格")), qPrintable(printed));
    for (const QString& name : pdfs + adjustmentPdfs) {
        QVERIFY2(lineOf(run.out, name).startsWith(QStringLiteral("作成  ")), qPrintable(printed));
        QVERIFY(readFile(QDir(out).filePath(name)).startsWith("%PDF-"));
    }
    QVERIFY(QFile::exists(QDir(out).filePath(reportFolder + QStringLiteral("/report.htm"))));
    QString table;
    // Only page 1 is read here, because the fail mark is expected there.
    for (const pdfwords::Word& w : pdfwords::pageWords(QDir(out).filePath("accuracytable.pdf"), 1))
        table += w.text;
    QVERIFY2(table.contains(QStringLiteral("不合格")), qPrintable(table));
}

QTEST_GUILESS_MAIN(TestDocumentsCli)
#include "tst_documentscli.moc"
