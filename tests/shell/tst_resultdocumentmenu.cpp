// The print menu's documents of the adjustment: 精度管理表 and 網図 previewed and saved as
// PDF from the open project with its known points, and what the menu says when there is
// no adjustment to draw.
#include "document/document.h"
#include "examplesurvey.h"
#include "fakeuserdialogs.h"
#include "pdfwords.h"
#include "previewanswer.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

SeenPreview previewOf(QAction* item)
{
    return answerPreview([item] { item->trigger(); });
}

} // namespace

class TestResultDocumentMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void previewsAndPdfs();
    void withoutKnownPoints();

private:
    QTemporaryDir dir_;
    std::unique_ptr<FakeUserDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
};

void TestResultDocumentMenu::init()
{
    dialogs_ = std::make_unique<FakeUserDialogs>();
    window_ = std::make_unique<MainWindow>(dir_.path(), QStringLiteral("山田"), *dialogs_);
    QVERIFY(window_->document().open(QStringLiteral(SOURCE_DIR "/examples/sample-survey.xml")));
}

void TestResultDocumentMenu::previewsAndPdfs()
{
    QVERIFY(examplesurvey::addKnownPoints(window_->document()));

    const SeenPreview table = previewOf(window_->menuItem(QStringLiteral("miAccuracyTablePreview")));
    QCOMPARE(table.title, QStringLiteral("精度管理表"));
    QVERIFY(table.pages >= 1);
    const SeenPreview diagram = previewOf(window_->menuItem(QStringLiteral("miNetworkDiagramPreview")));
    QCOMPARE(diagram.title, QStringLiteral("網図"));
    QCOMPARE(diagram.pages, 1);
    QCOMPARE(dialogs_->messages.size(), 0);

    const QString pdf = dir_.filePath(QStringLiteral("network.pdf"));
    dialogs_->pdfAnswers = {pdf};
    window_->menuItem(QStringLiteral("miNetworkDiagramPdf"))->trigger();
    QCOMPARE(dialogs_->messages.size(), 0);
    QVERIFY(QFile::exists(pdf));
    // A new point of the example, labelled.
    bool found = false;
    for (const pdfwords::Word& w : pdfwords::pageWords(pdf, 1))
        found = found || w.text == u"1004";
    QVERIFY(found);
    // In the ellipses' table a row whose axes print alike gives no azimuth; the others do.
    // Only the panel's words: a label on the map may stand level with a row.
    const QList<pdfwords::Word> words = pdfwords::pageWords(pdf, 1);
    double panelLeft = -1;
    for (const pdfwords::Word& w : words)
        if (w.text == u"点番号")
            panelLeft = w.box.left() - 1;
    QVERIFY(panelLeft > 0);
    QList<pdfwords::Word> panel;
    for (const pdfwords::Word& w : words)
        if (w.box.left() >= panelLeft)
            panel << w;
    int circles = 0;
    int ellipses = 0;
    for (const pdfwords::Line& line : pdfwords::linesOf(panel)) {
        const QStringList t = line.texts();
        if (t.size() != 5 || !t[1].startsWith(QStringLiteral("0.00")))
            continue;
        const bool alike = t[1] == t[2];
        QCOMPARE(t[3] == u"－", alike);
        (alike ? circles : ellipses) += 1;
    }
    QVERIFY2(circles > 0 && ellipses > 0, qPrintable(QStringLiteral("%1 %2").arg(circles).arg(ellipses)));
}

void TestResultDocumentMenu::withoutKnownPoints()
{
    // The table prints its checks all the same; the diagram has nothing to draw and says why.
    const SeenPreview table = previewOf(window_->menuItem(QStringLiteral("miAccuracyTablePreview")));
    QVERIFY(table.pages >= 1);
    const SeenPreview diagram = previewOf(window_->menuItem(QStringLiteral("miNetworkDiagramPreview")));
    QCOMPARE(diagram.pages, -1);
    QCOMPARE(dialogs_->messages.size(), 1);
    QVERIFY(dialogs_->messages.first().message.contains(QStringLiteral("既知点")));

    const QString pdf = dir_.filePath(QStringLiteral("none.pdf"));
    dialogs_->pdfAnswers = {pdf};
    window_->menuItem(QStringLiteral("miNetworkDiagramPdf"))->trigger();
    QCOMPARE(dialogs_->messages.size(), 2);
    QVERIFY(!QFile::exists(pdf));
    // Nothing to draw is said before the user is asked where to save it.
    QCOMPARE(dialogs_->pdfAnswers, QStringList{pdf});
}

QTEST_MAIN(TestResultDocumentMenu)
#include "tst_resultdocumentmenu.moc"
