// The checks window on its own: it fills its tables from the open project, follows the
// Document's changes, the switches and the project's settings (which its boxes change),
// makes failing rows stand out, asks for a row's baselines on a double-click and
// previews the 点検計算簿.
#include "adjustmentfixture.h"
#include "checksfixture.h"

#include "document/document.h"
#include "windows/checkmodels.h"
#include "windows/checkswindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// A triangle of two sessions closing to 20 mm north, baseline 1 observed again from B,
// a side to D in session 1 only, and a baseline whose end the import could not match.
ProjectModel network()
{
    ChecksNetwork n;
    n.place(QStringLiteral("A"), 0, 0, 0);
    n.place(QStringLiteral("B"), 1200, 300, -200);
    n.place(QStringLiteral("C"), 400, 1500, 100);
    n.place(QStringLiteral("D"), -900, 800, 50);
    n.baseline(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"));
    n.baseline(QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("1"), {0, 0, 0.020});
    n.baseline(QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("2"));
    n.baseline(QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("2"));
    n.baseline(QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("1"));
    n.baseline(QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("1"));
    n.at(6).endOccupation = 0;
    n.at(5).endTime = QStringLiteral("2024/05/01 9:50:00"); // 50 minutes
    return n.model;
}

QList<int> rowCounts(const ChecksWindow& w)
{
    QList<int> counts;
    for (int t = ChecksWindow::LoopsTab; t <= ChecksWindow::UnusableTab; ++t)
        counts << w.table(t)->rowCount();
    return counts;
}

bool standsOut(const CheckTableModel* model, int row)
{
    return model->data(model->index(row, 0), Qt::BackgroundRole).isValid();
}

} // namespace

class TestChecksWindow : public QObject
{
    Q_OBJECT

private slots:
    void fillsItsTables();
    void followsTheProjectAndTheSwitches();
    void settingsRunTheChecksAgain();
    void settingsAreTheProjects();
    void doubleClickAsksForTheBaselines();
    void printPreviewShowsTheBook();
    void closuresOfTheKnownPoints();
};

void TestChecksWindow::fillsItsTables()
{
    Document document;
    document.adoptImported(network(), QStringLiteral("net.xml"));
    ChecksWindow w(document);
    // Loops 1,2,3 and 4,-3,-2; repeat 1/4; all five usable conditions; 5 unchecked; 6 unusable.
    QCOMPARE(rowCounts(w), (QList<int>{2, 1, 5, 1, 1}));
    const CheckTableModel* loops = w.table(ChecksWindow::LoopsTab);
    QCOMPARE(loops->data(loops->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("1, 2, 3"));
    QCOMPARE(loops->data(loops->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("A → B → C → A"));
    QCOMPARE(loops->data(loops->index(0, 4), Qt::DisplayRole).toString(), QStringLiteral("0.020"));
    QVERIFY(!standsOut(loops, 0));
    // The 50-minute baseline fails its condition and stands out; the others do not.
    const CheckTableModel* conditions = w.table(ChecksWindow::ConditionsTab);
    for (int row = 0; row < conditions->rowCount(); ++row)
        QCOMPARE(standsOut(conditions, row), conditions->baselinesAt(row) == QList<int>{5});
    QVERIFY(standsOut(w.table(ChecksWindow::UncheckedTab), 0));

    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabs"));
    QVERIFY(tabs->tabText(ChecksWindow::ConditionsTab).contains(QStringLiteral("不合格 1")));
    QVERIFY(tabs->tabText(ChecksWindow::UnusableTab).contains(QStringLiteral("(1)")));
}

void TestChecksWindow::followsTheProjectAndTheSwitches()
{
    Document document;
    document.adoptImported(network(), QStringLiteral("net.xml"));
    ChecksWindow w(document);
    QCOMPARE(w.table(ChecksWindow::LoopsTab)->rowCount(), 2);

    // An edit in place: baseline 3 joins session 1, so triangle 1, 2, 3 has one session
    // and baseline 2 closes one with the repeat instead.
    document.ChangeSessionData({3}, QStringLiteral("1"));
    QCOMPARE(w.table(ChecksWindow::LoopsTab)->rowCount(), 1);
    QCOMPARE(w.result()->loops[0].path(), (QList<int>{2, 3, -4}));

    // A new project.
    ChecksNetwork triangle;
    triangle.place(QStringLiteral("P"), 0, 0, 0);
    triangle.place(QStringLiteral("Q"), 100, 0, 0);
    triangle.place(QStringLiteral("R"), 0, 100, 0);
    triangle.baseline(QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("x"));
    triangle.baseline(QStringLiteral("Q"), QStringLiteral("R"), QStringLiteral("y"));
    triangle.baseline(QStringLiteral("R"), QStringLiteral("P"), QStringLiteral("y"));
    document.adoptImported(triangle.model, QStringLiteral("other.xml"));
    QCOMPARE(rowCounts(w), (QList<int>{1, 0, 3, 0, 0}));

    // Baseline 2 switched off, and back on by undo.
    document.toggleSwitches({2});
    QCOMPARE(rowCounts(w), (QList<int>{0, 0, 2, 2, 0}));
    document.undoStack().undo();
    QCOMPARE(rowCounts(w), (QList<int>{1, 0, 3, 0, 0}));
}

void TestChecksWindow::settingsRunTheChecksAgain()
{
    Document document;
    document.adoptImported(network(), QStringLiteral("net.xml"));
    ChecksWindow w(document);
    auto* classBox = w.findChild<QComboBox*>(QStringLiteral("classBox"));
    auto* methodBox = w.findChild<QComboBox*>(QStringLiteral("methodBox"));
    auto* loopNE = w.findChild<QDoubleSpinBox*>(QStringLiteral("loopLimitNE"));
    QVERIFY(classBox && methodBox && loopNE);

    // 20 mm north passes 20 mm·√3; with 10 mm·√3 both triangles fail and stand out.
    QCOMPARE(w.result()->failedLoops(), 0);
    loopNE->setValue(10);
    QCOMPARE(w.settings().loopLimitNE, 0.010);
    QCOMPARE(w.result()->failedLoops(), 2);
    QVERIFY(standsOut(w.table(ChecksWindow::LoopsTab), 0));
    w.findChild<QPushButton*>(QStringLiteral("defaultsButton"))->click();
    QCOMPARE(w.result()->failedLoops(), 0);

    // Short static is offered for 3級 and 4級 only.
    auto* methods = qobject_cast<QStandardItemModel*>(methodBox->model());
    QVERIFY(!methods->item(1)->isEnabled());
    classBox->setCurrentIndex(2); // 3級
    QVERIFY(methods->item(1)->isEnabled());
    methodBox->setCurrentIndex(1);
    QCOMPARE(w.result()->settings.method, ObservationMethod::ShortStatic);
    QCOMPARE(w.result()->failedConditions(), 5); // 30 s is too long an interval for it
    classBox->setCurrentIndex(1); // 2級: back to static
    QCOMPARE(methodBox->currentIndex(), 0);
    QCOMPARE(w.result()->settings.surveyClass, SurveyClass::Second);
    QCOMPARE(w.result()->settings.method, ObservationMethod::Static);
    QCOMPARE(w.result()->failedConditions(), 1);
}

void TestChecksWindow::settingsAreTheProjects()
{
    Document document;
    document.adoptImported(network(), QStringLiteral("net.xml"));
    SurveySettings kept = document.surveySettings();
    kept.checks.surveyClass = SurveyClass::Third;
    kept.checks.loopLimitU = 0.0345; // finer than the box shows
    document.setSurveySettings(kept, QStringLiteral("surveyClass"));
    const int commands = document.undoStack().count();

    ChecksWindow w(document);
    auto* classBox = w.findChild<QComboBox*>(QStringLiteral("classBox"));
    auto* loopNE = w.findChild<QDoubleSpinBox*>(QStringLiteral("loopLimitNE"));
    QCOMPARE(classBox->currentText(), QStringLiteral("3級"));
    QCOMPARE(w.result()->settings.surveyClass, SurveyClass::Third);
    QCOMPARE(document.undoStack().count(), commands); // showing changed nothing

    // A box stepped three times is one change of the project, undone at once; the
    // other values keep every digit.
    for (int step = 0; step < 3; ++step)
        loopNE->stepDown();
    QCOMPARE(loopNE->value(), 17.0);
    QCOMPARE(document.surveySettings().checks.loopLimitNE, 0.017);
    QCOMPARE(document.surveySettings().checks.loopLimitU, 0.0345);
    QCOMPARE(document.undoStack().count(), commands + 1);
    QVERIFY(document.modified());
    document.undoStack().undo();
    QCOMPARE(loopNE->value(), 20.0);
    QCOMPARE(w.result()->settings.loopLimitNE, 0.020);

    // 既定値 is one change too.
    loopNE->setValue(10);
    w.findChild<QPushButton*>(QStringLiteral("defaultsButton"))->click();
    QCOMPARE(document.surveySettings().checks.loopLimitU, CheckSettings{}.loopLimitU);
    document.undoStack().undo();
    QCOMPARE(document.surveySettings().checks.loopLimitU, 0.0345);
    QCOMPARE(loopNE->value(), 10.0);
}

void TestChecksWindow::doubleClickAsksForTheBaselines()
{
    Document document;
    document.adoptImported(network(), QStringLiteral("net.xml"));
    ChecksWindow w(document);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSignalSpy chosen(&w, &ChecksWindow::baselinesChosen);

    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabs"));
    const struct
    {
        int tab;
        const char* view;
        int row;
        QList<int> baselines;
    } clicks[] = {
        {ChecksWindow::LoopsTab, "loopsView", 1, {4, 3, 2}},
        {ChecksWindow::RepeatsTab, "repeatsView", 0, {1, 4}},
        {ChecksWindow::UncheckedTab, "uncheckedView", 0, {5}},
    };
    for (const auto& click : clicks) {
        tabs->setCurrentIndex(click.tab);
        auto* view = w.findChild<QTableView*>(QString::fromLatin1(click.view));
        const QPoint at = view->visualRect(view->model()->index(click.row, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.takeFirst().at(0).value<QList<int>>(), click.baselines);
    }
}

void TestChecksWindow::printPreviewShowsTheBook()
{
    Document document;
    document.adoptImported(network(), QStringLiteral("net.xml"));
    ChecksWindow w(document);
    int pages = -1;
    QString title;
    QTimer timer;
    timer.setInterval(50);
    connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>())
            pages = preview->pageCount();
        title = dialog->windowTitle();
        dialog->reject();
    });
    timer.start();
    w.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
    QCOMPARE(title, QStringLiteral("点検計算簿"));
    QVERIFY(pages >= 1);
}

// The project's known points give the closures tab: K1 → K2 over baselines 1 and 2,
// 200 mm off to the north, stands out and selects its route; before there are known
// points the tab is off and the summary says what is missing.
void TestChecksWindow::closuresOfTheKnownPoints()
{
    AdjustmentNetwork net(36.2, 139.4, 30);
    net.place("K1", 0, 0, 0);
    net.place("N1", 1500, 300, 10);
    net.place("K2", 2500, 2000, 20);
    net.place("N2", 3000, 2500, 15);
    const Eigen::Matrix3d s = AdjustmentNetwork::isotropic(0.003);
    net.baseline("K1", "N1", s);
    net.baselineNeu("N1", "K2", s, Eigen::Vector3d(0.2, 0, 0));
    net.baseline("K2", "N2", s);
    Document document;
    document.adoptImported(net.model, QStringLiteral("net.xml"));
    ChecksWindow w(document);
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabs"));
    QVERIFY(!tabs->isTabEnabled(ChecksWindow::ClosuresTab));
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("summary"))->text().contains(QStringLiteral("既知点がありません")));

    KnownPointList known;
    for (const char* name : {"K1", "K2"})
        known << net.known(name).given;
    document.setKnownPoints(known, QStringLiteral("既知点"));
    QVERIFY(tabs->isTabEnabled(ChecksWindow::ClosuresTab));
    const CheckTableModel* closures = w.table(ChecksWindow::ClosuresTab);
    QCOMPARE(closures->rowCount(), 1);
    QCOMPARE(closures->data(closures->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("K1 → K2"));
    QCOMPARE(closures->data(closures->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("1, 2"));
    QVERIFY(standsOut(closures, 0));
    QCOMPARE(closures->baselinesAt(0), (QList<int>{1, 2}));
    QVERIFY(tabs->tabText(ChecksWindow::ClosuresTab).contains(QStringLiteral("不合格 1")));
    QVERIFY(!w.result()->pass());

    // The closure's limit is 60 mm + 20 mm·√2 = 88 mm north; from 120 mm on it is 148 mm,
    // and the 200 mm passes from 172 mm on.
    auto* baseNE = w.findChild<QDoubleSpinBox*>(QStringLiteral("closureBaseNE"));
    auto* perSideNE = w.findChild<QDoubleSpinBox*>(QStringLiteral("closurePerSideNE"));
    QVERIFY(baseNE && perSideNE);
    QCOMPARE(baseNE->value(), 60.0);
    baseNE->setValue(120);
    QCOMPARE(document.surveySettings().checks.closureBaseNE, 0.120);
    QVERIFY(standsOut(closures, 0));
    baseNE->setValue(172);
    QVERIFY(!standsOut(closures, 0));
    QCOMPARE(w.result()->failedClosures(), 0);
    perSideNE->setValue(19);
    QVERIFY(standsOut(closures, 0));
    w.findChild<QPushButton*>(QStringLiteral("defaultsButton"))->click();
    QCOMPARE(document.surveySettings().checks.closureBaseNE, CheckSettings{}.closureBaseNE);
    QCOMPARE(document.surveySettings().checks.closurePerSideNE, CheckSettings{}.closurePerSideNE);
    QVERIFY(standsOut(closures, 0));

    // Switched off, baseline 2 leaves the pair without a route (K2 stays in the network
    // by baseline 3): listed, failing nothing.
    document.toggleSwitches({2});
    QCOMPARE(closures->rowCount(), 1);
    QCOMPARE(closures->data(closures->index(0, 8), Qt::DisplayRole).toString(), QStringLiteral("－"));
    QVERIFY(!standsOut(closures, 0));
    QCOMPARE(w.result()->failedClosures(), 0);
}

QTEST_MAIN(TestChecksWindow)
#include "tst_checkswindow.moc"
