// Long work in the window: the progress dialog appears only for work that lasts, its
// ｷｬﾝｾﾙ button stops the work, and a cancelled open or print leaves the window, the
// project and the report tables as they were, without a message.
#include "fakeuserdialogs.h"

#include "document/document.h"
#include "exchangegenerator.h"
#include "grid/baselinegridmodel.h"
#include "import/exchangeimport.h"
#include "reports/outputrows.h"
#include "reports/reportdatabase.h"
#include "shell/mainwindow.h"
#include "shell/reportpreview.h"
#include "shell/userdialogs.h"
#include "shell/workprogress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Clicks ｷｬﾝｾﾙ in the progress dialog as soon as it shows, while `work` runs; tells
// whether it showed. A preview that opens instead is closed, so nothing waits forever.
bool cancelWhenShown(const std::function<void()>& work)
{
    bool shown = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* progress = qobject_cast<QProgressDialog*>(modal);
            progress && progress->objectName() == QLatin1String(WorkProgress::objectName) &&
            progress->isVisible() && !shown) {
            shown = true;
            QPushButton* cancel = progress->findChild<QPushButton*>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
            preview->reject();
        }
    });
    timer.start();
    work();
    return shown;
}

// The dialog shows at the work's first report while this lives, so a test that
// cancels through it does not hang on how fast this machine reads and draws.
struct ProgressAtOnce
{
    ProgressAtOnce() { WorkProgress::setShowAfter(0); }
    ~ProgressAtOnce() { WorkProgress::setShowAfter(WorkProgress::defaultShowAfterMs); }
    ProgressAtOnce(const ProgressAtOnce&) = delete;
    ProgressAtOnce& operator=(const ProgressAtOnce&) = delete;
};

QByteArray largeSurvey()
{
    // Long enough to read, fill and draw that a click can land while it runs.
    GeneratorOptions options;
    options.baselines = 5000;
    options.seed = 3;
    return generateExchangeFile(options);
}

} // namespace

class TestWorkProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shortWorkShowsNoDialog();
    void cancelButtonStopsTheWork();
    void cancelledOpenLeavesTheWindow();
    void cancelledFillLeavesTheTables();
    void cancelledDrawingClosesThePreview();
    void messagesComeAfterTheProgress_data();
    void messagesComeAfterTheProgress();

private:
    QTemporaryDir dir_;
    QString largeFile_;
    ProjectModel large_;
};

void TestWorkProgress::initTestCase()
{
    QVERIFY(dir_.isValid());
    const QByteArray bytes = largeSurvey();
    largeFile_ = dir_.filePath(QStringLiteral("large.xml"));
    QFile f(largeFile_);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    QVERIFY(ImportExchangeBytes(bytes, large_));
}

void TestWorkProgress::shortWorkShowsNoDialog()
{
    WorkProgress progress(nullptr, QStringLiteral("短い仕事"));
    const ProgressCallback report = progress.callback();
    for (int i = 0; i <= 100; ++i)
        QVERIFY(report(i, 100));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestWorkProgress::cancelButtonStopsTheWork()
{
    WorkProgress progress(nullptr, QStringLiteral("長い仕事"));
    const ProgressCallback report = progress.callback();
    int reported = 0;
    QElapsedTimer clock;
    clock.start();
    const bool shown = cancelWhenShown([&] {
        // Slow work: a report every 20 ms, for at most ten seconds.
        while (clock.elapsed() < 10000 && report(++reported, 1000))
            QTest::qSleep(20);
    });
    QVERIFY(shown);
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(!report(reported, 1000)); // and it stays cancelled
}

void TestWorkProgress::cancelledOpenLeavesTheWindow()
{
    QTemporaryDir programDir;
    FakeUserDialogs dialogs;
    MainWindow window(programDir.path(), QStringLiteral("山田"), dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.openFile(QStringLiteral(TEST_DATA_DIR "/small-survey.xml"));
    const ProjectModel before = window.document().model();
    const QString caption = window.windowTitle();
    const int rows = window.gridModel()->rowCount();
    QVERIFY(rows > 0);

    const ProgressAtOnce atOnce;
    QVERIFY(cancelWhenShown([&] { window.openFile(largeFile_); }));
    QVERIFY(window.document().model() == before);
    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(window.gridModel()->rowCount(), rows);
    QVERIFY(dialogs.messages.isEmpty());

    // Not cancelled, the same file opens.
    window.openFile(largeFile_);
    QCOMPARE(window.document().model().baselineCount(), large_.baselineCount());
}

void TestWorkProgress::cancelledFillLeavesTheTables()
{
    const ProgressAtOnce atOnce;
    Document document;
    document.adoptImported(large_, largeFile_);
    ReportDatabase db;
    QVERIFY(db.open(dir_.filePath(QStringLiteral("fill.db"))));
    QVERIFY(FillReport(db, ReportKind::Record, large_, OutputRowsInBaselineOrder(7)));

    Outcome outcome = Outcome::failure(QStringLiteral("unset"));
    QVERIFY(cancelWhenShown([&] {
        outcome = ShowReportPreview(nullptr, ReportKind::FieldBookAll, document,
                                    OutputRowsInBaselineOrder(large_.baselineCount()), db);
    }));
    // Nothing to tell, no preview, and the record's rows are still there.
    QVERIFY(outcome);
    Result<SqliteStatement> count = db.connection().prepare(QStringLiteral("SELECT COUNT(*) FROM tblBaseLine"));
    QVERIFY(count && count->next());
    QCOMPARE(count->value(0).toInt(), 7);
}

void TestWorkProgress::cancelledDrawingClosesThePreview()
{
    const ProgressAtOnce atOnce;
    Document document;
    document.adoptImported(large_, largeFile_);
    ReportDatabase db;
    QVERIFY(db.open(dir_.filePath(QStringLiteral("draw.db"))));
    // The record of every baseline: filled quickly, drawn slowly (a page a baseline).
    Outcome outcome = Outcome::failure(QStringLiteral("unset"));
    QVERIFY(cancelWhenShown([&] {
        outcome = ShowReportPreview(nullptr, ReportKind::Record, document,
                                    OutputRowsInBaselineOrder(large_.baselineCount()), db);
    }));
    QVERIFY(outcome);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestWorkProgress::messagesComeAfterTheProgress_data()
{
    QTest::addColumn<QString>("command"); // "open": a file of another program; else a print item
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("open") << "open" << "ファイルのバージョンが違います";
    QTest::newRow("report fill") << "miKibo" << "";
}

void TestWorkProgress::messagesComeAfterTheProgress()
{
    // The real message box: while it is open, the progress of the command that failed
    // must neither be there nor come up over it, where it would take the Enter key.
    // The progress shows at once, so it is surely there before the failure.
    const ProgressAtOnce atOnce;
    QFETCH(QString, command);
    QFETCH(QString, firstLine);
    QTemporaryDir programDir;
    QtUserDialogs dialogs;
    MainWindow window(programDir.path(), QStringLiteral("山田"), dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString other = dir_.filePath(QStringLiteral("other.xml"));
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n</kml>\n");
    f.close();
    if (command != "open") {
        window.openFile(QStringLiteral(TEST_DATA_DIR "/small-survey.xml"));
        // A report database that has lost a table: the fill fails.
        QVERIFY(window.reportDatabase().connection().execute(QStringLiteral("DROP TABLE tblBaseLine")));
    }

    QString shownText;
    bool progressOverIt = false;
    QTimer timer;
    timer.setInterval(20);
    QElapsedTimer open;
    connect(&timer, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        QProgressDialog* progress = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (w->objectName() == QLatin1String(QtUserDialogs::messageBoxName))
                box = qobject_cast<QMessageBox*>(w);
            else if (w->objectName() == QLatin1String(WorkProgress::objectName))
                progress = qobject_cast<QProgressDialog*>(w);
        }
        if (box && shownText.isEmpty()) {
            shownText = box->text();
            open.start();
        }
        if (progress && !shownText.isEmpty()) {
            progressOverIt = true;
            progress->cancel(); // out of the way, so the box can be answered
        }
        // Longer than the progress takes to appear on its own.
        if (box && open.elapsed() > 1200)
            box->button(QMessageBox::Ok)->click();
    });
    timer.start();
    if (command == "open")
        window.openFile(other);
    else
        window.menuItem(command)->trigger();
    QVERIFY(!shownText.isEmpty());
    QVERIFY2(shownText.startsWith(firstLine), qPrintable(shownText));
    QVERIFY(!progressOverIt);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestWorkProgress)
#include "tst_workprogress.moc"
