// The desktop's opener run as a process of its own, with stand-ins for xdg-open on the
// search path: what it says when it ends, and what the output commands then tell.
#include "outputdesk.h"
#include "outputfixture.h"
#include "outputs/desktopopener.h"
#include "outputs/outputcommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An xdg-open of `body` first on the search path while the returned guard lives.
class FakeOpener
{
public:
    explicit FakeOpener(const QByteArray& body) : path_(qgetenv("PATH"))
    {
        QFile script(bin_.filePath("xdg-open"));
        if (!script.open(QIODevice::WriteOnly))
            qFatal("cannot write the stand-in opener");
        script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + path_);
    }
    ~FakeOpener() { qputenv("PATH", path_); }

    QString folder() const { return bin_.path(); }

private:
    QTemporaryDir bin_;
    QByteArray path_;
};

} // namespace

class TestDesktopOpener : public QObject
{
    Q_OBJECT

private slots:
    void hearsTheOpener_data();
    void hearsTheOpener();
    void noOpenerAtAll();
    void failedLibreOfficeLeavesNoLock();
};

void TestDesktopOpener::hearsTheOpener_data()
{
    QTest::addColumn<QByteArray>("body");   // $1 is the file; "ran" is written beside the opener
    QTest::addColumn<QString>("reason");    // empty: opened, nothing to say
    QTest::newRow("opened") << QByteArray("echo \"$1\" > \"$(dirname \"$0\")/ran\"; exit 0") << "";
    QTest::newRow("no application") << QByteArray("echo \"$1\" > \"$(dirname \"$0\")/ran\"; exit 3")
                                    << "xdg-open: 開くアプリケーションが見つかりません (終了コード 3)";
    QTest::newRow("application failed") << QByteArray("echo \"$1\" > \"$(dirname \"$0\")/ran\"; exit 4")
                                        << "xdg-open: 開けませんでした (終了コード 4)";
    QTest::newRow("opener crashed") << QByteArray("echo \"$1\" > \"$(dirname \"$0\")/ran\"; kill -SEGV $$")
                                    << "xdg-open: 異常終了しました";
}

void TestDesktopOpener::hearsTheOpener()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    const FakeOpener opener(body);
    QTemporaryDir dir;
    const QString file = dir.filePath("book 1.xlsx");
    QStringList heard;
    QVERIFY(OpenWithDesktop(file, [&heard](const QString& why) { heard << why; }));
    // The opener was given the file, as one argument.
    const auto ran = [&opener] {
        QFile f(QDir(opener.folder()).filePath("ran"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QTRY_COMPARE(ran(), QFile::encodeName(file) + '\n');
    if (reason.isEmpty()) {
        QTest::qWait(300);
        QVERIFY(heard.isEmpty());
    } else {
        QTRY_COMPARE(heard, QStringList{reason});
    }
}

void TestDesktopOpener::noOpenerAtAll()
{
    // No xdg-open anywhere on the path: nothing can be started, and that is said at once.
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    QTemporaryDir empty;
    qputenv("PATH", QFile::encodeName(empty.path()));
    bool heard = false;
    QVERIFY(!OpenWithDesktop(empty.filePath("book.xlsx"), [&heard](const QString&) { heard = true; }));
    QTest::qWait(100);
    QVERIFY(!heard);
}

void TestDesktopOpener::failedLibreOfficeLeavesNoLock()
{
    // The opener starts a LibreOffice without its desktop part, which makes its lock
    // beside the file and fails.
    const FakeOpener opener("touch \"$(dirname \"$1\")/.~lock.$(basename \"$1\")#\"; exit 4");
    Desk desk;
    OutputEnvironment env = desk.environment();
    env.openDocument = OpenWithDesktop;
    QList<Outcome> told;
    env.tellLater = [&told](const Outcome& o) { told << o; };
    const Outcome outcome = RunOutputCommand(OutputCommand::TenkenKanheigou, outputFixtureProject(), env);
    QVERIFY2(outcome, qPrintable(outcome.message));
    QTRY_COMPARE(told.size(), 1);
    const QStringList copies = desk.workingCopies();
    QCOMPARE(copies.size(), 1);
    const QString copy = QDir(desk.work.filePath("outputs")).filePath(copies.first());
    QVERIFY2(told[0].message.contains(QDir::toNativeSeparators(copy)), qPrintable(told[0].message));
    QVERIFY2(told[0].message.contains(QStringLiteral("終了コード 4")), qPrintable(told[0].message));
    QCOMPARE(QDir(desk.work.filePath("outputs")).entryList(QDir::Files | QDir::Hidden), copies);
}

QTEST_GUILESS_MAIN(TestDesktopOpener)
#include "tst_desktopopener.moc"
