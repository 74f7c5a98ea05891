// 結果出力 from the menu item to the report on disk and Dravel started on it: the folder
// asked through the dialogs, the question that offers Dravel with the report's warning,
// and the refusals (no known points, a folder of other files, a cancel) that write nothing.
#include "examplesurvey.h"
#include "fakeuserdialogs.h"
#include "outputdesk.h"
#include "shell/mainwindow.h"

#include "document/document.h"
#include "results/resultsreport.h"

#include <QAction>
#include <QTest>

class TestResultsMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void itemToReport_data();
    void itemToReport();

private:
    std::unique_ptr<QTemporaryDir> programDir_;
    std::unique_ptr<FakeUserDialogs> dialogs_;
    std::unique_ptr<Desk> desk_;
    std::unique_ptr<MainWindow> window_;
};

void TestResultsMenu::init()
{
    programDir_ = std::make_unique<QTemporaryDir>();
    dialogs_ = std::make_unique<FakeUserDialogs>();
    desk_ = std::make_unique<Desk>();
    desk_->placeDravel();
    window_ = std::make_unique<MainWindow>(programDir_->path(), QStringLiteral("山田"), *dialogs_);
    window_->setOutputEnvironment([this] { return desk_->environment(); });
    QVERIFY(window_->document().open(QStringLiteral(SOURCE_DIR "/examples/sample-survey.xml")));
}

void TestResultsMenu::cleanup()
{
    window_.reset();
    desk_.reset();
    dialogs_.reset();
    programDir_.reset();
}

void TestResultsMenu::itemToReport_data()
{
    QTest::addColumn<bool>("knownPoints");
    QTest::addColumn<QString>("folder"); // under the work folder; empty: the dialog is cancelled
    QTest::addColumn<bool>("foreignFile"); // the folder holds a file of the user's
    QTest::addColumn<bool>("startDravel");  // the answer to the question
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("message"); // part of the one message shown; empty: none

    QTest::newRow("written, Dravel started") << true << "report" << false << true << true << "";
    QTest::newRow("written, Dravel not wanted") << true << "a/b/report" << false << false << true << "";
    QTest::newRow("folder cancelled") << true << "" << false << true << false << "";
    QTest::newRow("no known points") << false << "report" << false << true << false << "既知点";
    QTest::newRow("a folder of other files") << true << "report" << true << true << false << "memo.txt";
}

void TestResultsMenu::itemToReport()
{
    QFETCH(bool, knownPoints);
    QFETCH(QString, folder);
    QFETCH(bool, foreignFile);
    QFETCH(bool, startDravel);
    QFETCH(bool, written);
    QFETCH(QString, message);
    if (knownPoints)
        QVERIFY(examplesurvey::addKnownPoints(window_->document()));
    const QString path = folder.isEmpty() ? QString() : desk_->work.filePath(folder);
    if (foreignFile) {
        QVERIFY(QDir().mkpath(path));
        QFile memo(path + QStringLiteral("/memo.txt"));
        QVERIFY(memo.open(QIODevice::WriteOnly));
    }
    if (!path.isEmpty())
        dialogs_->folderAnswers << path;
    dialogs_->yesNoAnswers << startDravel;

    window_->menuItem(QStringLiteral("miResultsReport"))->trigger();

    const QString frameSet = path + u'/' + resultsReportFrameSet;
    QCOMPARE(QFile::exists(frameSet), written);
    QCOMPARE(dialogs_->folderAsked, knownPoints ? 1 : 0);
    if (message.isEmpty()) {
        QVERIFY(dialogs_->messages.isEmpty());
    } else {
        QCOMPARE(dialogs_->messages.size(), 1);
        QVERIFY2(dialogs_->messages.first().message.contains(message),
                 qPrintable(dialogs_->messages.first().message));
    }
    QCOMPARE(dialogs_->questions.size(), written ? 1 : 0);
    if (written) {
        // The example has no geoid model: the question carries the report's warning.
        QVERIFY2(dialogs_->questions.first().contains(QStringLiteral("標高のない点")),
                 qPrintable(dialogs_->questions.first()));
        QVERIFY(dialogs_->questions.first().contains(QStringLiteral("Dravel")));
    }
    const bool started = written && startDravel;
    QCOMPARE(desk_->started.size(), started ? 1 : 0);
    if (started) {
        QCOMPARE(QFileInfo(desk_->started.first()).fileName(), DravelProgramName());
        QCOMPARE(desk_->startedArguments.first(), QStringList{QDir::toNativeSeparators(frameSet)});
    }
}

QTEST_MAIN(TestResultsMenu)
#include "tst_resultsmenu.moc"
