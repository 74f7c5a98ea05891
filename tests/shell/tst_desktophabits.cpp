#include "fakeuserdialogs.h"
#include "gridmouse.h"
#include "modelbuilder.h"
#include "grid/baselinegridmodel.h"
#include "grid/baselinegridview.h"
#include "grid/columnwidthsettings.h"
#include "grid/gridcolumns.h"
#include "shell/mainwindow.h"
#include "shell/recentfiles.h"
#include "shell/singleinstance.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString smallSurvey = QStringLiteral(TEST_DATA_DIR "/small-survey.xml");

void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The texts of the recent-files submenu as the user sees it when it opens.
QStringList recentMenuTexts(MainWindow& window)
{
    QMenu* menu = window.menu("mnRecent");
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

QAction* recentItem(MainWindow& window, int number)
{
    emit window.menu("mnRecent")->aboutToShow();
    return window.menuItem(QStringLiteral("miRecent%1").arg(number));
}

// A drag over the window and the drop that ends it; whether the window took the drag.
bool dropOn(MainWindow& window, QMimeData& data)
{
    const QPoint centre = window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QCoreApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    return true;
}

} // namespace

class TestDesktopHabits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recentFilesList();
    void recentMenuReopensAndForgets();
    void switchesComeBackWithTheProject();
    void droppedFileOpensAsOpenWould();
    void secondStartHandsItsFileOver();
    void dragOfWhatCannotBeOpened_data();
    void dragOfWhatCannotBeOpened();
    void windowPlacementKept();
    void columnWidthsFitTextsAndKeepTheUsers();
    void columnWidthSettingsReadWhatNamesAWidth();
    void manualFromHelpMenu_data();
    void manualFromHelpMenu();
    void nameTableFolders_data();
    void nameTableFolders();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<FakeUserDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
    QString userDataDir_;
    QString configDir_;
};

void TestDesktopHabits::initTestCase()
{
    // The settings and the user's data folder of a test program of its own, emptied
    // before every case.
    QStandardPaths::setTestModeEnabled(true);
    userDataDir_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    configDir_ = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QVERIFY(userDataDir_.contains(".qttest"));
}

void TestDesktopHabits::init()
{
    QDir(userDataDir_).removeRecursively();
    QDir(configDir_).removeRecursively();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(dir_->filePath("program")));
    dialogs_ = std::make_unique<FakeUserDialogs>();
    window_ = std::make_unique<MainWindow>(dir_->filePath("program"), QStringLiteral("山田"), *dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestDesktopHabits::cleanup()
{
    window_.reset();
    dialogs_.reset();
    dir_.reset();
}

void TestDesktopHabits::recentFilesList()
{
    RecentFiles recent(dir_->filePath("settings.conf"));
    QVERIFY(recent.paths().isEmpty());
    const QString a = dir_->filePath("a.xml");
    const QString b = dir_->filePath("b.dat");
    recent.add(a);
    recent.add(b);
    QCOMPARE(recent.paths(), (QStringList{b, a}));

    // The same file by another spelling moves up instead of being listed twice.
    recent.add(dir_->filePath("sub/../a.xml"));
    QCOMPARE(recent.paths(), (QStringList{a, b}));

    // Kept across instances (runs), the oldest dropping off beyond the limit.
    QStringList expected;
    for (int i = 1; i <= RecentFiles::maxCount + 2; ++i) {
        const QString p = dir_->filePath(QStringLiteral("p%1.xml").arg(i));
        recent.add(p);
        expected.prepend(p);
    }
    QCOMPARE(RecentFiles(dir_->filePath("settings.conf")).paths(), expected.mid(0, RecentFiles::maxCount));

    recent.remove(expected[1]);
    QCOMPARE(recent.paths().size(), RecentFiles::maxCount - 1);
    QVERIFY(!recent.paths().contains(expected[1]));
    recent.clear();
    QVERIFY(recent.paths().isEmpty());
}

void TestDesktopHabits::recentMenuReopensAndForgets()
{
    QCOMPARE(window_->menu("mnRecent")->title(), QStringLiteral("最近使ったファイル(&R)"));
    QCOMPARE(recentMenuTexts(*window_), QStringList{"(なし)"});

    const QString exchange = dir_->filePath("data & more/survey.xml");
    QVERIFY(QDir().mkpath(dir_->filePath("data & more")));
    QVERIFY(QFile::copy(smallSurvey, exchange));
    const QString project = dir_->filePath("survey.dat");

    dialogs_->openAnswers = {exchange};
    window_->menuItem("miOpen")->trigger();
    dialogs_->saveAnswers = {project};
    window_->menuItem("miNamed")->trigger();
    QVERIFY(QFile::exists(project));
    // Newest first; an "&" in a folder's name is shown, not taken as a shortcut.
    QCOMPARE(recentMenuTexts(*window_), (QStringList{"&1 " + project, "&2 " + QString(exchange).replace("&", "&&"),
                                                     "一覧を消去(&C)"}));

    // Choosing an entry asks the save question first, as 開く does; Cancel keeps all.
    QVERIFY(window_->document().UpdateCellData(ProjectField::StartReceiverName, {1}, "edited"));
    dialogs_->saveQuestionAnswers = {DocumentView::SaveAnswer::Cancel};
    recentItem(*window_, 2)->trigger();
    QCOMPARE(dialogs_->saveQuestionAsked, 1);
    QCOMPARE(window_->document().shownPath(), project);
    dialogs_->saveQuestionAnswers = {DocumentView::SaveAnswer::No};
    recentItem(*window_, 2)->trigger();
    QCOMPARE(window_->document().shownPath(), exchange);
    QVERIFY(!window_->document().modified());
    QCOMPARE(recentMenuTexts(*window_).first(), "&1 " + QString(exchange).replace("&", "&&"));

    // A file gone since is named and dropped from the list, with nothing asked and the
    // open project left alone.
    QVERIFY(QFile::remove(project));
    const int asked = dialogs_->saveQuestionAsked;
    recentItem(*window_, 2)->trigger();
    QCOMPARE(dialogs_->saveQuestionAsked, asked);
    QCOMPARE(dialogs_->messages.size(), 1);
    QVERIFY2(dialogs_->messages[0].message.contains(project), qPrintable(dialogs_->messages[0].message));
    QCOMPARE(window_->document().shownPath(), exchange);
    QCOMPARE(recentMenuTexts(*window_).size(), 2); // the exchange file and 一覧を消去

    // The list outlives the window.
    window_.reset();
    MainWindow next(dir_->filePath("program"), QStringLiteral("山田"), *dialogs_);
    QCOMPARE(recentMenuTexts(next).first(), "&1 " + QString(exchange).replace("&", "&&"));
    next.menuItem("miRecentClear")->trigger();
    QCOMPARE(recentMenuTexts(next), QStringList{"(なし)"});
}

// As a new user tries it: No 3 switched off, the project saved, something else opened,
// then the project again from 最近使ったファイル.
void TestDesktopHabits::switchesComeBackWithTheProject()
{
    const QString project = dir_->filePath("survey.dat");
    dialogs_->openAnswers = {smallSurvey};
    window_->menuItem("miOpen")->trigger();
    BaselineGridView* grid = window_->grid();
    const int row = window_->gridModel()->rowOfBaseline(3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, GridColumn::SW)).center());
    QCOMPARE(window_->gridModel()->cellText(row, GridColumn::SW), QStringLiteral("×"));
    QVERIFY(window_->document().modified());
    dialogs_->saveAnswers = {project};
    window_->menuItem("miNamed")->trigger();
    QVERIFY(QFile::exists(project + ".bemsol"));

    // The exchange file again: a fresh import has every switch on.
    recentItem(*window_, 2)->trigger();
    QCOMPARE(window_->document().shownPath(), smallSurvey);
    QVERIFY(window_->document().switchedOffBaselines().isEmpty());

    recentItem(*window_, 2)->trigger();
    QCOMPARE(window_->document().shownPath(), project);
    QVERIFY(dialogs_->messages.isEmpty());
    QCOMPARE(window_->document().switchedOffBaselines(), QSet<int>{3});
    QCOMPARE(window_->gridModel()->cellText(window_->gridModel()->rowOfBaseline(3), GridColumn::SW),
             QStringLiteral("×"));
    QVERIFY(!window_->document().modified());

    // A companion damaged since: said so, and the project opens with every switch on.
    writeFile(project + ".bemsol", "{\"format\":");
    recentItem(*window_, 2)->trigger(); // the exchange file
    recentItem(*window_, 2)->trigger(); // the project
    QCOMPARE(window_->document().shownPath(), project);
    QCOMPARE(dialogs_->messages.size(), 1);
    QVERIFY2(dialogs_->messages[0].message.contains(project + ".bemsol"), qPrintable(dialogs_->messages[0].message));
    QVERIFY(window_->document().switchedOffBaselines().isEmpty());
}

void TestDesktopHabits::droppedFileOpensAsOpenWould()
{
    window_->document().adoptImported(ModelBuilder().baseline("K01", "K02").build(), "/x/other.xml");
    QVERIFY(window_->document().UpdateCellData(ProjectField::StartReceiverName, {1}, "edited"));

    // The first file the window can open counts.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir_->filePath("notes.txt")), QUrl::fromLocalFile(smallSurvey)});

    // The save question comes first; Cancel leaves the project open and changed.
    dialogs_->saveQuestionAnswers = {DocumentView::SaveAnswer::Cancel};
    QVERIFY(dropOn(*window_, data));
    QTRY_COMPARE(dialogs_->saveQuestionAsked, 1);
    QCOMPARE(window_->document().shownPath(), QStringLiteral("/x/other.xml"));
    QVERIFY(window_->document().modified());

    dialogs_->saveQuestionAnswers = {DocumentView::SaveAnswer::No};
    QVERIFY(dropOn(*window_, data));
    QTRY_COMPARE(window_->document().shownPath(), smallSurvey);
    QCOMPARE(dialogs_->saveQuestionAsked, 2);
    QCOMPARE(window_->gridModel()->rowCount(), 3);
    QVERIFY(dialogs_->messages.isEmpty());
}

void TestDesktopHabits::secondStartHandsItsFileOver()
{
    // This test is the running copy: it holds the lock and listens where a second
    // start of the program, in the same session, looks for them.
    QTemporaryDir runtime;
    SingleInstance running(runtime.filePath("bemsol.lock"));
    QVERIFY(running.acquire());
    connect(&running, &SingleInstance::fileHandedOver, window_.get(), &MainWindow::openHandedFile);
    window_->document().adoptImported(ModelBuilder().baseline("K01", "K02").build(), "/x/other.xml");
    QVERIFY(window_->document().UpdateCellData(ProjectField::StartReceiverName, {1}, "edited"));

    const auto secondStart = [&](const QStringList& arguments) {
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.setWorkingDirectory(QStringLiteral(TEST_DATA_DIR));
        second.start(QStringLiteral(BIN_DIR "/bemsol"), arguments);
        // This copy answers from its event loop, so the wait must keep it running.
        QElapsedTimer waited;
        waited.start();
        while (second.state() != QProcess::NotRunning && waited.elapsed() < 60000)
            QTest::qWait(20);
        if (second.state() != QProcess::NotRunning)
            return -2;
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    };

    // Without a file the second start only ends.
    QCOMPARE(secondStart({}), 0);
    QTest::qWait(50);
    QCOMPARE(dialogs_->saveQuestionAsked, 0);
    QCOMPARE(window_->document().shownPath(), QStringLiteral("/x/other.xml"));

    // With a file (named relative to where it was started) it hands the file over and
    // ends; this copy asks the save question, then opens it as 開く would.
    dialogs_->saveQuestionAnswers = {DocumentView::SaveAnswer::Cancel, DocumentView::SaveAnswer::No};
    QCOMPARE(secondStart({"small-survey.xml"}), 0);
    QTRY_COMPARE(dialogs_->saveQuestionAsked, 1);
    QCOMPARE(window_->document().shownPath(), QStringLiteral("/x/other.xml"));
    QVERIFY(window_->document().modified());

    QCOMPARE(secondStart({"small-survey.xml"}), 0);
    QTRY_COMPARE(QFileInfo(window_->document().shownPath()).canonicalFilePath(),
                 QFileInfo(smallSurvey).canonicalFilePath());
    QCOMPARE(dialogs_->saveQuestionAsked, 2);
    QCOMPARE(window_->gridModel()->rowCount(), 3);
    QVERIFY(dialogs_->messages.isEmpty());
}

void TestDesktopHabits::dragOfWhatCannotBeOpened_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::newRow("text file") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral(TEST_DATA_DIR "/../CMakeLists.txt"))};
    QTest::newRow("exchange file missing") << QList<QUrl>{QUrl::fromLocalFile("/nonexistent/survey.xml")};
    QTest::newRow("not a local file") << QList<QUrl>{QUrl("https://example.org/survey.xml")};
    QTest::newRow("no urls") << QList<QUrl>{};
}

void TestDesktopHabits::dragOfWhatCannotBeOpened()
{
    QFETCH(QList<QUrl>, urls);
    QMimeData data;
    if (urls.isEmpty())
        data.setText(smallSurvey);
    else
        data.setUrls(urls);
    QVERIFY(!dropOn(*window_, data));
    QTest::qWait(20);
    QCOMPARE(window_->gridModel()->rowCount(), 0);
    QCOMPARE(dialogs_->saveQuestionAsked + dialogs_->messages.size(), 0);
}

void TestDesktopHabits::windowPlacementKept()
{
    window_->resize(730, 470);
    window_->move(40, 60);
    QTRY_COMPARE(window_->size(), QSize(730, 470));
    const QRect placed = window_->geometry();
    QVERIFY(window_->close());

    MainWindow next(dir_->filePath("program"), QStringLiteral("山田"), *dialogs_);
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QCOMPARE(next.geometry(), placed);
}

void TestDesktopHabits::columnWidthsFitTextsAndKeepTheUsers()
{
    namespace C = GridColumn;
    BaselineGridView* grid = window_->grid();
    const auto widths = [](const BaselineGridView* g) {
        QList<int> w;
        for (int c = 0; c < C::Count; ++c)
            w << g->columnWidth(c);
        return w;
    };
    const QList<int> captionWidths = widths(grid);
    // What Qt itself finds the texts of a column need (public on the item view only).
    const auto needed = [](const QAbstractItemView* view, int c) { return view->sizeHintForColumn(c); };
    // Long point numbers and receivers at the start, the short defaults at the end.
    OccupationRecord long_ = ModelBuilder::defaultSetup();
    long_.receiverName = QStringLiteral("Trimble R12i GNSS Receiver");
    long_.antennaName = QStringLiteral("TRM115000.00 NONE (Zephyr 3)");
    const ProjectModel m =
        ModelBuilder()
            .baseline("KS-2024-0001", "K2", {.frequency = "Iono free (L1,L2,L5)"}, long_,
                      ModelBuilder::defaultSetup())
            .baseline("K3", "K2", {}, long_, ModelBuilder::defaultSetup())
            .build();
    window_->document().adoptImported(m, "/x/survey.xml");

    // Each fitted column shows its longest text whole, as Qt itself measures it; the
    // others keep the widths of their captions.
    for (int c : {C::StartPointName, C::StartReceiverName, C::StartAntennaName, C::Frequency}) {
        QVERIFY2(grid->columnWidth(c) > captionWidths[c], qPrintable(QString::number(c)));
        QVERIFY2(grid->columnWidth(c) >= needed(grid, c), qPrintable(QString::number(c)));
    }
    for (int c : {C::StartPtCode, C::EndPtCode, C::EndPointName, C::EndReceiverName, C::PPMode})
        QCOMPARE(grid->columnWidth(c), captionWidths[c]);

    // The user narrows the receiver column: that width is theirs from now on, whatever
    // is opened; the antenna column, left alone, fits the next project.
    static_cast<QAbstractItemView*>(grid)->scrollTo(grid->model()->index(0, C::StartReceiverName));
    gridmouse::dragSectionEdge(grid->horizontalHeader(), C::StartReceiverName, -60);
    const int chosen = grid->columnWidth(C::StartReceiverName);
    QVERIFY(chosen < needed(grid, C::StartReceiverName));
    window_->document().adoptImported(ModelBuilder().baseline("A", "B").build(), "/x/other.xml");
    QCOMPARE(grid->columnWidth(C::StartReceiverName), chosen);
    QCOMPARE(grid->columnWidth(C::StartAntennaName), captionWidths[C::StartAntennaName]);
    QCOMPARE(grid->columnWidth(C::StartPointName), captionWidths[C::StartPointName]);

    // And from one run to the next, as the window's placement.
    QVERIFY(window_->close());
    MainWindow next(dir_->filePath("program"), QStringLiteral("山田"), *dialogs_);
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QCOMPARE(next.grid()->columnWidth(C::StartReceiverName), chosen);
    next.document().adoptImported(m, "/x/survey.xml");
    QCOMPARE(next.grid()->columnWidth(C::StartReceiverName), chosen);
    QVERIFY(next.grid()->columnWidth(C::StartAntennaName) >= needed(next.grid(), C::StartAntennaName));
    QCOMPARE(next.grid()->userColumnWidths(), (QHash<int, int>{{C::StartReceiverName, chosen}}));
}

void TestDesktopHabits::columnWidthSettingsReadWhatNamesAWidth()
{
    // The settings file is the user's to edit: what names no column or no width is
    // passed over, and writing replaces every width kept before.
    const QString path = dir_->filePath("widths.conf");
    writeFile(path, "[gridColumnWidths]\n5=120\nx=3\n7=-4\n99=100\n9=abc\n10=20000\n"
                    "11=300\n21=1\n12=\n");
    QCOMPARE(ReadColumnWidthSettings(path), (QHash<int, int>{{5, 120}, {11, 300}, {21, 1}}));
    WriteColumnWidthSettings(path, {{0, 40}, {13, 250}});
    QCOMPARE(ReadColumnWidthSettings(path), (QHash<int, int>{{0, 40}, {13, 250}}));
    QCOMPARE(ReadColumnWidthSettings(dir_->filePath("none.conf")), (QHash<int, int>{}));
}

void TestDesktopHabits::manualFromHelpMenu_data()
{
    QTest::addColumn<QStringList>("manuals"); // relative to the temporary root
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("opened");      // empty: the manual is missing
    QTest::addColumn<QString>("desktop");     // "opens", "none": no opener starts, "fails": it fails later

    QTest::newRow("beside the program") << QStringList{"program/manual/index.html"} << "program"
                                        << "program/manual/index.html" << "opens";
    QTest::newRow("installed")
        << QStringList{"usr/share/bemsol/manual/index.html"} << "usr/bin" << "usr/share/bemsol/manual/index.html"
        << "opens";
    QTest::newRow("missing") << QStringList{} << "program" << "" << "opens";
    QTest::newRow("no opener") << QStringList{"program/manual/index.html"} << "program"
                               << "program/manual/index.html" << "none";
    QTest::newRow("no application") << QStringList{"program/manual/index.html"} << "program"
                                    << "program/manual/index.html" << "fails";
}

void TestDesktopHabits::manualFromHelpMenu()
{
    QFETCH(QStringList, manuals);
    QFETCH(QString, program);
    QFETCH(QString, opened);
    QFETCH(QString, desktop);
    QVERIFY(QDir().mkpath(dir_->filePath(program)));
    for (const QString& m : manuals)
        writeFile(dir_->filePath(m), "<html></html>");
    MainWindow window(dir_->filePath(program), QStringLiteral("山田"), *dialogs_);
    QAction* item = window.menuItem("miManual");
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("操作説明(&M)"));
    QCOMPARE(window.menu("mnHelp")->actions().first(), item);

    // Stands in for the desktop's opener: records the files it is handed.
    QStringList handed;
    OpenFailed failLater;
    window.setOutputEnvironment([&] {
        OutputEnvironment env;
        env.openDocument = [&](const QString& path, const OpenFailed& failed) {
            handed << path;
            failLater = failed;
            return desktop != "none";
        };
        return env;
    });
    item->trigger();
    if (opened.isEmpty()) {
        QVERIFY(handed.isEmpty());
        QCOMPARE(dialogs_->messages.size(), 1);
        QVERIFY(dialogs_->messages[0].message.contains("manual/index.html"));
        QVERIFY(dialogs_->messages[0].message.contains(dir_->filePath(program)));
        return;
    }
    const QString manual = dir_->filePath(opened);
    QCOMPARE(handed, QStringList{manual});
    if (desktop == "fails") {
        QVERIFY(dialogs_->messages.isEmpty());
        failLater(QStringLiteral("xdg-open: 開くアプリケーションが見つかりません (終了コード 3)"));
    }
    if (desktop == "opens") {
        QVERIFY(dialogs_->messages.isEmpty());
        return;
    }
    // Which manual and where, so the user can open it another way.
    QCOMPARE(dialogs_->messages.size(), 1);
    const QStringList lines = dialogs_->messages[0].message.split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("操作説明を開くアプリケーションがないか、起動できません。"));
    QCOMPARE(lines.value(1), QStringLiteral("操作説明: ") + QDir::toNativeSeparators(manual));
    QCOMPARE(lines.size(), desktop == "fails" ? 3 : 2);
}

void TestDesktopHabits::nameTableFolders_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("tables"); // "user" for the user's data folder
    QTest::addColumn<QString>("session");    // of the first baseline after the import

    // Each table renames session 1 after the folder it lies in.
    QTest::newRow("beside wins") << "program" << QStringList{"program", "user"} << "beside";
    QTest::newRow("user's own") << "usr/bin" << QStringList{"user", "usr/share/bemsol"} << "user";
    QTest::newRow("installed default") << "usr/bin" << QStringList{"usr/share/bemsol"} << "installed";
    QTest::newRow("none") << "program" << QStringList{} << "1";
}

void TestDesktopHabits::nameTableFolders()
{
    QFETCH(QString, program);
    QFETCH(QStringList, tables);
    QFETCH(QString, session);
    QVERIFY(QDir().mkpath(dir_->filePath(program)));
    for (const QString& t : tables) {
        const QString folder = t == "user" ? userDataDir_ : dir_->filePath(t);
        const QByteArray to = t == "user" ? "user" : t == "program" ? "beside" : "installed";
        writeFile(folder + "/ChangeName.ini", "SS,1," + to + "\r\n");
    }
    MainWindow window(dir_->filePath(program), QStringLiteral("山田"), *dialogs_);
    window.openFile(smallSurvey);
    QCOMPARE(window.gridModel()->index(0, GridColumn::Session).data().toString(), session);
}

QTEST_MAIN(TestDesktopHabits)
#include "tst_desktophabits.moc"
