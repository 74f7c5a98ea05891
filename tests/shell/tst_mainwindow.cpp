/*
 * Drives MainWindow through its menus, keys and mouse with Qt Test. init gives each test a fresh
 * program folder holding a ChangeName.ini name table, a FakeUserDialogs that answers the open,
 * save and save-question prompts from queued answers, and a shown window. Tests load a project
 * either through the open menu from the sample XML or directly with document().adoptImported over
 * a ModelBuilder model, then act on the grid and read its cells back through the grid model. They
 * cover the menu tree, the caption and its unsaved mark, sorting, the time view, column
 * visibility, cell-edit mode, undo and redo, and the child windows that select rows in the grid.
 */
#include "fakeuserdialogs.h"
#include "gridmouse.h"
#include "modelbuilder.h"
#include "grid/baselinegridmodel.h"
#include "grid/baselinegridview.h"
#include "grid/celleditdialog.h"
#include "grid/gridcolumns.h"
#include "shell/mainwindow.h"
#include "shell/aboutdialog.h"
#include "windows/adjustmentwindow.h"
#include "windows/checkswindow.h"
#include "windows/diagramwindow.h"
#include "windows/knownpointsmodel.h"
#include "windows/knownpointswindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// TEST_DATA_DIR is a string macro from the build; string-literal concatenation joins it to the
// file name at compile time.
const QString smallSurvey = QStringLiteral(TEST_DATA_DIR "/small-survey.xml");

// One baseline per entry, from S<row> with receiver R<row> to E<row>, each end with a
// set-up of its own.
ProjectModel modelOf(const QStringList& sessions, const QStringList& startTimes = {})
{
    // ModelBuilder collects the baselines and turns them into a ProjectModel in build.
    ModelBuilder b;
    // Baselines are counted from 1. When startTimes is shorter than sessions, the later baselines
    // get empty times; when a time is given, start and end get the same value.
    for (int i = 1; i <= sessions.size(); ++i) {
        const QString time = i <= startTimes.size() ? startTimes[i - 1] : QString();
        // For example, modelOf({"x", "y"}) gives baseline 1 from S1 to E1 in session x with
        // receiver R1, and baseline 2 from S2 to E2 in session y with receiver R2.
        b.baseline(QStringLiteral("S%1").arg(i), QStringLiteral("E%1").arg(i),
                   {.session = sessions[i - 1], .startTime = time, .endTime = time},
                   {.receiverName = QStringLiteral("R%1").arg(i)}, {});
    }
    return b.build();
}

// The display texts of one column, top to bottom, so a sorted grid gives them in sorted order.
QStringList column(const MainWindow& w, int c)
{
    QStringList texts;
    for (int r = 0; r < w.gridModel()->rowCount(); ++r)
        texts << w.gridModel()->index(r, c).data().toString();
    return texts;
}

// The caption as the desktop shows it, with the mark of unsaved changes ("*") in place
// of Qt's "[*]" while the project differs from its file.
QString shownTitle(const QWidget& window)
{
    return window.windowHandle()->title();
}

QPoint cellCentre(BaselineGridView* grid, int row, int col)
{
    // visualRect is in viewport coordinates, which is what a mouse event sent to the viewport
    // expects.
    return grid->visualRect(grid->model()->index(row, col)).center();
}

void clickCell(BaselineGridView* grid, int row, int col, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(grid->viewport(), button, {}, cellCentre(grid, row, col));
}

void clickHeader(QHeaderView* header, int section, Qt::MouseButton button = Qt::LeftButton)
{
    // The middle of the section: its start in the header's viewport plus half its width, at half
    // the header's height.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), button, {}, at);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around every test function, so no test sees another test's window,
    // folder or queued answers.
    void init();
    void cleanup();

    void menuTree_data();
    void menuTree();
    void opensExchangeFileWithNameTable();
    void opensProjectFileAndRefusesBadOnes();
    void saveQuestionCancelPaths();
    void switchColumn();
    void sortingFromTheHeader();
    void timeViewAcrossMidnight();
    void columnHideShowAcrossReopen();
    void cellEditOverBlockSelectedUpwards();
    void cellEditFromTheBlockStart_data();
    void cellEditFromTheBlockStart();
    void antennaHeightColumns();
    void functionKeysNeedCtrl();
    void aboutBoxOpensOnce();
    void undoAndRedoFromTheMenuAndKeys();
    void desktopKeysAndUnsavedMark();
    void checksAndDiagramFollowTheGrid();

private:
    // The window is given a reference to *dialogs_, so cleanup destroys the window first, then the
    // dialogs and the folder.
    std::unique_ptr<QTemporaryDir> programDir_;
    std::unique_ptr<FakeUserDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
};

void TestMainWindow::init()
{
    programDir_ = std::make_unique<QTemporaryDir>();
    QFile table(programDir_->filePath("ChangeName.ini"));
    QVERIFY(table.open(QIODevice::WriteOnly));
    // The comment line is skipped. As the open test shows, the SS entry turns session 1 into A1
    // and the RN entry turns receiver name R2 into RX.
    table.write("// sessions of the field crew\r\nSS,1,A1\r\nRN,R2,RX\r\n");
    table.close();
    dialogs_ = std::make_unique<FakeUserDialogs>();
    // The window gets the folder where it reads the name table at start, the logged-in user name
    // shown in the about box, and the fake dialogs.
    window_ = std::make_unique<MainWindow>(programDir_->path(), QStringLiteral("山田"), *dialogs_);
    window_->show();
    // Mouse positions and header geometry depend on the window being exposed, so the test waits
    // for that before going on.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestMainWindow::cleanup()
{
    window_.reset();
    dialogs_.reset();
    programDir_.reset();
}

// Each row gives an item's object name, its caption and whether it is shown. The hidden items
// still exist as actions; some are reached only by shortcut, such as miCommon by Ctrl+Shift+F1.
void TestMainWindow::menuTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");

    const QList<std::tuple<const char*, const char*, bool>> items{
        {"miOpen", "開く(&O)", true},
        {"miUpdate", "上書き保存(&V)", true},
        {"miNamed", "名前を付けて保存(&E)", true},
        {"miEnd", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", true},
        {"miCommon", "共通ﾃﾞｰﾀ編集", false},
        {"miSession", "ｾｯｼｮﾝ名編集(&S)", true},
        {"miPointName", "点名編集(&P)", true},
        {"miReceiverName", "受信機名称編集(&R)", true},
        {"miReceiverSN", "受信機番号編集", false},
        {"miAntennaType", "ｱﾝﾃﾅﾀｲﾌﾟ編集(&A)", true},
        {"miAntennaSN", "ｱﾝﾃﾅ番号編集", false},
        {"miCell", "セル編集", false},
        {"miDisp0", "No", false},
        {"miDisp3", "開始日時", true},
        {"miDisp19", "解析ﾓｰﾄﾞ", true},
        {"miSyuboSession", "ｾｯｼｮﾝを考慮して出力", true},
        {"miSyuboAll", "全て出力", true},
        {"miKibo", "GPS測量観測記簿(&K)", true},
        {"miKnownPoints", "既知点(&T)", true},
        {"miChecks", "点検計算(&C)", true},
        {"miDiagram", "観測図(&D)", true},
        {"miAdjustment", "網平均計算(&A)", true},
        {"miAdjustmentBookPreview", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", true},
        {"miResultsTablePdf", "PDFに保存(&F)", true},
        {"miAccuracyTablePreview", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", true},
        {"miNetworkDiagramPdf", "PDFに保存(&F)", true},
        {"miTenkenKatei", "点検計算書（仮定網）", true},
        {"miTenkenTyoufuku", "点検計算書（重複基線較差）", true},
        {"miTenkenKanheigou", "点検計算書（環閉合）", true},
        {"miTenkenDensi", "点検計算書（電子基準点）", true},
        {"miSeido", "精度管理表", true},
        {"miSeidoTenken", "精度管理計算書（点検測量）", true},
        {"miSeidoKatei", "精度管理計算書（仮定・実用_偏差）", true},
        {"miKijuntenSeika", "基準点成果表", true},
        {"miSuutiSeika", "数値成果ファイル出力", true},
        {"AllOn", "全○", true},
        {"AllOff", "全×", true},
        {"miDispTime0", "UTC", true},
        {"miDispTime1", "UTC+09:00(日本）", true},
        {"miCellEdit", "編集", true},
        {"miVersion", "ﾊﾞｰｼﾞｮﾝ情報(&A)", true},
    };
    // The row tag is the object name, so a failure names the item concerned.
    for (const auto& [name, caption, visible] : items)
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption) << visible;
}

void TestMainWindow::menuTree()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    // menuItem looks an action up by object name; a null result fails the row before any caption
    // is read.
    QAction* item = window_->menuItem(name);
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->isVisible(), visible);

    // The menu bar shows six menus; the three popups of the grid are not among them.
    QStringList bar;
    // The menu bar itself holds six top-level menus. The grid's popups are reached only through
    // menu() by object name.
    for (QAction* a : window_->menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, (QStringList{"ﾌｧｲﾙ(&F)", "ﾃﾞｰﾀ編集(&E)", "表示(&V)", "帳票出力(&P)", "成果出力(&A)",
                               "ﾍﾙﾌﾟ(&H)"}));
    // The submenu's title is read from the QMenu, not from an action.
    QCOMPARE(window_->menu("miSyubo")->title(), QStringLiteral("GPS測量観測手簿(&S)"));
    // The documents of the adjustment, each a submenu of 帳票出力 after 網平均計算.
    QStringList printMenu;
    for (QAction* a : window_->menu("mnPrint")->actions())
        printMenu << a->text();
    // Only the end of the print menu is fixed. QVERIFY2 prints the whole joined list on failure.
    QVERIFY2(printMenu.join(u'|').endsWith(QStringLiteral(
                 "網平均計算(&A)|三次元網平均計算簿(&B)|成果表(&R)|精度管理表(&Q)|網図(&N)")),
             qPrintable(printMenu.join(u'|')));
    // Defaults at start: miDisp5 is checked and the time view is UTC, not the other zone.
    QVERIFY(window_->menuItem("miDisp5")->isChecked());
    QVERIFY(window_->menuItem("miDispTime0")->isChecked());
    QVERIFY(!window_->menuItem("miDispTime1")->isChecked());
}

void TestMainWindow::opensExchangeFileWithNameTable()
{
    // With no project open, the caption is the program name and version alone, and the grid is
    // empty.
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21"));
    QCOMPARE(window_->gridModel()->rowCount(), 0);

    dialogs_->openAnswers = {smallSurvey};
    window_->menuItem("miOpen")->trigger();

    QCOMPARE(dialogs_->openAsked, 1);
    QCOMPARE(dialogs_->saveQuestionAsked, 0); // nothing was changed
    QVERIFY(dialogs_->messages.isEmpty());
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21 - ") + smallSurvey);
    // Rows are numbered 1 to 3 and every baseline starts switched on.
    QCOMPARE(column(*window_, GridColumn::No), (QStringList{"1", "2", "3"}));
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"○", "○", "○"}));
    // ChangeName.ini beside the program was read at start and applied to the import.
    QCOMPARE(column(*window_, GridColumn::Session), (QStringList{"A1", "A1", "2"}));
    QCOMPARE(column(*window_, GridColumn::EndReceiverName), (QStringList{"RX", "R3", ""}));
    // GPS time as stored, less its 13 leap seconds.
    QCOMPARE(column(*window_, GridColumn::StartTime),
             (QStringList{"05/01/02 00:59:47", "05/01/02 00:59:47", "05/01/02 00:59:46"}));
    // An imported exchange file has no project file yet, but opening it is not an edit, so the
    // project is not modified.
    QVERIFY(window_->document().notYetSaved());
    QVERIFY(!window_->document().modified());
}

void TestMainWindow::opensProjectFileAndRefusesBadOnes()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("survey.dat");
    // Open the sample, then save it under a project name through the save-as item; the caption
    // then names the project file.
    dialogs_->openAnswers = {smallSurvey};
    window_->menuItem("miOpen")->trigger();
    dialogs_->saveAnswers = {project};
    window_->menuItem("miNamed")->trigger();
    QVERIFY(QFile::exists(project));
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21 - ") + project);

    // adoptImported replaces the project directly with one baseline, so the later reopen of the
    // project file can be seen to restore three rows.
    window_->document().adoptImported(modelOf({"x"}), "/elsewhere/other.xml");
    QCOMPARE(window_->gridModel()->rowCount(), 1);

    dialogs_->openAnswers = {project};
    window_->menuItem("miOpen")->trigger();
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21 - ") + project);
    QCOMPARE(window_->document().projectFileName(), project);
    QVERIFY(!window_->document().notYetSaved());
    // A project file is not converted again: the sessions are the saved ones.
    QCOMPARE(column(*window_, GridColumn::Session), (QStringList{"A1", "A1", "2"}));

    // A refused project file and a name in capitals change nothing.
    QFile bad(dir.filePath("bad.dat"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Sixty bytes of 'x' form a file that opening refuses.
    bad.write(QByteArray(60, 'x'));
    bad.close();
    QVERIFY(QFile::copy(smallSurvey, dir.filePath("SURVEY.XML")));
    const QString caption = shownTitle(*window_);
    // The fake gives one queued answer per open dialog: the bad file on this trigger, the
    // capitalised name on the next.
    dialogs_->openAnswers = {dir.filePath("bad.dat"), dir.filePath("SURVEY.XML")};
    window_->menuItem("miOpen")->trigger();
    // Only bad.dat raises a message. The capitalised .XML name is then ignored without one,
    // leaving the caption and the three rows as they were.
    QCOMPARE(dialogs_->messages.size(), 1);
    // The refusal names the file below its own words, in a box with the program's title.
    QVERIFY2(dialogs_->messages[0].message.startsWith(QStringLiteral("読込できません\n") +
                                                      QDir::toNativeSeparators(dir.filePath("bad.dat")) + u'\n'),
             qPrintable(dialogs_->messages[0].message));
    // The message box title is empty.
    QVERIFY(dialogs_->messages[0].title.isEmpty());
    window_->menuItem("miOpen")->trigger();
    QCOMPARE(dialogs_->messages.size(), 1);
    QCOMPARE(shownTitle(*window_), caption);
    QCOMPARE(window_->gridModel()->rowCount(), 3);
}

void TestMainWindow::saveQuestionCancelPaths()
{
    window_->document().adoptImported(modelOf({"1", "2"}), "/x/survey.xml");
    // UpdateCellData takes the field, the baselines to change and the new text, and returns true
    // when it changed the project.
    QVERIFY(window_->document().UpdateCellData(ProjectField::StartReceiverName, {1}, "edited"));
    QVERIFY(window_->document().modified());

    // Cancel on open: no open dialog, the project stays.
    dialogs_->saveQuestionAnswers = {DocumentView::SaveAnswer::Cancel};
    dialogs_->openAnswers = {smallSurvey};
    // Cancel at the save question stops before the open dialog, so openAsked stays 0.
    window_->menuItem("miOpen")->trigger();
    QCOMPARE(dialogs_->saveQuestionAsked, 1);
    QCOMPARE(dialogs_->openAsked, 0);
    QCOMPARE(window_->gridModel()->rowCount(), 2);

    // Cancel on close, and Yes with the save dialog cancelled: the window stays.
    dialogs_->saveQuestionAnswers = {DocumentView::SaveAnswer::Cancel,
                                     DocumentView::SaveAnswer::Yes};
    // The first close gets Cancel. The second gets Yes, which asks for a file name; with no save
    // answer queued no file is chosen, so close returns false both times.
    QVERIFY(!window_->close());
    QVERIFY(!window_->close());
    QCOMPARE(dialogs_->saveAsked, 1);
    QVERIFY(window_->isVisible());
    // occupations[1] is baseline 1's start set-up, so the edit survives both refused closes.
    QCOMPARE(window_->document().model().occupations[1].receiverName, QStringLiteral("edited"));

    // No on open drops the changes; a cancelled open dialog then changes nothing.
    dialogs_->saveQuestionAnswers = {DocumentView::SaveAnswer::No};
    // An empty answer stands for a cancelled open dialog.
    dialogs_->openAnswers = {QString()};
    window_->menuItem("miOpen")->trigger();
    QCOMPARE(dialogs_->openAsked, 1);
    // Still the changed project: the title keeps its mark.
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21 - /x/survey.xml*"));
    QCOMPARE(window_->gridModel()->rowCount(), 2);

    dialogs_->saveQuestionAnswers = {DocumentView::SaveAnswer::No};
    // With No, close discards the changes and succeeds.
    QVERIFY(window_->close());
    QVERIFY(!window_->isVisible());
}

void TestMainWindow::switchColumn()
{
    window_->document().adoptImported(modelOf({"1", "2", "3"}), "/x.xml");
    BaselineGridView* grid = window_->grid();

    // A click on the switch cell toggles it; clicking the same cell again switches it back.
    clickCell(grid, 1, GridColumn::SW);
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"○", "×", "○"}));
    clickCell(grid, 1, GridColumn::SW);
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"○", "○", "○"}));
    clickCell(grid, 1, GridColumn::Session); // other cells only select
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"○", "○", "○"}));

    // A right click on the switch column's header opens the AllSw popup.
    clickHeader(grid->horizontalHeader(), GridColumn::SW, Qt::RightButton);
    QMenu* popup = window_->menu("AllSw");
    QVERIFY(popup->isVisible());
    window_->menuItem("AllOff")->trigger();
    // Triggering the action does not close the popup, so the test closes it before checking that
    // other header clicks open nothing.
    popup->close();
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"×", "×", "×"}));
    QVERIFY(window_->gridModel()->switchedOnBaselines().isEmpty());

    // A right click elsewhere on the header opens nothing.
    clickHeader(grid->horizontalHeader(), GridColumn::Session, Qt::RightButton);
    QVERIFY(!popup->isVisible());
    QVERIFY(!window_->menu("mnDispTime")->isVisible());

    // Each click and the switch-all were one edit each: the project is modified, and
    // 元に戻す takes them back one by one.
    QVERIFY(window_->document().modified());
    QAction* undo = window_->menuItem("miUndo");
    // The undo item's text names the newest command.
    QCOMPARE(undo->text(), QStringLiteral("元に戻す 全×"));
    undo->trigger();
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"○", "○", "○"}));
    undo->trigger();
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"○", "×", "○"}));
    undo->trigger();
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"○", "○", "○"}));
    // After three undos the project is back at its opened state, so it is no longer modified.
    QVERIFY(!window_->document().modified());

    // Space switches the selected rows, wherever sorting put them, as one edit.
    window_->gridModel()->sortByColumnText(GridColumn::Session);
    grid->selectScatteredRows({0, 2});
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"×", "○", "×"}));
    QCOMPARE(window_->document().switchedOffBaselines(), (QSet<int>{1, 3}));
    // The space press was one command, so a single Ctrl+Z switches both rows back.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"○", "○", "○"}));
}

void TestMainWindow::sortingFromTheHeader()
{
    // Sessions A2, A10, A2 and B. The click on row 2 only selects; the click on row 0's switch
    // turns baseline 1 off.
    window_->document().adoptImported(modelOf({"A2", "A10", "A2", "B"}), "/x.xml");
    BaselineGridView* grid = window_->grid();
    clickCell(grid, 2, GridColumn::Session);
    clickCell(grid, 0, GridColumn::SW); // baseline 1 off

    // Sorting is by text, so A10 comes before A2 and gives the order 2, 1, 3, 4. The tied A2 rows
    // keep baseline order, 1 before 3. The switches and point names move with their baselines.
    clickHeader(grid->horizontalHeader(), GridColumn::Session);
    QCOMPARE(column(*window_, GridColumn::No), (QStringList{"2", "1", "3", "4"}));
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"○", "×", "○", "○"}));
    QCOMPARE(column(*window_, GridColumn::StartPointName), (QStringList{"S2", "S1", "S3", "S4"}));

    // Clicking a column that does not sort changes nothing.
    clickHeader(grid->horizontalHeader(), GridColumn::StartPtCode);
    // StartPtCode does not sort, so the order stays 2, 1, 3, 4.
    QCOMPARE(column(*window_, GridColumn::No), (QStringList{"2", "1", "3", "4"}));

    // "No" sits in the fixed column; its header restores the baseline order and makes
    // column 0 current.
    clickHeader(grid->fixedColumnView()->horizontalHeader(), GridColumn::No);
    // The fixed column's header restores baseline order; baseline 1's switch is still off.
    QCOMPARE(column(*window_, GridColumn::No), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(column(*window_, GridColumn::SW), (QStringList{"×", "○", "○", "○"}));
    QCOMPARE(grid->currentIndex().column(), int(GridColumn::No));
}

void TestMainWindow::timeViewAcrossMidnight()
{
    // Stored in GPS time, 13 s ahead of UTC in 2004 and 2005.
    const ProjectModel m = modelOf({"2", "1"}, {"2004/12/31 20:00:13", "2005/01/01 1:00:13"});
    window_->document().adoptImported(m, "/x.xml");
    BaselineGridView* grid = window_->grid();
    // headers reads the model's header text for the start and end time columns, which names the
    // current time view.
    const auto headers = [grid] {
        QHeaderView* header = grid->horizontalHeader();
        return QStringList{
            header->model()->headerData(GridColumn::StartTime, Qt::Horizontal).toString(),
            header->model()->headerData(GridColumn::EndTime, Qt::Horizontal).toString()};
    };
    QCOMPARE(column(*window_, GridColumn::StartTime),
             (QStringList{"04/12/31 20:00:00", "05/01/01 01:00:00"}));
    QCOMPARE(headers(), (QStringList{"開始日時(UTC)", "終了日時(UTC)"}));

    // A right click on a time header opens the mnDispTime popup; the two view items check one
    // another off.
    clickHeader(grid->horizontalHeader(), GridColumn::EndTime, Qt::RightButton);
    QMenu* popup = window_->menu("mnDispTime");
    QVERIFY(popup->isVisible());
    window_->menuItem("miDispTime1")->trigger();
    popup->close();
    QVERIFY(window_->menuItem("miDispTime1")->isChecked());
    QVERIFY(!window_->menuItem("miDispTime0")->isChecked());
    QCOMPARE(column(*window_, GridColumn::StartTime),
             (QStringList{"05/01/01 05:00:00", "05/01/01 10:00:00"}));
    QCOMPARE(headers(), (QStringList{"開始日時(日本時間)", "終了日時(日本時間)"}));

    // Reopening keeps the checked view; sorted rows keep their own times.
    window_->document().adoptImported(m, "/x.xml");
    clickHeader(grid->horizontalHeader(), GridColumn::Session);
    QCOMPARE(column(*window_, GridColumn::EndTime),
             (QStringList{"05/01/01 10:00:00", "05/01/01 05:00:00"}));
    QCOMPARE(headers(), (QStringList{"開始日時(日本時間)", "終了日時(日本時間)"}));

    // Back to UTC: the check moves over and the cells and headers follow.
    window_->menuItem("miDispTime0")->trigger();
    QVERIFY(window_->menuItem("miDispTime0")->isChecked());
    QVERIFY(!window_->menuItem("miDispTime1")->isChecked());
    QCOMPARE(column(*window_, GridColumn::EndTime),
             (QStringList{"05/01/01 01:00:00", "04/12/31 20:00:00"}));
    QCOMPARE(headers(), (QStringList{"開始日時(UTC)", "終了日時(UTC)"}));
}

void TestMainWindow::columnHideShowAcrossReopen()
{
    window_->document().adoptImported(modelOf({"1"}), "/x.xml");
    BaselineGridView* grid = window_->grid();
    // The width set here is restored when the column is shown again.
    grid->setColumnWidth(GridColumn::StartPtCode, 77);
    QAction* item = window_->menuItem("miDisp6");

    // miDisp6 hides StartPtCode; the action's check mark follows the column's visibility.
    item->trigger();
    QVERIFY(!item->isChecked());
    QVERIFY(grid->isColumnHidden(GridColumn::StartPtCode));

    dialogs_->openAnswers = {smallSurvey};
    // Opening another file keeps the hidden column hidden and leaves the others shown.
    window_->menuItem("miOpen")->trigger();
    QCOMPARE(window_->gridModel()->rowCount(), 3);
    QVERIFY(grid->isColumnHidden(GridColumn::StartPtCode));
    QVERIFY(!grid->isColumnHidden(GridColumn::EndPtCode));

    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(!grid->isColumnHidden(GridColumn::StartPtCode));
    QCOMPARE(grid->columnWidth(GridColumn::StartPtCode), 77);
}

void TestMainWindow::cellEditOverBlockSelectedUpwards()
{
    window_->document().adoptImported(modelOf({"1", "2", "3", "4", "5", "6"}), "/x.xml");
    BaselineGridView* grid = window_->grid();
    grid->setFocus();
    QMenu* popup = window_->menu("mnCellEdit");

    // Select rows 5 to 3 of the start receiver column, from the bottom up.
    clickCell(grid, 4, GridColumn::StartReceiverName);
    // Two Shift+Up presses from row 4 make row 2 current and select rows 2 to 4, with the anchor
    // at the bottom.
    QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(grid->selectedRowRange(), std::make_pair(2, 4));

    // Cell-edit mode off: a right click opens nothing.
    clickCell(grid, 0, GridColumn::Session, Qt::RightButton);
    QVERIFY(!popup->isVisible());

    // The fixed column's colour is the visible sign of cell-edit mode, so it is compared before
    // and after.
    const QColor normal = grid->fixedCellColor();
    QTest::keyClick(grid, Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(grid->cellEditMode());
    QVERIFY(grid->fixedCellColor() != normal);

    // The popup depends on the current cell, not on the clicked one, and the right click
    // leaves the selection alone.
    clickCell(grid, 0, GridColumn::Session, Qt::RightButton);
    QVERIFY(popup->isVisible());
    popup->close();
    QCOMPARE(grid->selectedRowRange(), std::make_pair(2, 4));
    QCOMPARE(grid->currentIndex().column(), int(GridColumn::StartReceiverName));

    // miCellEdit opens a CellEditDialog filled from the anchor cell, here R5 on row 4.
    window_->menuItem("miCellEdit")->trigger();
    CellEditDialog* editor = window_->cellEditor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->windowTitle(), QStringLiteral("編集"));
    // The text of the cell where the selection began, at the bottom of the block.
    QCOMPARE(editor->text(), QStringLiteral("R5"));
    editor->textBox()->setText(QStringLiteral("ﾄﾘﾝﾌﾞﾙ 5700"));
    QTest::mouseClick(editor->changeButton(), Qt::LeftButton);

    // The change is written to every selected row of the current column, rows 2 to 4.
    QCOMPARE(column(*window_, GridColumn::StartReceiverName),
             (QStringList{"R1", "R2", "ﾄﾘﾝﾌﾞﾙ 5700", "ﾄﾘﾝﾌﾞﾙ 5700", "ﾄﾘﾝﾌﾞﾙ 5700", "R6"}));
    // occupations[5] is baseline 3's start set-up, so the grid edit reached the project.
    QCOMPARE(window_->document().model().occupations[5].receiverName,
             QStringLiteral("ﾄﾘﾝﾌﾞﾙ 5700"));
    QVERIFY(window_->document().modified());
    // The editor disappears only once the event loop has run, so QTRY_VERIFY polls.
    QTRY_VERIFY(!window_->cellEditor());

    // The current column moved to a column the editor does not change while it was
    // open: neither the project nor the grid changes.
    window_->menuItem("miCellEdit")->trigger();
    // Clicking StartPointName while the editor is open moves the current column to one the editor
    // does not write, so its change is dropped.
    editor = window_->cellEditor();
    clickCell(grid, 3, GridColumn::StartPointName);
    editor->textBox()->setText(QStringLiteral("X"));
    QTest::mouseClick(editor->changeButton(), Qt::LeftButton);
    QCOMPARE(column(*window_, GridColumn::StartPointName),
             (QStringList{"S1", "S2", "S3", "S4", "S5", "S6"}));

    // Ctrl+F2 again ends cell-edit mode.
    QTest::keyClick(grid, Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(!grid->cellEditMode());
    QCOMPARE(grid->fixedCellColor(), normal);
}

// fromRow and fromColumn are where the drag begins. In the rows where written is not -1 it equals
// fromColumn, so the editor writes the column where the drag began, over every row the drag
// covered. A drag from column 5 opens no popup.
void TestMainWindow::cellEditFromTheBlockStart_data()
{
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<int>("written"); // the column the editor writes; -1: no popup

    QTest::newRow("receiver to antenna serial") << 0 << 9 << 2 << 12 << 9;
    QTest::newRow("antenna serial back to receiver, upwards") << 2 << 12 << 0 << 9 << 12;
    QTest::newRow("point number into receiver") << 0 << 5 << 2 << 9 << -1;
    QTest::newRow("processing mode back to point number") << 1 << 19 << 0 << 5 << 19;
}

void TestMainWindow::cellEditFromTheBlockStart()
{
    QFETCH(int, fromRow);
    QFETCH(int, fromColumn);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    QFETCH(int, written);
    ProjectModel m = modelOf({"1", "2", "3", "4"});
    for (int b = 1; b <= 4; ++b) {
        // occupations[2b-1] is baseline b's start set-up, so baseline 2 gets antenna serial A2 and
        // processing mode P2. The columns then hold distinct texts, which makes any change
        // visible.
        m.occupations[2 * b - 1].antennaSN = QStringLiteral("A%1").arg(b);
        m.baselines[b].ppMode = QStringLiteral("P%1").arg(b);
    }
    window_->document().adoptImported(m, "/x.xml");
    BaselineGridView* grid = window_->grid();
    // Columns in between hidden, so that both ends of every drag are in view.
    for (int c : {3, 4, 6, 8, 10, 11, 13, 14, 15, 16, 17, 18})
        window_->menuItem(QStringLiteral("miDisp%1").arg(c))->trigger();
    // Ctrl+F2 turns on cell-edit mode, in which the popup depends on the current cell.
    QTest::keyClick(grid, Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(grid->cellEditMode());

    // The press is at the from cell and the release at the to cell; the current index ends at the
    // release.
    gridmouse::drag(grid, fromRow, fromColumn, toRow, toColumn);
    QCOMPARE(grid->currentIndex(), grid->model()->index(toRow, toColumn));

    QMenu* popup = window_->menu("mnCellEdit");
    // The clicked cell (row 3, session) does not matter; the popup follows the dragged block.
    clickCell(grid, 3, GridColumn::Session, Qt::RightButton);
    QCOMPARE(popup->isVisible(), written >= 0);
    if (written < 0)
        return;
    popup->close();

    // A snapshot of the three editable columns; all except the written one must stay unchanged.
    const QList<QStringList> before{column(*window_, 9), column(*window_, 12), column(*window_, 19)};
    window_->menuItem("miCellEdit")->trigger();
    CellEditDialog* editor = window_->cellEditor();
    QVERIFY(editor);
    // The text of the cell where the drag began.
    QCOMPARE(editor->text(), column(*window_, written)[fromRow]);
    editor->textBox()->setText(QStringLiteral("new"));
    QTest::mouseClick(editor->changeButton(), Qt::LeftButton);

    // minmax orders the rows, so an upward drag covers the same block as a downward one.
    const auto [top, bottom] = std::minmax(fromRow, toRow);
    for (int c : {9, 12, 19}) {
        // Maps column 9, 12 or 19 to its snapshot in before.
        QStringList expected = before[c == 9 ? 0 : c == 12 ? 1 : 2];
        if (c == written)
            for (int r = top; r <= bottom; ++r)
                expected[r] = QStringLiteral("new");
        QCOMPARE(column(*window_, c), expected);
    }
}

void TestMainWindow::antennaHeightColumns()
{
    // Start set-ups 1, 3, 5 and end set-ups 2, 4, 6; baseline 3 starts on baseline 1's
    // set-up, shared as older project files keep them.
    ProjectModel m = modelOf({"1", "2", "3"});
    // An odd i gives whole part 1 and an even i gives 2, with i padded to three digits: i=1 gives
    // "1.001" and i=4 gives "2.004".
    for (int i = 1; i <= 6; ++i)
        m.occupations[i].antennaHeight = QStringLiteral("%1.%2").arg(i % 2 ? 1 : 2).arg(i, 3, 10, QChar(u'0'));
    // Baseline 3 now starts on set-up 1, so its start shows 1.001 and R1, and set-up 5 belongs to
    // no baseline.
    m.baselines[3].startOccupation = 1;
    for (int b = 1; b <= 3; ++b) {
        // Each baseline end carries a copy of its set-up's height, so the model starts consistent.
        m.baselines[b].startPoint.antHeight = m.startOccupationOf(m.baselines[b]).antennaHeight;
        m.baselines[b].endPoint.antHeight = m.endOccupationOf(m.baselines[b]).antennaHeight;
    }
    window_->document().adoptImported(m, "/x.xml");
    // A copy taken before any edit, compared after undo to prove everything was restored.
    const ProjectModel before = window_->document().model();
    BaselineGridView* grid = window_->grid();

    // Two columns after the twenty, each with its item in 表示(&V).
    QCOMPARE(grid->model()->columnCount(), 22);
    QCOMPARE(column(*window_, 20), (QStringList{"1.001", "1.003", "1.001"}));
    QCOMPARE(column(*window_, 21), (QStringList{"2.002", "2.004", "2.006"}));
    QCOMPARE(column(*window_, GridColumn::StartReceiverName), (QStringList{"R1", "R2", "R1"}));
    for (int c : {20, 21}) {
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("ｱﾝﾃﾅ高"));
        QAction* item = window_->menuItem(QStringLiteral("miDisp%1").arg(c));
        QVERIFY(item && item->isVisible() && item->isChecked());
        QCOMPARE(item->text(), QStringLiteral("ｱﾝﾃﾅ高"));
        QVERIFY(window_->menu("mnDisp")->actions().contains(item));
        // Each item toggles its column: the first trigger hides it and the second shows it again.
        item->trigger();
        QVERIFY(grid->isColumnHidden(c));
        item->trigger();
        QVERIFY(!grid->isColumnHidden(c));
    }

    // Columns in between hidden, so that the heights are in view beside the sessions.
    for (int c = 3; c <= 19; ++c)
        window_->menuItem(QStringLiteral("miDisp%1").arg(c))->trigger();
    // Ctrl+F2 enters cell-edit mode before the drag over rows 0 and 1 of the start antenna
    // heights.
    QTest::keyClick(grid, Qt::Key_F2, Qt::ControlModifier);
    gridmouse::drag(grid, 0, GridColumn::StartAntennaHeight, 1, GridColumn::StartAntennaHeight);
    QMenu* popup = window_->menu("mnCellEdit");
    clickCell(grid, 2, GridColumn::Session, Qt::RightButton);
    QVERIFY(popup->isVisible());
    popup->close();
    window_->menuItem("miCellEdit")->trigger();
    CellEditDialog* editor = window_->cellEditor();
    QVERIFY(editor);
    // The editor shows the anchor cell, row 0.
    QCOMPARE(editor->text(), QStringLiteral("1.001"));
    // The undo stack size before the change, to prove that the change adds one command.
    const int commands = window_->document().undoStack().count();
    editor->textBox()->setText(QStringLiteral("1.555"));
    QTest::mouseClick(editor->changeButton(), Qt::LeftButton);

    // The set-ups of rows 1 and 2, and every baseline end on them: baseline 3 shares the
    // first. The field book prints the set-up's height, the record the end's.
    const ProjectModel& after = window_->document().model();
    // Row 2 shows 1.555 too, since baseline 3 shares set-up 1.
    QCOMPARE(column(*window_, 20), (QStringList{"1.555", "1.555", "1.555"}));
    QCOMPARE(column(*window_, 21), (QStringList{"2.002", "2.004", "2.006"}));
    QCOMPARE(after.occupations[1].antennaHeight, QStringLiteral("1.555"));
    QCOMPARE(after.occupations[3].antennaHeight, QStringLiteral("1.555"));
    // Set-up 5, used by no baseline, keeps its height.
    QCOMPARE(after.occupations[5].antennaHeight, QStringLiteral("1.005"));
    for (int b = 1; b <= 3; ++b)
        QCOMPARE(after.baselines[b].startPoint.antHeight, QStringLiteral("1.555"));
    QCOMPARE(after.baselines[1].endPoint.antHeight, QStringLiteral("2.002"));
    QVERIFY(window_->document().modified());

    // One command: one 元に戻す takes all of it back.
    QCOMPARE(window_->document().undoStack().count(), commands + 1);
    window_->menuItem("miUndo")->trigger();
    // A single undo restores the whole model, set-ups and baseline ends alike.
    QVERIFY(window_->document().model() == before);
    QCOMPARE(column(*window_, 20), (QStringList{"1.001", "1.003", "1.001"}));
}

void TestMainWindow::functionKeysNeedCtrl()
{
    BaselineGridView* grid = window_->grid();
    grid->setFocus();
    QSignalSpy common(window_->menuItem("miCommon"), &QAction::triggered);
    QSignalSpy receiverSN(window_->menuItem("miReceiverSN"), &QAction::triggered);
    QSignalSpy antennaSN(window_->menuItem("miAntennaSN"), &QAction::triggered);

    // Bare F1, F2 and F11 trigger nothing, and bare F2 does not enter cell-edit mode.
    QTest::keyClick(grid, Qt::Key_F1);
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_F11);
    QCOMPARE(common.count() + receiverSN.count() + antennaSN.count(), 0);
    QVERIFY(!grid->cellEditMode());

    // With Ctrl, the keys reach the hidden items: Ctrl+Shift+F1 gives miCommon, Ctrl+F11
    // miReceiverSN and Ctrl+F12 miAntennaSN, once each.
    QTest::keyClick(grid, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_F11, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_F12, Qt::ControlModifier);
    QCOMPARE(common.count(), 1);
    QCOMPARE(receiverSN.count(), 1);
    QCOMPARE(antennaSN.count(), 1);
}

void TestMainWindow::aboutBoxOpensOnce()
{
    // The three numbers give the version text: 1, 2 and 0 show as 1.20.
    QCOMPARE(AboutVersionText(1, 2, 0), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.20"));

    window_->menuItem("miVersion")->trigger();
    AboutDialog* about = window_->aboutBox();
    QVERIFY(about && about->isVisible());
    // The box is modeless, so the main window stays usable while it is open.
    QVERIFY(!about->isModal());
    QCOMPARE(about->windowTitle(), QStringLiteral("Bemsolのﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(about->titleLabel()->text(), QStringLiteral("Bemsol"));
    // The window's own version, which matches the caption's Ver1.21.
    QCOMPARE(about->versionLabel()->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.21"));
    // The user name passed to the window in init.
    QCOMPARE(about->userLabel()->text(), QStringLiteral("山田"));

    window_->menuItem("miVersion")->trigger();
    // A second trigger brings back the same box instead of making another.
    QCOMPARE(window_->aboutBox(), about);
    QCOMPARE(window_->findChildren<AboutDialog*>().size(), 1);

    QTest::mouseClick(about->okButton(), Qt::LeftButton);
    // After OK the box is gone once events have been handled; QTRY_VERIFY polls for that.
    QTRY_VERIFY(!window_->aboutBox());
}

void TestMainWindow::undoAndRedoFromTheMenuAndKeys()
{
    window_->document().adoptImported(modelOf({"1", "2", "3"}), "/x.xml");
    QAction* undo = window_->menuItem("miUndo");
    QAction* redo = window_->menuItem("miRedo");
    QVERIFY(undo && redo);
    QVERIFY(!undo->isEnabled());

    // Baseline 2 is row 1; the edit enables undo and names it as a session-name change.
    window_->document().ChangeSessionData({2}, "B");
    QCOMPARE(column(*window_, GridColumn::Session), (QStringList{"1", "B", "3"}));
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("元に戻す ｾｯｼｮﾝ名の変更"));

    // The grid shows the old text again, and the project is as it was opened.
    QSignalSpy repaint(window_->gridModel(), &QAbstractItemModel::dataChanged);
    undo->trigger();
    QCOMPARE(column(*window_, GridColumn::Session), (QStringList{"1", "2", "3"}));
    QVERIFY(!window_->document().modified());
    // Only the changed cell is repainted.
    QCOMPARE(repaint.count(), 1);
    // One dataChanged whose top-left and bottom-right are both the one changed cell.
    QCOMPARE(repaint[0][0].toModelIndex(), window_->gridModel()->index(1, GridColumn::Session));
    QCOMPARE(repaint[0][1].toModelIndex(), window_->gridModel()->index(1, GridColumn::Session));

    redo->trigger();
    QCOMPARE(column(*window_, GridColumn::Session), (QStringList{"1", "B", "3"}));
    // Redo makes the project differ from its opened state again.
    QVERIFY(window_->document().modified());

    // Ctrl+Z and Ctrl+Y from the grid.
    window_->show();
    // The window is shown again and waited for, so the grid can take focus before the key presses.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->grid()->setFocus();
    // With focus in the grid, Ctrl+Z and Ctrl+Y work as undo and redo.
    QTest::keyClick(window_->grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(column(*window_, GridColumn::Session), (QStringList{"1", "2", "3"}));
    QTest::keyClick(window_->grid(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(column(*window_, GridColumn::Session), (QStringList{"1", "B", "3"}));
}

void TestMainWindow::checksAndDiagramFollowTheGrid()
{
    // Sessions 3, 1 and 2; sorting by session below puts baseline 2 in row 0.
    window_->document().adoptImported(modelOf({"3", "1", "2"}), "/x.xml");
    window_->menuItem("miChecks")->trigger();
    auto* checks = window_->findChild<ChecksWindow*>();
    QVERIFY(checks && checks->isVisible());
    // Opened again: the same window comes forward.
    window_->menuItem("miChecks")->trigger();
    QCOMPARE(window_->findChildren<ChecksWindow*>().size(), 1);

    // Baselines chosen in the window are selected as whole rows in the grid, wherever
    // the grid's sorting has put them.
    window_->gridModel()->sortByColumnText(GridColumn::Session);
    QCOMPARE(window_->gridModel()->baselineAt(0), 2);
    // A row counts as selected when both its switch cell and its processing-mode cell are
    // selected, so a whole row is needed. The result lists baseline numbers in ascending order.
    const auto selectedBaselines = [this] {
        QList<int> selected;
        const QItemSelectionModel* s = window_->grid()->selectionModel();
        for (int row = 0; row < window_->gridModel()->rowCount(); ++row)
            if (s->isSelected(window_->gridModel()->index(row, GridColumn::SW)) &&
                s->isSelected(window_->gridModel()->index(row, GridColumn::PPMode)))
                selected << window_->gridModel()->baselineAt(row);
        std::sort(selected.begin(), selected.end());
        return selected;
    };
    // Emitting the signal directly stands for a choice made in the window; baselines 1 and 3 are
    // selected in whichever rows the sort put them.
    emit checks->baselinesChosen({1, 3});
    QCOMPARE(selectedBaselines(), (QList<int>{1, 3}));

    window_->menuItem("miDiagram")->trigger();
    auto* diagram = window_->findChild<DiagramWindow*>();
    QVERIFY(diagram && diagram->isVisible());
    // The diagram chooses a single baseline, and the earlier selection is replaced.
    emit diagram->baselineChosen(2);
    QCOMPARE(selectedBaselines(), (QList<int>{2}));

    // 網平均計算 too, its double-click selecting in the grid; without known points its
    // button opens the 既知点 window.
    window_->menuItem("miAdjustment")->trigger();
    // A second trigger reuses the window, so there is still one AdjustmentWindow.
    window_->menuItem("miAdjustment")->trigger();
    QCOMPARE(window_->findChildren<AdjustmentWindow*>().size(), 1);
    auto* adjustment = window_->findChild<AdjustmentWindow*>();
    QVERIFY(adjustment->isVisible());
    emit adjustment->baselinesChosen({3});
    QCOMPARE(selectedBaselines(), (QList<int>{3}));
    QVERIFY(!window_->findChild<KnownPointsWindow*>());
    // With no known points set, the window's knownPointsButton opens the known-points window.
    adjustment->findChild<QPushButton*>(QStringLiteral("knownPointsButton"))->click();
    QVERIFY(window_->findChild<KnownPointsWindow*>());

    // 既知点 opens once as well, over the same project: its network column follows the
    // grid's switches.
    window_->menuItem("miKnownPoints")->trigger();
    window_->menuItem("miKnownPoints")->trigger();
    QCOMPARE(window_->findChildren<KnownPointsWindow*>().size(), 1);
    auto* known = window_->findChild<KnownPointsWindow*>();
    QVERIFY(known->isVisible());
    // One known point named S1, set as one named command. Baseline 1 starts at S1 and is switched
    // on, so the point shows as in the network.
    window_->document().setKnownPoints({{"S1", "", 35, 139, 1.0, {}, {}}}, QStringLiteral("既知点の追加"));
    QCOMPARE(known->table()->index(0, KnownPointsModel::InNetworkColumn).data().toString(), QStringLiteral("○"));
    // rowOfBaseline finds baseline 1's current row. Switching it off leaves S1 out of the network,
    // and the open window updates at once.
    clickCell(window_->grid(), window_->gridModel()->rowOfBaseline(1), GridColumn::SW);
    QCOMPARE(known->table()->index(0, KnownPointsModel::InNetworkColumn).data().toString(), QStringLiteral("×"));
}

void TestMainWindow::desktopKeysAndUnsavedMark()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("survey.dat");
    // Shortcuts reach the window only while it is active, so the test waits for that.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));

    // Ctrl+O is 開く: the open dialog is asked for, and the answer opened.
    dialogs_->openAnswers = {smallSurvey};
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs_->openAsked, 1);
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21 - ") + smallSurvey);

    // Ctrl+S is 上書き保存: an imported project has no file yet, so a name is asked.
    dialogs_->saveAnswers = {project};
    // Ctrl+S is sent to the grid, and the window's shortcut still handles it.
    QTest::keyClick(window_->grid(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs_->saveAsked, 1);
    QVERIFY(QFile::exists(project));
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21 - ") + project);

    // An edit marks the caption until the project is saved again; an undo back to the
    // saved state takes the mark away, a redo brings it back.
    QVERIFY(window_->document().UpdateCellData(ProjectField::StartReceiverName, {1}, "edited"));
    // The window's modified flag drives the mark in the caption.
    QVERIFY(window_->isWindowModified());
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21 - ") + project + u'*');
    window_->menuItem("miUndo")->trigger();
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21 - ") + project);
    window_->menuItem("miRedo")->trigger();
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21 - ") + project + u'*');
    // The file as it was saved before the edit, read back; a failed open gives empty bytes.
    const QByteArray before = [&] {
        QFile f(project);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The project now has its own file, so saving writes over it without asking for a name.
    QTest::keyClick(window_->grid(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs_->saveAsked, 1); // written over its own file without a question
    QFile saved(project);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Different bytes show that the edit was really written.
    QVERIFY(saved.readAll() != before);
    QCOMPARE(shownTitle(*window_), QStringLiteral("Bemsol Ver1.21 - ") + project);
    QVERIFY(!window_->isWindowModified());
}

// QTEST_MAIN supplies main and the application, and the moc include builds the Q_OBJECT class
// declared here.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
