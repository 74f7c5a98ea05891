// The main window's 成果出力 menu from item to message, on a desk that records what the
// commands hand to the desktop and whether the hourglass was showing at that moment.
#include "fakeuserdialogs.h"
#include "outputdesk.h"
#include "outputfixture.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QTest>

namespace {

// True only while an application-wide override cursor is set and its shape is the wait cursor;
// with no override cursor the pointer is null and the result is false.
bool waiting()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace

class TestOutputMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void itemToMessage_data();
    void itemToMessage();
    void openerFailingLaterIsShown();

private:
    // Created fresh in init and released in cleanup, so each test row starts from an empty program
    // folder, no recorded dialogs and a new desk.
    std::unique_ptr<QTemporaryDir> programDir_;
    std::unique_ptr<FakeUserDialogs> dialogs_;
    std::unique_ptr<Desk> desk_;
    std::unique_ptr<MainWindow> window_;
    // What the desk was asked, each with whether the hourglass showed then.
    QStringList seen_;
};

void TestOutputMenu::init()
{
    programDir_ = std::make_unique<QTemporaryDir>();
    dialogs_ = std::make_unique<FakeUserDialogs>();
    desk_ = std::make_unique<Desk>();
    seen_.clear();
    window_ = std::make_unique<MainWindow>(programDir_->path(), QStringLiteral("山田"), *dialogs_);
    // Each environment the window obtains wraps the desk's own: every call first appends its name
    // to seen_, tagged " (wait)" if the hourglass is up at that instant, then passes through
    // unchanged.
    window_->setOutputEnvironment([this] {
        OutputEnvironment env = desk_->environment();
        auto note = [this](const char* what) {
            seen_ << QString::fromLatin1(what) + (waiting() ? QStringLiteral(" (wait)") : QString());
        };
        // The desk's original function is captured by value before the member is overwritten;
        // calling env.openDocument inside the new lambda would call the wrapper itself again.
        env.openDocument = [this, note, open = env.openDocument](const QString& path, const OpenFailed& failed) {
            note("open");
            return open(path, failed);
        };
        env.startDetached = [this, note, start = env.startDetached](const QString& program,
                                                                    const QStringList& arguments) {
            note("start");
            return start(program, arguments);
        };
        env.beginWait = [note] { note("begin"); };
        env.endWait = [note] { note("end"); };
        return env;
    });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestOutputMenu::cleanup()
{
    // Torn down in reverse order of creation, so the window goes before the desk and dialogs it
    // was given.
    window_.reset();
    desk_.reset();
    dialogs_.reset();
    programDir_.reset();
}

void TestOutputMenu::itemToMessage_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("withBaselines");
    QTest::addColumn<bool>("desktopWorks");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QString>("message"); // a part of the one message shown; empty: none
    QTest::addColumn<int>("severity");

    // For a filled list, begin and end both happen under the hourglass, while the open comes after
    // it is gone, so the desktop is asked only once the wait has ended.
    const QStringList filled{"begin (wait)", "end (wait)", "open"};
    const int warning = int(Outcome::Severity::Warning);
    // The fixture has two baselines whose rows cannot be completed: the list is opened
    // and the user told so.
    QTest::newRow("list filled, rows incomplete") << "miTenkenKanheigou" << true << true << filled
                                                  << "基線一覧の 2 行" << warning;
    // Without imported baselines, the item opens without any begin or end and shows no message.
    QTest::newRow("list, no baselines") << "miTenkenDensi" << false << true << QStringList{"open"} << ""
                                        << 0;
    QTest::newRow("list filled, nothing opens it") << "miSeidoTenken" << true << false << filled
                                                   << ".xlsx" << warning;
    QTest::newRow("template opened") << "miKijuntenSeika" << true << true << QStringList{"open"} << "" << 0;
    QTest::newRow("document opened") << "miSeido" << true << true << QStringList{"open"} << "" << 0;
    QTest::newRow("Dravel started") << "miSuutiSeika" << true << true << QStringList{"start"} << "" << 0;
    QTest::newRow("Dravel does not start") << "miSuutiSeika" << true << false << QStringList{"start"}
                                           << "dravel" << warning;
}

void TestOutputMenu::itemToMessage()
{
    QFETCH(QString, item);
    QFETCH(bool, withBaselines);
    QFETCH(bool, desktopWorks);
    QFETCH(QStringList, seen);
    QFETCH(QString, message);
    QFETCH(int, severity);
    desk_->placeDravel();
    // One flag drives both opening and starting, so a false row makes whichever desktop call the
    // item uses fail.
    desk_->openSucceeds = desktopWorks;
    desk_->startSucceeds = desktopWorks;
    if (withBaselines)
        window_->document().adoptImported(outputFixtureProject(), QStringLiteral("/x/survey.xml"));
    // Snapshot taken so the check after the trigger can require that an output command leaves the
    // project model untouched and unmodified.
    const ProjectModel before = window_->document().model();

    window_->menuItem(item)->trigger();

    QCOMPARE(seen_, seen);
    // Whatever the outcome, no override cursor may remain set after the command returns.
    QVERIFY(!QGuiApplication::overrideCursor());
    if (message.isEmpty()) {
        QVERIFY(dialogs_->messages.isEmpty());
    } else {
        // Exactly one message is expected, and the row's text need only appear somewhere in it,
        // with the given severity.
        QCOMPARE(dialogs_->messages.size(), 1);
        QVERIFY2(dialogs_->messages[0].message.contains(message), qPrintable(dialogs_->messages[0].message));
        QCOMPARE(int(dialogs_->messages[0].severity), severity);
    }
    QVERIFY(window_->document().model() == before);
    QVERIFY(!window_->document().modified());
}

void TestOutputMenu::openerFailingLaterIsShown()
{
    window_->document().adoptImported(outputFixtureProject(), QStringLiteral("/x/survey.xml"));
    window_->menuItem("miKijuntenSeika")->trigger();
    window_->menuItem("miSeido")->trigger();
    QVERIFY(dialogs_->messages.isEmpty());
    // Each open leaves a failure callback in openFailures, which the test fires later to mimic the
    // desktop's opener giving up after the command has returned.
    QCOMPARE(desk_->opened.size(), 2);

    // The desktop's opener gives up after the command has returned: the window says so,
    // naming the file that was written.
    desk_->openFailures[0](QStringLiteral("xdg-open: 開くアプリケーションが見つかりません (終了コード 3)"));
    QCOMPARE(dialogs_->messages.size(), 1);
    const Outcome& told = dialogs_->messages[0];
    QVERIFY(!told.ok);
    QVERIFY2(told.message.startsWith(QStringLiteral("ブックを開くアプリケーションがないか、起動できません。\n")),
             qPrintable(told.message));
    // The path is compared in native separator form, as the message shows it.
    QVERIFY2(told.message.contains(QDir::toNativeSeparators(desk_->opened[0])), qPrintable(told.message));

    // A window closed by then has nothing to show it in.
    window_.reset();
    // Firing the second callback after the window is destroyed must add nothing, so the count
    // stays at the one message from the first failure.
    desk_->openFailures[1](QStringLiteral("xdg-open: 失敗しました (終了コード 1)"));
    QCOMPARE(dialogs_->messages.size(), 1);
}

QTEST_MAIN(TestOutputMenu)
#include "tst_outputmenu.moc"
