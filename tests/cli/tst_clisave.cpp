/*
 * Runs the command-line program's save command on an exchange file and on a saved project, and
 * checks the result against the program's dump command. The tests cover what save and dump refuse
 * and the exit codes for each case. Each test uses its own temporary folder, so no run sees
 * another's files. Exit 0 means success, 1 means input or output was refused, and 2 means a usage
 * error. In each of the last two cases the test also checks that nothing was written.
 */
#include "clirunner.h"
#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString sample = QStringLiteral(TEST_DATA_DIR "/small-survey.xml");

} // namespace

class TestCliSave : public QObject
{
    Q_OBJECT

private slots:
    void savedProjectDumpsLikeItsExchangeFile();
    void refusedInputWritesNothing_data();
    void refusedInputWritesNothing();
    void unwritableOutput();
    void usageErrors_data();
    void usageErrors();
};

void TestCliSave::savedProjectDumpsLikeItsExchangeFile()
{
    QTemporaryDir dir;
    const QString saved = dir.filePath("survey.dat");
    // Save has to succeed first, because both dumps below and the second save read this project
    // file.
    CliRun r = runCli({"save", sample, saved});
    QCOMPARE(r.exitCode, 0);

    const CliRun fromXml = runCli({"dump", sample});
    const CliRun fromDat = runCli({"dump", saved});
    QCOMPARE(fromXml.exitCode, 0);
    QCOMPARE(fromDat.exitCode, 0);
    QJsonObject xml = QJsonDocument::fromJson(fromXml.out).object();
    QJsonObject dat = QJsonDocument::fromJson(fromDat.out).object();
    QVERIFY(!xml.isEmpty());
    // The project file keeps the software text as its 30-byte header field.
    QCOMPARE(dat["swProgram"].toString(), xml["swProgram"].toString().leftJustified(30, u' ', true));
    // Once the padded field is checked, it is dropped from both objects so that every other field
    // can be compared in one step.
    xml.remove("swProgram");
    dat.remove("swProgram");
    QCOMPARE(dat, xml);

    // A project file saved again is the same file.
    const QString again = dir.filePath("again.dat");
    QCOMPARE(runCli({"save", saved, again}).exitCode, 0);
    // This compares the files byte for byte, not through a dump, so save must reproduce the header
    // padding exactly as well.
    QCOMPARE(readFile(again), readFile(saved));
}

void TestCliSave::refusedInputWritesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray root = "<JapaneseExchangeFormat Software=\"Trimble Total Control 2.71\">\r\n";
    // Forty-four zero bytes under a .dat name stand for a project that cannot be read. The next
    // four rows are all refused with the same message, whatever kind of wrong content they hold.
    QTest::newRow("damaged project") << "damaged.dat" << QByteArray(44, '\0') << "読込できません";
    QTest::newRow("text file") << "hello.xml" << QByteArray("hello world\n")
                               << "ファイルのバージョンが違います";
    QTest::newRow("binary file") << "image.xml" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << "ファイルのバージョンが違います";
    QTest::newRow("another program's XML")
        << "track.xml" << QByteArray("<?xml version=\"1.0\"?>\r\n<gpx>\r\n</gpx>\r\n")
        << "ファイルのバージョンが違います";
    // root is a valid opening element without its close, so these two rows fail only because the
    // file ends too soon.
    QTest::newRow("cut in the baseline list")
        << "cut.xml" << root + "<BaselineList>\r\n<Baseline>\r\n" << "ファイルが途中で終わっています";
    QTest::newRow("root not closed") << "open.xml" << root << "ファイルが途中で終わっています";
}

// Exit 1, the message naming the file, and no output file.
void TestCliSave::refusedInputWritesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString input = dir.filePath(name);
    QFile f(input);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const QString out = dir.filePath("out.dat");

    // The input is written under the row's own name, so the check that the error names the file is
    // specific to the row.
    const CliRun r = runCli({"save", input, out});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY2(r.err.contains(name), qPrintable(r.err));
    QVERIFY(!QFile::exists(out));

    // Dump must refuse the same input with the same message and print nothing. This shows the
    // refusal is shared by both commands and does not come from the save step.
    const CliRun dump = runCli({"dump", input});
    QCOMPARE(dump.exitCode, 1);
    QVERIFY(dump.out.isEmpty());
    QVERIFY2(dump.err.contains(message), qPrintable(dump.err));
}

void TestCliSave::unwritableOutput()
{
    QTemporaryDir dir;
    // The output sits below folders that were never made, so the input is read and only the write
    // fails.
    const CliRun r = runCli({"save", sample, dir.filePath("no/such/dir/out.dat")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("保存できません")), qPrintable(r.err));
}

void TestCliSave::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no output") << QStringList{"save", sample};
    QTest::newRow("output not .dat") << QStringList{"save", sample, "copy.xml"};
    QTest::newRow("three files") << QStringList{"save", sample, "a.dat", "b.dat"};
    // The option comes last with no file after it.
    QTest::newRow("names without file") << QStringList{"save", sample, "a.dat", "--names"};
}

void TestCliSave::usageErrors()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    // The program is started directly rather than through runCli, so its working folder can be the
    // empty temporary folder. Any relative name such as a.dat or copy.xml would then land there.
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(BIN_DIR "/bemsol-cli"), args);
    // waitForFinished takes milliseconds, so the program gets 60 seconds.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
    // An empty folder shows that a usage error writes no file, not even a partial one.
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestCliSave)
#include "tst_clisave.moc"
