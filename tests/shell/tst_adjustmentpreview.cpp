// The print menu's 三次元網平均計算簿 and 成果表: each shows its preview over the example
// with its known points, keeps the paper chosen there for the next preview, and without
// known points says what is missing instead of showing empty pages.
#include "fakeuserdialogs.h"

#include "document/document.h"
#include "project/knownpointfile.h"
#include "shell/adjustmentdocumentpreview.h"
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

struct Seen
{
    int pages = -1;
    QString name;
    QString title;
    QPageSize::PageSizeId paper = QPageSize::Custom;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// Triggers `item` while a timer answers the modal preview: records what it showed, lets
// `choose` change the printer's paper, then closes it. -1 pages when none appeared.
Seen answerPreview(QAction* item, const std::function<void(QPrinter&)>& choose = {})
{
    Seen seen;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* widget = dialog->findChild<QPrintPreviewWidget*>())
            seen.pages = widget->pageCount();
        seen.name = dialog->objectName();
        seen.title = dialog->windowTitle();
        seen.paper = dialog->printer()->pageLayout().pageSize().id();
        seen.orientation = dialog->printer()->pageLayout().orientation();
        if (choose)
            choose(*dialog->printer());
        dialog->reject();
    });
    timer.start();
    item->trigger();
    return seen;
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
    QTemporaryDir programDir_;
    FakeUserDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

void TestAdjustmentPreview::init()
{
    dialogs_.messages.clear();
    window_ = std::make_unique<MainWindow>(programDir_.path(), QStringLiteral("山田"), dialogs_);
    window_->openFile(QStringLiteral(SOURCE_DIR "/examples/sample-survey.xml"));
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
    QTest::addColumn<int>("orientation");
    QTest::newRow("book") << "miAdjustmentBook" << adjustmentBookPreviewName
                          << QStringLiteral("三次元網平均計算簿") << int(QPageLayout::Portrait);
    QTest::newRow("results table") << "miResultsTable" << resultsTablePreviewName
                                   << QStringLiteral("成果表") << int(QPageLayout::Landscape);
}

void TestAdjustmentPreview::previews()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(int, orientation);
    const Result<KnownPointList> known =
        ReadKnownPointFile(QStringLiteral(SOURCE_DIR "/examples/sample-known-points.csv"));
    QVERIFY(known);
    window_->document().setKnownPoints(*known, QStringLiteral("既知点の読込"));

    QAction* action = window_->menuItem(item);
    QVERIFY(action);
    const Seen first = answerPreview(action, [](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::B4));
    });
    QCOMPARE(dialogs_.messages.size(), 0);
    QCOMPARE(first.name, name);
    QCOMPARE(first.title, title);
    QVERIFY(first.pages >= 1);
    QCOMPARE(first.paper, QPageSize::A4);
    QCOMPARE(int(first.orientation), orientation);
    // The paper chosen stays for the next preview.
    const Seen second = answerPreview(action);
    QCOMPARE(second.paper, QPageSize::B4);
    QCOMPARE(second.pages, first.pages);
}

void TestAdjustmentPreview::withoutKnownPoints()
{
    for (const char* item : {"miAdjustmentBook", "miResultsTable"}) {
        dialogs_.messages.clear();
        const Seen seen = answerPreview(window_->menuItem(QString::fromLatin1(item)));
        QCOMPARE(seen.pages, -1);
        QCOMPARE(dialogs_.messages.size(), 1);
        QVERIFY(dialogs_.messages.first().message.contains(QStringLiteral("既知点")));
    }
}

QTEST_MAIN(TestAdjustmentPreview)
#include "tst_adjustmentpreview.moc"
