// The print menu's 三次元網平均計算簿 and 成果表: each shows its preview over the example
// with its known points, keeps the paper chosen there for the next preview, and without
// known points says what is missing instead of showing empty pages.
#include "examplesurvey.h"
#include "fakeuserdialogs.h"
#include "previewanswer.h"

#include "document/document.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Reduces a preview to its paper id, so a check names A4 or B4 and ignores margins and
// orientation.
QPageSize::PageSizeId paperOf(const SeenPreview& seen)
{
    return seen.layout.pageSize().id();
}

} // namespace

class TestAdjustmentPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void previews_data();
    void previews();
    void withoutKnownPoints();

private:
    // Made once for the test object and used as the program folder by every window that init
    // builds.
    QTemporaryDir programDir_;
    FakeUserDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

void TestAdjustmentPreview::init()
{
    dialogs_.messages.clear();
    // Each case gets a fresh window over the example survey, so choices kept in one case start
    // from the program folder's settings.
    window_ = std::make_unique<MainWindow>(programDir_.path(), QStringLiteral("山田"), dialogs_);
    window_->openFile(QStringLiteral(SOURCE_DIR "/examples/sample-survey.xml"));
    // Later checks assume the example has baselines; without them an empty preview would not be
    // what is under test.
    QVERIFY(window_->document().model().baselineCount() > 0);
}

void TestAdjustmentPreview::cleanup()
{
    window_.reset();
}

void TestAdjustmentPreview::previews_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    // Kept as an int so the row can be compared with int(layout.orientation()).
    QTest::addColumn<int>("orientation");
    QTest::newRow("book") << "miAdjustmentBookPreview" << "AdjustmentBookPreview"
                          << QStringLiteral("三次元網平均計算簿") << int(QPageLayout::Portrait);
    QTest::newRow("results table") << "miResultsTablePreview" << "ResultsTablePreview"
                                   << QStringLiteral("成果表") << int(QPageLayout::Landscape);
}

void TestAdjustmentPreview::previews()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(int, orientation);
    QVERIFY(examplesurvey::addKnownPoints(window_->document()));

    QAction* action = window_->menuItem(item);
    QVERIFY(action);
    // The first preview opens on A4; B4 is picked only inside it, so it shows in the second
    // preview, not the first.
    const SeenPreview first = answerPreview([&] { action->trigger(); }, [](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::B4));
    });
    QCOMPARE(dialogs_.messages.size(), 0);
    QCOMPARE(first.name, name);
    QCOMPARE(first.title, title);
    QVERIFY(first.pages >= 1);
    QCOMPARE(paperOf(first), QPageSize::A4);
    QCOMPARE(int(first.layout.orientation()), orientation);
    // The paper chosen stays for the next preview.
    const SeenPreview second = answerPreview([&] { action->trigger(); });
    QCOMPARE(paperOf(second), QPageSize::B4);
    // Changing to B4 is expected to leave the page count as it was.
    QCOMPARE(second.pages, first.pages);
}

void TestAdjustmentPreview::withoutKnownPoints()
{
    // Both items run in one case without known points; clearing messages each pass makes the
    // expected count one per item.
    for (const char* item : {"miAdjustmentBookPreview", "miResultsTablePreview"}) {
        dialogs_.messages.clear();
        const SeenPreview seen =
            answerPreview([&] { window_->menuItem(QString::fromLatin1(item))->trigger(); });
        // A page count of -1 stands for no preview at all, and the one message must name the known
        // points.
        QCOMPARE(seen.pages, -1);
        QCOMPARE(dialogs_.messages.size(), 1);
        QVERIFY(dialogs_.messages.first().message.contains(QStringLiteral("既知点")));
    }
}

QTEST_MAIN(TestAdjustmentPreview)
#include "tst_adjustmentpreview.moc"
