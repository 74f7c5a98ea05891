// The 網平均計算 window driven through its widgets: a project without known points says
// what is missing, the settings it shares with 点検計算 run both again and come back with
// the companion file, a planted blunder is the suspect and goes with one click (one undo
// command) and comes back with 元に戻す, 作業情報 is edited as one command, and a
// double-click asks for the baselines of a row.
#include "fakeuserdialogs.h"

#include "exchangegenerator.h"
#include "truepoints.h"

#include "document/document.h"
#include "geodesy/planezone.h"
#include "import/exchangeimport.h"
#include "windows/adjustmentmodels.h"
#include "windows/adjustmentwindow.h"
#include "windows/checkmodels.h"
#include "windows/checkswindow.h"
#include "windows/workfieldsdialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// A generated survey of 40 baselines whose vectors are drawn from their covariances,
// with a 60 mm blunder on the baselines named, and its known points at their true
// positions.
struct Survey
{
    ProjectModel model;
    KnownPointList known;
};

Survey generatedSurvey(const QList<int>& blunders = {})
{
    GeneratorOptions options;
    options.baselines = 40;
    options.seed = 11;
    options.blunders = blunders;
    options.blunderMm = 60;
    Survey s;
    if (!ImportExchangeBytes(generateExchangeFile(options), s.model))
        qFatal("the generated survey did not import");
    for (const TruePoint& t : truePoints(planSurvey(resolvedOptions(options))))
        if (t.known)
            s.known << KnownPoint{t.number, t.name, t.latitude, t.longitude, t.height, {}, {}};
    return s;
}

// The window runs again when the event loop is next free, once for all notices.
void settle()
{
    QCoreApplication::processEvents();
}

template <typename T>
T* child(const QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child named %s", name);
    return found;
}

bool showingResults(const AdjustmentWindow& w)
{
    return child<QStackedWidget>(w, "pages")->currentIndex() == 0;
}

QString cell(const QAbstractItemModel* m, int row, int column)
{
    return m->index(row, column).data().toString();
}

bool standsOut(const QAbstractItemModel* m, int row)
{
    return m->index(row, 0).data(Qt::BackgroundRole).isValid();
}

int rowOfBaseline(const AdjustmentTableModel* baselines, int baseline)
{
    for (int row = 0; row < baselines->rowCount(); ++row)
        if (cell(baselines, row, 0) == QString::number(baseline))
            return row;
    return -1;
}

// The baselines of the project that end at `point`, read from its set-ups.
QList<int> baselinesEndingAt(const ProjectModel& model, const QString& point, const QSet<int>& off = {})
{
    QList<int> found;
    for (int b = 1; b <= model.baselineCount(); ++b) {
        const BaselineRecord& r = model.baselines[b];
        if (!off.contains(b) && (model.occupations[r.startOccupation].pointName == point ||
                                 model.occupations[r.endOccupation].pointName == point))
            found << b;
    }
    return found;
}

} // namespace

class TestAdjustmentWindow : public QObject
{
    Q_OBJECT

private slots:
    void withoutKnownPointsSaysWhatIsMissing();
    void settingsAreSharedAndKept();
    void slopeLimitJudgesTheBaselines();
    void suspectGoesWithOneClickAndComesBack();
    void workFieldsAreOneCommand();
    void doubleClickAsksForTheBaselines();
    void parameterFileChosenAndCleared();
};

void TestAdjustmentWindow::withoutKnownPointsSaysWhatIsMissing()
{
    const Survey survey = generatedSurvey();
    Document document;
    document.adoptImported(survey.model, QStringLiteral("gen.xml"));
    FakeUserDialogs dialogs;
    AdjustmentWindow w(document, dialogs);
    QSignalSpy asked(&w, &AdjustmentWindow::knownPointsRequested);

    // No table, empty or not: the word of what is missing and the way to the 既知点 window.
    QVERIFY(!showingResults(w));
    QVERIFY(!w.result());
    QVERIFY(child<QLabel>(w, "missingText")->text().contains(QStringLiteral("既知点がありません")));
    child<QPushButton>(w, "knownPointsButton")->click();
    QCOMPARE(asked.size(), 1);

    // Known points that no set-up names: the adjustment cannot run, and says why.
    document.setKnownPoints({{QStringLiteral("Z99"), QStringLiteral("遠い点"), 35, 139, 10.0, {}, {}}},
                            QStringLiteral("既知点"));
    settle();
    QVERIFY(!showingResults(w));
    QVERIFY(child<QLabel>(w, "missingText")->text().contains(QStringLiteral("網平均計算ができません")));

    // The project's own known points: every point of the project adjusted or held.
    document.setKnownPoints(survey.known, QStringLiteral("既知点"));
    settle();
    QVERIFY(showingResults(w));
    QSet<QString> points;
    for (int o = 1; o <= survey.model.occupationCount(); ++o)
        points.insert(survey.model.occupations[o].pointName);
    const AdjustmentTableModel* table = w.table(AdjustmentWindow::PointsTab);
    QCOMPARE(table->rowCount(), int(points.size()));
    int held = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        held += cell(table, row, 2) == QStringLiteral("既知点 (固定)") ? 1 : 0;
    QCOMPARE(held, int(survey.known.size()));

    // A new point given as known with an elevation only (no geoid model to make it an
    // ellipsoidal height) holds nothing: adjusted as the new point it is, and named.
    const int row = int(survey.known.size()); // the first new point
    const QString number = cell(table, row, 0);
    KnownPointList withElevation = survey.known;
    withElevation << KnownPoint{number, QString(), 35, 139, {}, 12.5, {}};
    document.setKnownPoints(withElevation, QStringLiteral("既知点"));
    settle();
    QCOMPARE(cell(table, row, 0), number);
    QCOMPARE(cell(table, row, 2), QStringLiteral("既知点 (使用しない)"));
    QCOMPARE(cell(table, row + 1, 2), QStringLiteral("新点"));
    const AdjustmentTableModel* leftOut = w.table(AdjustmentWindow::LeftOutTab);
    QCOMPARE(leftOut->rowCount(), 1);
    QCOMPARE(cell(leftOut, 0, 1), number);
    document.undoStack().undo();

    // Undone twice: back to nothing known, and to the word again.
    document.undoStack().undo();
    document.undoStack().undo();
    settle();
    QVERIFY(!showingResults(w));
    QCOMPARE(w.table(AdjustmentWindow::PointsTab)->rowCount(), 0);
}

// The class set in either window is the other's too and runs both; the adjustment's own
// settings, the files and 作業情報 come back with the companion file.
void TestAdjustmentWindow::settingsAreSharedAndKept()
{
    const Survey survey = generatedSurvey();
    Document document;
    document.adoptImported(survey.model, QStringLiteral("gen.xml"));
    document.setKnownPoints(survey.known, QStringLiteral("既知点"));
    FakeUserDialogs dialogs;
    AdjustmentWindow w(document, dialogs);
    ChecksWindow checks(document);
    QVERIFY(w.result());
    QCOMPARE(w.result()->surveyClass, SurveyClass::First);
    const double covarianceSigma0 = *w.result()->summary.sigma0;

    // 2級 here is 2級 in 点検計算; 3級 there is 3級 here.
    child<QComboBox>(w, "classBox")->setCurrentIndex(1);
    QCOMPARE(document.surveySettings().checks.surveyClass, SurveyClass::Second);
    QCOMPARE(w.result()->surveyClass, SurveyClass::Second);
    QCOMPARE(child<QComboBox>(checks, "classBox")->currentText(), QStringLiteral("2級"));
    QCOMPARE(checks.result()->settings.surveyClass, SurveyClass::Second);
    child<QComboBox>(checks, "classBox")->setCurrentIndex(2);
    settle();
    QCOMPARE(child<QComboBox>(w, "classBox")->currentText(), QStringLiteral("3級"));
    QCOMPARE(w.result()->surveyClass, SurveyClass::Third);

    // The rules' fixed variances weigh the baselines otherwise: another σ₀.
    child<QComboBox>(w, "weightsBox")->setCurrentIndex(1);
    QCOMPARE(w.result()->settings.weights, AdjustmentWeights::Fixed);
    QVERIFY(std::abs(*w.result()->summary.sigma0 - covarianceSigma0) > 1e-6);

    // One known point held: the hypothesis network, compared at the others.
    auto* tabs = child<QTabWidget>(w, "tabs");
    QVERIFY(!tabs->isTabEnabled(AdjustmentWindow::HypothesisTab));
    auto* fixedBox = child<QComboBox>(w, "fixedPointBox");
    QCOMPARE(fixedBox->count(), 1 + survey.known.size());
    fixedBox->setCurrentIndex(1);
    const QString heldAlone = survey.known[0].number;
    QCOMPARE(w.result()->fixed, QStringList{heldAlone});
    QVERIFY(tabs->isTabEnabled(AdjustmentWindow::HypothesisTab));
    QCOMPARE(w.table(AdjustmentWindow::HypothesisTab)->rowCount(), int(survey.known.size()) - 1);

    // The closures between the known points are found when their tab is shown: one row
    // for every pair, all joined by the network.
    QCOMPARE(w.closuresTable()->rowCount(), 0);
    tabs->setCurrentIndex(AdjustmentWindow::ClosuresTab);
    const int pairs = int(survey.known.size() * (survey.known.size() - 1) / 2);
    QCOMPARE(w.closuresTable()->rowCount(), pairs);
    QVERIFY(tabs->tabText(AdjustmentWindow::ClosuresTab).contains(QStringLiteral("(%1").arg(pairs)));
    child<QComboBox>(w, "weightsBox")->setCurrentIndex(0);
    QCOMPARE(w.closuresTable()->rowCount(), pairs); // shown, so found again at once
    child<QComboBox>(w, "weightsBox")->setCurrentIndex(1);
    tabs->setCurrentIndex(AdjustmentWindow::PointsTab);

    // 自動 names the zone it took.
    const QString automatic = child<QComboBox>(w, "zoneBox")->itemText(0);
    QCOMPARE(automatic, QStringLiteral("自動 (第%1系)").arg(PlaneZoneNumeral(w.result()->zone)));

    // A spin box stepped three times is one command.
    auto* heightLimit = child<QDoubleSpinBox>(w, "heightSigmaLimit");
    const int commands = document.undoStack().count();
    for (int step = 0; step < 3; ++step)
        heightLimit->stepDown();
    QCOMPARE(document.undoStack().count(), commands + 1);
    QCOMPARE(w.result()->settings.heightSigmaLimit, 0.197);
    QCOMPARE(checks.settings().closureBaseNE, CheckSettings{}.closureBaseNE);
    child<QDoubleSpinBox>(checks, "closureBaseNE")->setValue(45);
    WorkFields work;
    work.workName = QStringLiteral("○○地区1級基準点測量");
    document.setWorkFields(work);

    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("survey.dat"));
    QVERIFY(document.writeProjectFiles(project));
    Document reopened;
    QVERIFY(reopened.openProjectFile(project));
    AdjustmentWindow again(reopened, dialogs);
    ChecksWindow checksAgain(reopened);
    QCOMPARE(child<QComboBox>(again, "classBox")->currentText(), QStringLiteral("3級"));
    QCOMPARE(child<QComboBox>(checksAgain, "classBox")->currentText(), QStringLiteral("3級"));
    QCOMPARE(child<QComboBox>(again, "weightsBox")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(again, "fixedPointBox")->currentData().toString(), heldAlone);
    QCOMPARE(child<QDoubleSpinBox>(again, "heightSigmaLimit")->value(), 197.0);
    QCOMPARE(child<QDoubleSpinBox>(checksAgain, "closureBaseNE")->value(), 45.0);
    QCOMPARE(again.result()->surveyClass, SurveyClass::Third);
    QCOMPARE(again.result()->fixed, QStringList{heldAlone});
    QCOMPARE(reopened.surveySettings().work.workName, work.workName);
    QCOMPARE(reopened.undoStack().count(), 0); // showing the settings changed nothing
}

// A baseline fails when its 斜距離の残差 exceeds the limit in the box: the rows beyond
// it, and no other, stand out, and the tab counts them.
void TestAdjustmentWindow::slopeLimitJudgesTheBaselines()
{
    const Survey survey = generatedSurvey();
    Document document;
    document.adoptImported(survey.model, QStringLiteral("gen.xml"));
    document.setKnownPoints(survey.known, QStringLiteral("既知点"));
    FakeUserDialogs dialogs;
    AdjustmentWindow w(document, dialogs);
    const AdjustmentTableModel* baselines = w.table(AdjustmentWindow::BaselinesTab);
    for (int row = 0; row < baselines->rowCount(); ++row)
        QVERIFY(!standsOut(baselines, row));

    // The residuals as the table prints them, whole millimetres as they are judged; a
    // limit a millimetre under the largest fails that one and any as large.
    QList<double> residuals;
    for (int row = 0; row < baselines->rowCount(); ++row)
        residuals << std::abs(cell(baselines, row, 6).toDouble() * 1000);
    const double largest = *std::max_element(residuals.begin(), residuals.end());
    QVERIFY(largest >= 2);
    const double limit = largest - 1;
    child<QDoubleSpinBox>(w, "slopeResidualLimit")->setValue(limit);
    int beyond = 0;
    for (int row = 0; row < baselines->rowCount(); ++row) {
        QCOMPARE(standsOut(baselines, row), residuals[row] > limit);
        QCOMPARE(cell(baselines, row, 10), residuals[row] > limit ? QStringLiteral("不合格") : QStringLiteral("合格"));
        beyond += residuals[row] > limit ? 1 : 0;
    }
    QVERIFY(beyond >= 1);
    QVERIFY(!w.result()->pass());
    QVERIFY(child<QTabWidget>(w, "tabs")->tabText(AdjustmentWindow::BaselinesTab).contains(QStringLiteral("不合格 %1").arg(beyond)));
    QVERIFY(child<QLabel>(w, "summary")->text().contains(QStringLiteral("不合格")));

    child<QPushButton>(w, "defaultsButton")->click();
    QCOMPARE(document.surveySettings().adjustment.slopeResidualLimit, AdjustmentSettings{}.slopeResidualLimit);
    QVERIFY(w.result()->pass());

    // Two edits in one go are one run, when the event loop is next free.
    QSignalSpy runs(&w, &AdjustmentWindow::refreshed);
    document.toggleSwitches({1});
    document.toggleSwitches({2});
    QCOMPARE(runs.size(), 0);
    settle();
    QCOMPARE(runs.size(), 1);
    QVERIFY(!w.result()->baselineNumbered(1) && !w.result()->baselineNumbered(2));
    QCOMPARE(w.result()->switchedOffCount, 2);
}

// Baseline 9 off by 60 mm is the suspect; one click switches it off as one command, the
// network passes without it; 元に戻す brings it and the suspect back.
void TestAdjustmentWindow::suspectGoesWithOneClickAndComesBack()
{
    const Survey survey = generatedSurvey({9});
    Document document;
    document.adoptImported(survey.model, QStringLiteral("gen.xml"));
    document.setKnownPoints(survey.known, QStringLiteral("既知点"));
    FakeUserDialogs dialogs;
    AdjustmentWindow w(document, dialogs);
    QCOMPARE(w.result()->suspect, std::optional<int>(9));
    auto* suspectBar = child<QFrame>(w, "suspectBar");
    auto* excludedBar = child<QFrame>(w, "excludedBar");
    QVERIFY(!suspectBar->isHidden());
    QVERIFY(excludedBar->isHidden());
    QVERIFY(suspectBar->findChild<QLabel*>()->text().contains(QStringLiteral("基線 9")));
    const AdjustmentTableModel* baselines = w.table(AdjustmentWindow::BaselinesTab);
    for (int row = 0; row < baselines->rowCount(); ++row)
        QCOMPARE(baselines->suspect(row), row == rowOfBaseline(baselines, 9));
    QVERIFY(cell(baselines, rowOfBaseline(baselines, 9), 9).contains(QStringLiteral("疑わしい")));

    const int commands = document.undoStack().count();
    child<QPushButton>(w, "excludeSuspectButton")->click();
    settle();
    QVERIFY(!document.switchOn(9));
    QCOMPARE(document.switchedOffBaselines().size(), 1);
    QCOMPARE(document.undoStack().count(), commands + 1);
    QCOMPARE(document.undoStack().undoText(), QStringLiteral("基線 9 の除外"));
    QVERIFY(!w.result()->baselineNumbered(9));
    QCOMPARE(w.result()->suspect, std::nullopt);
    QVERIFY(std::abs(*w.result()->summary.sigma0 - 1.0) < 0.5);
    QCOMPARE(rowOfBaseline(baselines, 9), -1);
    QVERIFY(suspectBar->isHidden());
    QVERIFY(!excludedBar->isHidden());
    const AdjustmentTableModel* leftOut = w.table(AdjustmentWindow::LeftOutTab);
    QCOMPARE(leftOut->rowCount(), 1);
    QCOMPARE(cell(leftOut, 0, 1), QStringLiteral("9"));
    QCOMPARE(leftOut->baselinesAt(0), QList<int>{9});

    child<QPushButton>(w, "undoExclusionButton")->click();
    settle();
    QVERIFY(document.switchOn(9));
    QCOMPARE(document.undoStack().index(), commands);
    QCOMPARE(w.result()->suspect, std::optional<int>(9));
    QVERIFY(!suspectBar->isHidden());
    QVERIFY(excludedBar->isHidden());
    QCOMPARE(w.table(AdjustmentWindow::LeftOutTab)->rowCount(), 0);

    // Excluded again, then the same survey opened afresh: its baseline 9 is on, the
    // suspect again, and nothing says it was excluded.
    child<QPushButton>(w, "excludeSuspectButton")->click();
    QVERIFY(!excludedBar->isHidden());
    document.adoptImported(survey.model, QStringLiteral("again.xml"));
    document.setKnownPoints(survey.known, QStringLiteral("既知点"));
    settle();
    QCOMPARE(w.result()->suspect, std::optional<int>(9));
    QVERIFY(!suspectBar->isHidden());
    QVERIFY(excludedBar->isHidden());
}

void TestAdjustmentWindow::workFieldsAreOneCommand()
{
    const Survey survey = generatedSurvey();
    Document document;
    document.adoptImported(survey.model, QStringLiteral("gen.xml"));
    FakeUserDialogs dialogs;
    AdjustmentWindow w(document, dialogs); // without known points too
    const int commands = document.undoStack().count();

    const auto open = [&w] {
        child<QPushButton>(w, "workFieldsButton")->click();
        auto* dialog = w.findChild<WorkFieldsDialog*>(QStringLiteral("WorkFieldsDialog"));
        if (!dialog || !dialog->isVisible())
            qFatal("作業情報 did not open");
        return dialog;
    };
    WorkFieldsDialog* dialog = open();
    child<QLineEdit>(*dialog, "workName")->setText(QStringLiteral("○○地区1級基準点測量"));
    child<QLineEdit>(*dialog, "areaName")->setText(QStringLiteral("  ○○地区 "));
    child<QLineEdit>(*dialog, "period")->setText(QStringLiteral("令和7年4月1日 ～ 令和7年9月30日"));
    dialog->changeButton()->click();
    settle();
    QVERIFY(!w.findChild<WorkFieldsDialog*>() || !w.findChild<WorkFieldsDialog*>()->isVisible());
    WorkFields expected;
    expected.workName = QStringLiteral("○○地区1級基準点測量");
    expected.areaName = QStringLiteral("○○地区");
    expected.period = QStringLiteral("令和7年4月1日 ～ 令和7年9月30日");
    QCOMPARE(document.surveySettings().work, expected);
    QCOMPARE(document.undoStack().count(), commands + 1);
    QVERIFY(document.modified());

    // Opened again it shows what the project holds; a second change is a command of its
    // own, and 変更 with nothing changed pushes none.
    dialog = open();
    QCOMPARE(child<QLineEdit>(*dialog, "areaName")->text(), expected.areaName);
    child<QLineEdit>(*dialog, "chiefEngineer")->setText(QStringLiteral("測量 太郎"));
    dialog->changeButton()->click();
    settle();
    QCOMPARE(document.undoStack().count(), commands + 2);
    open()->changeButton()->click();
    settle();
    QCOMPARE(document.undoStack().count(), commands + 2);

    document.undoStack().undo();
    QCOMPARE(document.surveySettings().work, expected);
    document.undoStack().undo();
    QCOMPARE(document.surveySettings().work, WorkFields{});
    QVERIFY(!document.modified());
}

void TestAdjustmentWindow::doubleClickAsksForTheBaselines()
{
    const Survey survey = generatedSurvey();
    Document document;
    document.adoptImported(survey.model, QStringLiteral("gen.xml"));
    document.setKnownPoints(survey.known, QStringLiteral("既知点"));
    document.toggleSwitches({5});
    FakeUserDialogs dialogs;
    AdjustmentWindow w(document, dialogs);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSignalSpy chosen(&w, &AdjustmentWindow::baselinesChosen);
    auto* tabs = child<QTabWidget>(w, "tabs");

    const auto doubleClick = [&](int tab, const char* view, int row) {
        tabs->setCurrentIndex(tab);
        auto* table = child<QTableView>(w, view);
        const QPoint at = table->visualRect(table->model()->index(row, 1)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        if (chosen.size() != 1)
            return QList<int>{-1};
        QList<int> baselines = chosen.takeFirst().at(0).value<QList<int>>();
        std::sort(baselines.begin(), baselines.end());
        return baselines;
    };

    // A baseline its own; a point those that end at it, the one switched off left out.
    const AdjustmentTableModel* baselines = w.table(AdjustmentWindow::BaselinesTab);
    QCOMPARE(doubleClick(AdjustmentWindow::BaselinesTab, "baselinesView", 3),
             QList<int>{cell(baselines, 3, 0).toInt()});
    const AdjustmentTableModel* points = w.table(AdjustmentWindow::PointsTab);
    for (int row = 0; row < points->rowCount(); ++row) {
        const QString number = cell(points, row, 0);
        if (!baselinesEndingAt(survey.model, number).contains(5))
            continue;
        QCOMPARE(doubleClick(AdjustmentWindow::PointsTab, "pointsView", row),
                 baselinesEndingAt(survey.model, number, {5}));
    }
    QCOMPARE(doubleClick(AdjustmentWindow::LeftOutTab, "leftOutView", 0), QList<int>{5});
}

// The .par file is read when chosen: a refused one is named in a message and changes
// nothing; one that does not reach the network stops the adjustment with the reason; 解除
// and 元に戻す are changes of the settings like any other.
void TestAdjustmentWindow::parameterFileChosenAndCleared()
{
    const Survey survey = generatedSurvey();
    Document document;
    document.adoptImported(survey.model, QStringLiteral("gen.xml"));
    document.setKnownPoints(survey.known, QStringLiteral("既知点"));
    FakeUserDialogs dialogs;
    AdjustmentWindow w(document, dialogs);
    QVERIFY(showingResults(w));
    auto* shownName = child<QLabel>(w, "semiDynamicName");
    QVERIFY(shownName->text().startsWith(QStringLiteral("なし")));

    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return f.fileName();
    };
    const QString refused = write("refused.par", "not a parameter file\n");
    // Nodes around Tokyo, far from the generated network.
    const QString elsewhere = write("elsewhere.par", "2024 parameters\nMeshCode dB dL dH\n"
                                                     "53394600 0.002 -0.003 0.02\n53394605 0.002 -0.003 0.02\n"
                                                     "53394650 0.002 -0.003 0.02\n53394655 0.002 -0.003 0.02\n");
    dialogs.semiDynamicAnswers = {refused, elsewhere};
    const int commands = document.undoStack().count();
    child<QPushButton>(w, "semiDynamicButton")->click();
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages[0].message.contains(QStringLiteral("refused.par")));
    QVERIFY(document.surveySettings().files.semiDynamicPath.isEmpty());
    QCOMPARE(document.undoStack().count(), commands);

    child<QPushButton>(w, "semiDynamicButton")->click();
    settle();
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(document.surveySettings().files.semiDynamicPath, elsewhere);
    QCOMPARE(document.undoStack().count(), commands + 1);
    QVERIFY(shownName->text().contains(QStringLiteral("elsewhere.par")));
    QVERIFY(!showingResults(w));
    QVERIFY(child<QLabel>(w, "missingText")->text().contains(QStringLiteral("範囲外")));

    document.undoStack().undo();
    settle();
    QVERIFY(document.surveySettings().files.semiDynamicPath.isEmpty());
    QVERIFY(showingResults(w));
    document.undoStack().redo();
    settle();
    QVERIFY(!showingResults(w));

    // Cleared right after it was chosen, the choice and its clearing come to nothing.
    child<QPushButton>(w, "clearSemiDynamicButton")->click();
    settle();
    QVERIFY(document.surveySettings().files.semiDynamicPath.isEmpty());
    QCOMPARE(document.undoStack().count(), commands);
    QVERIFY(showingResults(w));
    QVERIFY(shownName->text().startsWith(QStringLiteral("なし")));
}

QTEST_MAIN(TestAdjustmentWindow)
#include "tst_adjustmentwindow.moc"
