// Renders the login dialog, the main window with a project open, its file menu with
// recent files, the time view of the grid, the antenna heights being edited, the
// question before two points are merged, the progress of long work, a refused file's
// message, the checks window, the known points (from the known-point file beside the
// exchange file) and the adjustment window over that project (and over a generated survey
// with a blunder, for its suspect) into PNG files, for the README, the manual and for
// checking by eye how the Japanese texts come out:
//   bemsol-screenshots OUTDIR EXCHANGE_FILE
// Run it under xvfb-run: the menus are windows of their own, taken from the screen.
// Not a test.

#include "exchangegenerator.h"
#include "fakeuserdialogs.h"
#include "truepoints.h"
#include "grid/baselinegridmodel.h"
#include "grid/baselinegridview.h"
#include "grid/celleditdialog.h"
#include "grid/gridcolumns.h"
#include "grid/pointdialog.h"
#include "geodesy/dmstext.h"
#include "project/workfieldsfile.h"
#include "document/document.h"
#include "import/exchangeimport.h"
#include "project/knownpointfile.h"
#include "windows/adjustmentwindow.h"
#include "windows/checkswindow.h"
#include "windows/knownpointswindow.h"
#include "shell/mainwindow.h"
#include "shell/logindialog.h"
#include "shell/recentfiles.h"
#include "shell/userdialogs.h"
#include "shell/workprogress.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

bool save(QWidget* w, const QString& path)
{
    QTest::qWait(200);
    const bool ok = w->grab().save(path);
    qInfo("%s %s", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// A part of the screen, for what spans several windows (menus, dialogs over the window).
bool saveScreenArea(const QRect& area, const QString& path)
{
    QTest::qWait(300);
    const bool ok = QGuiApplication::primaryScreen()
                        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                        .save(path);
    qInfo("%s %s", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// Answers as the fake does, except that a yes/no question is put in the real box, which
// is pictured over the window and the editor that asked it and then declined.
class PicturingDialogs : public FakeUserDialogs
{
public:
    QString questionPicture;
    bool pictured = false;

    bool askYesNo(QWidget* parent, const QString& question) override
    {
        questions.append(question);
        QTimer::singleShot(500, [this, parent] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            QRect area = box->frameGeometry().united(parent->window()->frameGeometry());
            if (QWidget* main = parent->window()->parentWidget())
                area = area.united(QRect(main->frameGeometry().topLeft(), QSize(1, 1)));
            pictured = saveScreenArea(area.adjusted(-16, -16, 16, 16), questionPicture);
            if (auto* no = box->findChild<QPushButton*>(QString::fromLatin1(QtUserDialogs::noButtonName)))
                no->click();
        });
        return QtUserDialogs().askYesNo(parent, question);
    }
};

// The example's point 1004 renumbered 1003, a number another point has: the question
// before the two become one.
bool saveMergeQuestion(MainWindow& window, PicturingDialogs& dialogs, const QString& path)
{
    window.menuItem(QStringLiteral("miPointName"))->trigger();
    PointDialog* editor = window.pointEditor();
    if (!editor)
        return false;
    editor->numberList()->setCurrentIndex(editor->numberList()->findText(QStringLiteral("1004")));
    editor->numberCheck()->setChecked(true);
    editor->newNumberBox()->setText(QStringLiteral("1003"));
    QTest::qWait(300);
    dialogs.questionPicture = path;
    editor->changeButton()->click();
    const bool ok = dialogs.pictured && !window.document().modified();
    editor->close();
    return ok;
}

// The grid in Japanese time, with the popup of the time headers open over them.
bool saveTimeView(MainWindow& window, const QString& path)
{
    window.menuItem(QStringLiteral("miDispTime1"))->trigger();
    QHeaderView* header = window.grid()->horizontalHeader();
    const int x = header->sectionViewportPosition(GridColumn::StartTime) + 20;
    QMenu* popup = window.menu(QStringLiteral("mnDispTime"));
    popup->popup(header->viewport()->mapToGlobal(QPoint(x, header->height())));
    QTest::qWait(300);
    const int right = header->sectionViewportPosition(GridColumn::StartPtCode);
    const QRect shown = window.frameGeometry();
    const QRect area(shown.topLeft(),
                     QSize(header->viewport()->mapToGlobal(QPoint(right, 0)).x() - shown.left(), 330));
    const bool ok = saveScreenArea(area, path);
    popup->close();
    window.menuItem(QStringLiteral("miDispTime0"))->trigger();
    return ok;
}

// The last columns, the antenna heights, in cell-edit mode with the cell editor open
// over the heights of two set-ups.
bool saveAntennaHeights(MainWindow& window, const QString& path)
{
    BaselineGridView* grid = window.grid();
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QTest::keyClick(grid, Qt::Key_F2, Qt::ControlModifier);
    grid->setCurrentIndex(grid->model()->index(4, GridColumn::StartAntennaHeight));
    grid->selectionModel()->select(QItemSelection(grid->model()->index(4, GridColumn::StartAntennaHeight),
                                                  grid->model()->index(5, GridColumn::StartAntennaHeight)),
                                   QItemSelectionModel::ClearAndSelect);
    window.menuItem(QStringLiteral("miCellEdit"))->trigger();
    CellEditDialog* editor = window.cellEditor();
    if (!editor)
        return false;
    // Below the last row, under the heights it changes.
    const int lastRow = grid->model()->rowCount() - 1;
    const QRect below = grid->visualRect(grid->model()->index(lastRow, GridColumn::PPMode));
    const QRect shown = window.frameGeometry();
    editor->move(shown.right() - editor->frameGeometry().width() - 24,
                 grid->viewport()->mapToGlobal(below.bottomLeft()).y() + 12);
    editor->textBox()->setText(QStringLiteral("1.552"));
    QTest::qWait(200);
    const QRect area(shown.topLeft(), QPoint(shown.right(), editor->frameGeometry().bottom() + 12));
    const bool ok = saveScreenArea(area, path);
    editor->close();
    QTest::keyClick(grid, Qt::Key_F2, Qt::ControlModifier);
    grid->horizontalScrollBar()->setValue(0);
    return ok;
}

// The file menu opened on its 最近使ったファイル, with a surveyor's recent work listed.
bool saveRecentFilesMenu(MainWindow& window, const QString& path)
{
    RecentFiles recent(ProgramSettingsPath());
    recent.clear();
    for (const char* file : {"/home/sokuryo/業務/北沢地区/TTC/kitazawa-0612.xml",
                             "/home/sokuryo/業務/北沢地区/北沢地区4級基準点.dat",
                             "/home/sokuryo/業務/中浦地区/TTC/nakaura-0727.xml",
                             "/home/sokuryo/業務/中浦地区/中浦地区3級基準点.dat"})
        recent.add(QString::fromUtf8(file));

    QMenu* fileMenu = window.menu(QStringLiteral("mnFile"));
    QMenu* recentMenu = window.menu(QStringLiteral("mnRecent"));
    const QRect title = window.menuBar()->actionGeometry(fileMenu->menuAction());
    fileMenu->popup(window.menuBar()->mapToGlobal(title.bottomLeft()));
    QTest::qWait(200);
    fileMenu->setActiveAction(recentMenu->menuAction());
    const QRect item = fileMenu->actionGeometry(recentMenu->menuAction());
    recentMenu->popup(fileMenu->mapToGlobal(item.topRight()));
    QTest::qWait(300);

    const QRect shown = window.frameGeometry();
    const QRect area(shown.topLeft(),
                     QPoint(recentMenu->geometry().right() + 16,
                            std::max(fileMenu->geometry().bottom(), recentMenu->geometry().bottom()) + 40));
    const bool ok = QGuiApplication::primaryScreen()
                        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                        .save(path);
    qInfo("%s %s", ok ? "wrote" : "could not write", qPrintable(path));
    recentMenu->close();
    fileMenu->close();
    return ok;
}

// The progress of a long drawing, part way through, over the main window.
bool saveWorkProgress(MainWindow& window, const QString& path)
{
    WorkProgress progress(&window, QStringLiteral("帳票を作成しています"));
    const ProgressCallback report = progress.callback();
    report(0, 1000);
    QTest::qWait(1000); // it shows only for work that lasts
    report(420, 1000);
    auto* dialog = window.findChild<QProgressDialog*>(QString::fromLatin1(WorkProgress::objectName));
    return dialog && save(dialog, path);
}

// The message the window shows for another program's XML chosen with 開く: the refusal,
// the file's path and the reason, in the program's own message box.
bool saveRefusal(MainWindow& window, const QString& path)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("業務/北沢地区/TTC"));
    QDir().mkpath(folder);
    const QString other = folder + QStringLiteral("/kitazawa-0612.xml");
    QFile f(other);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n</kml>\n");
    f.close();
    const Outcome refused = window.document().open(other);
    if (refused)
        return false;
    bool ok = false;
    QTimer::singleShot(300, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        ok = box->objectName() == QLatin1String(QtUserDialogs::messageBoxName)
             && box->windowTitle() == QStringLiteral("Bemsol") && save(box, path);
        box->accept();
    });
    QtUserDialogs dialogs;
    dialogs.showMessage(&window, refused);
    return ok;
}

// 網平均計算 over a generated survey whose baseline 9 is 60 mm off: the suspect's bar and
// its row in the baselines.
bool saveSuspect(UserDialogs& dialogs, const QString& path)
{
    GeneratorOptions options;
    options.baselines = 40;
    options.seed = 11;
    options.blunders = {9};
    options.blunderMm = 60;
    ProjectModel model;
    if (!ImportExchangeBytes(generateExchangeFile(options), model))
        return false;
    KnownPointList known;
    for (const TruePoint& t : truePoints(planSurvey(resolvedOptions(options))))
        if (t.known)
            known << KnownPoint{t.number, t.name, t.latitude, t.longitude, t.height, {}, {}};
    Document document;
    document.adoptImported(model, QStringLiteral("generated.xml"));
    document.setKnownPoints(known, QStringLiteral("既知点の読込"));
    AdjustmentWindow adjustment(document, dialogs);
    adjustment.show();
    adjustment.findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(AdjustmentWindow::BaselinesTab);
    return adjustment.result() && adjustment.result()->suspect && save(&adjustment, path);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        qWarning("usage: bemsol-screenshots OUTDIR EXCHANGE_FILE");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString exchange = QString::fromLocal8Bit(argv[2]);
    PicturingDialogs dialogs;
    bool ok = true;

    QTemporaryDir programDir;
    QFile login(programDir.filePath("prtct.dat"));
    if (!login.open(QIODevice::WriteOnly))
        return 1;
    login.write("\"Bemsol Making Syubo And Kibo\"\r\n\"\x8e\x52\x93\x63\"\r\n\"pw\"\r\n"); // 山田
    login.close();
    LoginDialog dialog(LoginFileStore(FileLocations(programDir.path(), QString())), dialogs);
    dialog.show();
    dialog.passwordBox()->setText("pw");
    ok &= save(&dialog, out.filePath("bemsol-login.png"));
    dialog.hide();

    MainWindow window(QCoreApplication::applicationDirPath(), dialog.userName(), dialogs);
    window.resize(1180, 620);
    window.show();
    window.openFile(QFileInfo(exchange).absoluteFilePath());
    BaselineGridView* grid = window.grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, GridColumn::Session));
    ok &= save(&window, out.filePath("bemsol-main-window.png"));
    ok &= saveTimeView(window, out.filePath("bemsol-time-view.png"));
    ok &= saveAntennaHeights(window, out.filePath("bemsol-antenna-heights.png"));
    ok &= saveMergeQuestion(window, dialogs, out.filePath("bemsol-merge-question.png"));
    ok &= saveRecentFilesMenu(window, out.filePath("bemsol-recent-files.png"));
    ok &= saveWorkProgress(window, out.filePath("work-progress.png"));
    ok &= saveRefusal(window, out.filePath("refusal-names-file.png"));

    ChecksWindow checks(window.document());
    checks.show();
    ok &= save(&checks, out.filePath("checks-window.png"));

    // The example's known points, and a point being added with an elevation only.
    const QString knownFile = QFileInfo(exchange).dir().filePath(QStringLiteral("sample-known-points.csv"));
    const Result<KnownPointList> known = ReadKnownPointFile(knownFile);
    if (!known) {
        qWarning("%s", qPrintable(known.message()));
        return 1;
    }
    KnownPointList points = *known;
    // Where the exchange file puts 1006, as a surveyor might have its published place.
    const ProjectModel& project = window.document().model();
    for (int b = 1; b <= project.baselineCount() && points.size() == known->size(); ++b) {
        const BaselineRecord& baseline = project.baselines[b];
        if (project.endOccupationOf(baseline).pointName != u"1006")
            continue;
        const std::optional<double> latitude = ParseDmsText(baseline.endPoint.posN);
        const std::optional<double> longitude = ParseDmsText(baseline.endPoint.posE);
        if (latitude && longitude)
            points << KnownPoint{QStringLiteral("1006"), project.endOccupationOf(baseline).ptCode, *latitude,
                                 *longitude, {}, 513.25, {}};
    }
    window.document().setKnownPoints(points, QStringLiteral("既知点の読込"));
    KnownPointsWindow knownWindow(window.document(), dialogs);
    knownWindow.show();
    knownWindow.view()->setCurrentIndex(knownWindow.view()->model()->index(2, 5));
    ok &= save(&knownWindow, out.filePath("known-points-window.png"));

    // The checks again, now with the closure between the two control points (1006 has no
    // ellipsoidal height without a geoid model, so it closes nothing).
    checks.findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentIndex(ChecksWindow::ClosuresTab);
    ok &= save(&checks, out.filePath("checks-closures.png"));

    // 網平均計算 over the example's two control points, with the made-up geoid model and
    // the work's fields beside the exchange file: the adjusted points and the summary.
    window.document().setKnownPoints(*known, QStringLiteral("既知点の読込"));
    SurveySettings settings = window.document().surveySettings();
    settings.files.geoidPath = QFileInfo(exchange).dir().filePath(QStringLiteral("sample-geoid.asc"));
    const Result<WorkFields> fields =
        ReadWorkFieldsFile(QFileInfo(exchange).dir().filePath(QStringLiteral("sample-fields.txt")));
    if (fields)
        settings.work = *fields;
    window.document().setSurveySettings(settings, QStringLiteral("geoidPath"));
    AdjustmentWindow adjustment(window.document(), dialogs);
    adjustment.show();
    ok &= save(&adjustment, out.filePath("adjustment-window.png"));
    ok &= saveSuspect(dialogs, out.filePath("adjustment-suspect.png"));
    return ok && dialogs.messages.isEmpty() ? 0 : 1;
}
