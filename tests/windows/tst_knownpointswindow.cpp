// The 既知点 window driven through its widgets: the file read and written through the
// dialogs, cells typed into (the number chosen from the project's points), refusals,
// rows added, deleted and pasted, the network and height columns, undo from the window.
#include "fakeuserdialogs.h"
#include "modelbuilder.h"

#include "document/document.h"
#include "project/knownpointfile.h"
#include "windows/knownpointsmodel.h"
#include "windows/knownpointswindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// K01 - N01 - N02 - K02 - K01, and a side from N02 to K03 (baseline 5).
ProjectModel network()
{
    ModelBuilder b;
    b.baseline("K01", "N01").baseline("N01", "N02").baseline("N02", "K02").baseline("K02", "K01");
    b.baseline("N02", "K03");
    return b.build();
}

const QByteArray knownFile = "点番号,点名,緯度,経度,楕円体高,標高,ジオイド高\r\n"
                             "K01,一の沢,35°39′29.1234″,139°44′05.5″,45.123,,\r\n"
                             "K02,二の沢,35°40′00″,139°45′00″,,5.611,39.512\r\n"
                             "K09,九の沢,35°41′00″,139°46′00″,,7.25,\r\n";

QString cell(const KnownPointsModel* m, int row, int column)
{
    return m->index(row, column).data().toString();
}

QStringList column(const KnownPointsModel* m, int c)
{
    QStringList texts;
    for (int row = 0; row < m->rowCount(); ++row)
        texts << cell(m, row, c);
    return texts;
}

// Enter in a cell editor commits on the next turn of the event loop.
void pressEnter(QWidget* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Types `text` into the editor of a cell and presses Enter.
void typeInto(QTableView* view, int row, int col, const QString& text)
{
    const QModelIndex index = view->model()->index(row, col);
    view->setCurrentIndex(index);
    view->edit(index);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor);
    if (auto* box = qobject_cast<QComboBox*>(editor))
        editor = box->lineEdit();
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY2(line, editor->metaObject()->className());
    // What the keyboard would type: the key clicks of the test tool know ASCII only.
    line->selectAll();
    line->insert(text);
    pressEnter(line);
}

} // namespace

class TestKnownPointsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importsAndUndoes();
    void refusedFileChangesNothing();
    void numberChosenFromTheProject();
    void typedCellsAndTheirRefusals();
    void heightsAndNetworkFollow();
    void addDeleteAndPaste();
    void exportsWhatReadsBack();
    void geoidModelChosenHere();

private:
    void importSample();

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<FakeUserDialogs> dialogs_;
    std::unique_ptr<Document> document_;
    std::unique_ptr<KnownPointsWindow> window_;
};

void TestKnownPointsWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    dialogs_ = std::make_unique<FakeUserDialogs>();
    document_ = std::make_unique<Document>();
    document_->adoptImported(network(), "/x/survey.xml");
    window_ = std::make_unique<KnownPointsWindow>(*document_, *dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QFile f(dir_->filePath("known.csv"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(knownFile);
}

void TestKnownPointsWindow::cleanup()
{
    window_.reset();
    document_.reset();
    dialogs_.reset();
    dir_.reset();
}

void TestKnownPointsWindow::importSample()
{
    dialogs_->knownPointOpenAnswers = {dir_->filePath("known.csv")};
    window_->findChild<QPushButton*>("importButton")->click();
}

void TestKnownPointsWindow::importsAndUndoes()
{
    const KnownPointsModel* m = window_->table();
    QCOMPARE(m->rowCount(), 0);
    QVERIFY(window_->summary().contains(QStringLiteral("既知点はありません")));

    importSample();
    QCOMPARE(dialogs_->knownPointDialogs, 1);
    QCOMPARE(column(m, KnownPointsModel::NumberColumn), (QStringList{"K01", "K02", "K09"}));
    QCOMPARE(cell(m, 0, KnownPointsModel::LatitudeColumn), QStringLiteral("35°39′29.12340″"));
    QCOMPARE(column(m, KnownPointsModel::InNetworkColumn), (QStringList{"○", "○", "×"}));
    QCOMPARE(window_->summary(), QStringLiteral("既知点 3 点 (網内 2 点, 楕円体高のない点 1 点)"));
    QVERIFY(document_->modified());

    // Ctrl+Z in this window takes the import back, Ctrl+Y brings it again.
    window_->view()->setFocus();
    QTest::keyClick(window_->view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m->rowCount(), 0);
    QVERIFY(!document_->modified());
    QTest::keyClick(window_->view(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m->rowCount(), 3);

    // A cancelled dialog changes nothing.
    window_->findChild<QPushButton*>("importButton")->click();
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(document_->undoStack().count(), 1);
}

void TestKnownPointsWindow::refusedFileChangesNothing()
{
    importSample();
    QFile bad(dir_->filePath("bad.csv"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("点番号,緯度,経度,標高\r\nK05,35°00′00″,139°00′00″,1\r\nK05,35°00′00″,139°00′00″,2\r\n");
    bad.close();
    dialogs_->knownPointOpenAnswers = {bad.fileName()};
    window_->findChild<QPushButton*>("importButton")->click();
    QCOMPARE(dialogs_->messages.size(), 1);
    QVERIFY2(dialogs_->messages[0].message.contains(QStringLiteral("3行目: 点番号が重複しています")),
             qPrintable(dialogs_->messages[0].message));
    QCOMPARE(column(window_->table(), KnownPointsModel::NumberColumn), (QStringList{"K01", "K02", "K09"}));
    QCOMPARE(document_->undoStack().count(), 1);
}

void TestKnownPointsWindow::numberChosenFromTheProject()
{
    importSample();
    QTableView* view = window_->view();
    const QModelIndex number = view->model()->index(2, KnownPointsModel::NumberColumn);
    view->setCurrentIndex(number);
    view->edit(number);
    auto* box = view->findChild<QComboBox*>("numberEditor");
    QVERIFY(box);
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    QCOMPARE(offered, (QStringList{"K01", "K02", "K03", "N01", "N02"}));
    QCOMPARE(box->currentText(), QStringLiteral("K09"));
    box->setCurrentIndex(2);
    pressEnter(box->lineEdit());
    QCOMPARE(cell(window_->table(), 2, KnownPointsModel::NumberColumn), QStringLiteral("K03"));
    QCOMPARE(cell(window_->table(), 2, KnownPointsModel::NameColumn), QStringLiteral("九の沢")); // kept
    QCOMPARE(cell(window_->table(), 2, KnownPointsModel::InNetworkColumn), QStringLiteral("○"));
    QCOMPARE(document_->undoStack().undoText(), QStringLiteral("既知点の編集"));

    // A number already in the table is refused where it is typed.
    typeInto(view, 2, KnownPointsModel::NumberColumn, QStringLiteral("K01"));
    QCOMPARE(window_->message(), QStringLiteral("点番号が重複しています: K01"));
    QCOMPARE(cell(window_->table(), 2, KnownPointsModel::NumberColumn), QStringLiteral("K03"));
}

void TestKnownPointsWindow::typedCellsAndTheirRefusals()
{
    importSample();
    QTableView* view = window_->view();
    const KnownPointsModel* m = window_->table();
    const int commands = document_->undoStack().count();

    // An angle opened and closed unchanged keeps every digit: no command.
    const QModelIndex latitude = m->index(0, KnownPointsModel::LatitudeColumn);
    view->setCurrentIndex(latitude);
    view->edit(latitude);
    pressEnter(QApplication::focusWidget());
    QCOMPARE(document_->undoStack().count(), commands);

    typeInto(view, 0, KnownPointsModel::LatitudeColumn, QStringLiteral("-35°00'30.5\""));
    QCOMPARE(document_->knownPoints()[0].latitude, -(35 + 30.5 / 3600));
    QCOMPARE(cell(m, 0, KnownPointsModel::LatitudeColumn), QStringLiteral("-35°00′30.50000″"));

    const struct
    {
        int column;
        const char* typed;
        const char* message;
    } refused[] = {
        {KnownPointsModel::LatitudeColumn, "35.5", "緯度が読めません: 35.5"},
        {KnownPointsModel::LongitudeColumn, "181°00′00″", "経度が±180°の外です: 181°00′00″"},
        {KnownPointsModel::ElevationColumn, "1,5", "標高が有限の数値ではありません: 1,5"},
    };
    for (const auto& r : refused) {
        const int before = document_->undoStack().count();
        typeInto(view, 0, r.column, QString::fromUtf8(r.typed));
        QVERIFY2(window_->message().startsWith(QString::fromUtf8(r.message)), qPrintable(window_->message()));
        QCOMPARE(document_->undoStack().count(), before);
    }
    // The next change that goes through clears the message.
    typeInto(view, 0, KnownPointsModel::NameColumn, QStringLiteral("一の沢 改"));
    QVERIFY(window_->message().isEmpty());
    QCOMPARE(document_->knownPoints()[0].name, QStringLiteral("一の沢 改"));
}

void TestKnownPointsWindow::heightsAndNetworkFollow()
{
    importSample();
    const KnownPointsModel* m = window_->table();
    QTableView* view = window_->view();
    // K02: elevation and geoid height give the height used; the geoid height is its own.
    QCOMPARE(cell(m, 1, KnownPointsModel::HeightUsedColumn), QStringLiteral("45.123 (標高 + ジオイド高)"));
    // K09: an elevation without a geoid height, and no model chosen.
    QVERIFY(cell(m, 2, KnownPointsModel::HeightUsedColumn).contains(QStringLiteral("ジオイド高がありません")));
    QVERIFY(m->index(2, KnownPointsModel::HeightUsedColumn).data(Qt::ForegroundRole).isValid());

    // K01 given an elevation too: the geoid height shown follows, pale.
    typeInto(view, 0, KnownPointsModel::ElevationColumn, QStringLiteral("5.5"));
    QCOMPARE(cell(m, 0, KnownPointsModel::GeoidColumn), QStringLiteral("39.623"));
    QVERIFY(m->index(0, KnownPointsModel::GeoidColumn).data(Qt::ForegroundRole).isValid());
    QVERIFY(!m->index(0, KnownPointsModel::ElevationColumn).data(Qt::ForegroundRole).isValid());
    // Its ellipsoidal height cleared: the elevation alone is not enough without a geoid.
    typeInto(view, 0, KnownPointsModel::EllipsoidalColumn, QString());
    QCOMPARE(document_->knownPoints()[0].ellipsoidalHeight, std::nullopt);
    QVERIFY(cell(m, 0, KnownPointsModel::HeightUsedColumn).contains(QStringLiteral("ジオイド高がありません")));

    // A geoid model gives the missing geoid heights.
    window_->table()->setGeoid([](double, double) { return std::optional<double>(40.0); });
    QCOMPARE(cell(m, 0, KnownPointsModel::HeightUsedColumn), QStringLiteral("45.500 (標高 + ジオイドモデル)"));
    QCOMPARE(cell(m, 0, KnownPointsModel::GeoidColumn), QStringLiteral("40.000"));

    // The network follows the switches and the point editor, and their undo.
    document_->toggleSwitches({3, 4}); // K02's baselines off
    QCOMPARE(column(m, KnownPointsModel::InNetworkColumn), (QStringList{"○", "×", "×"}));
    QVERIFY(window_->summary().contains(QStringLiteral("網内 1 点")));
    document_->undoStack().undo();
    QCOMPARE(column(m, KnownPointsModel::InNetworkColumn), (QStringList{"○", "○", "×"}));
    document_->UpdatePointName(QStringLiteral("K03"), QStringLiteral("K09"));
    QCOMPARE(column(m, KnownPointsModel::InNetworkColumn), (QStringList{"○", "○", "○"}));
}

void TestKnownPointsWindow::addDeleteAndPaste()
{
    importSample();
    QTableView* view = window_->view();
    const KnownPointsModel* m = window_->table();

    window_->findChild<QPushButton*>("addButton")->click();
    QCOMPARE(m->rowCount(), 4);
    auto* box = view->findChild<QComboBox*>("numberEditor");
    QVERIFY(box && box->isVisible());
    box->setEditText(QStringLiteral("N02"));
    pressEnter(box->lineEdit());
    QCOMPARE(cell(m, 3, KnownPointsModel::NameColumn), QStringLiteral("点N02")); // the project's name
    QCOMPARE(document_->undoStack().count(), 3);

    // Delete on the selected rows: one command.
    view->setFocus();
    view->selectionModel()->select(QItemSelection(m->index(0, 1), m->index(1, 1)), QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(column(m, KnownPointsModel::NumberColumn), (QStringList{"K09", "N02"}));
    document_->undoStack().undo();
    QCOMPARE(column(m, KnownPointsModel::NumberColumn), (QStringList{"K01", "K02", "K09", "N02"}));

    // Rows copied from a spreadsheet without a header: K02 replaced where it is, K04 added.
    QApplication::clipboard()->setText(QStringLiteral("K02\t二の沢 新\t35°40′00″\t139°45′00″\t45.2\t\t\r\n"
                                                      "K04\t四\t35°42′00″\t139°47′00″\t\t8.1\t39.6\r\n"));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(column(m, KnownPointsModel::NumberColumn), (QStringList{"K01", "K02", "K09", "N02", "K04"}));
    QCOMPARE(cell(m, 1, KnownPointsModel::NameColumn), QStringLiteral("二の沢 新"));
    QCOMPARE(document_->knownPoints()[1].elevation, std::nullopt);
    QCOMPARE(document_->undoStack().undoText(), QStringLiteral("既知点の貼り付け"));

    // A pasted row that cannot be read: told which, nothing changed.
    const int commands = document_->undoStack().count();
    window_->pasteText(QStringLiteral("点番号\t緯度\t経度\t標高\nK05\t35°00′00″\t\t1\n"));
    QCOMPARE(dialogs_->messages.size(), 1);
    QVERIFY2(dialogs_->messages[0].message.contains(QStringLiteral("2行目: 経度がありません")),
             qPrintable(dialogs_->messages[0].message));
    QCOMPARE(document_->undoStack().count(), commands);
}

void TestKnownPointsWindow::exportsWhatReadsBack()
{
    importSample();
    const QString out = dir_->filePath("out.csv");
    dialogs_->knownPointSaveAnswers = {out};
    window_->findChild<QPushButton*>("exportButton")->click();
    QVERIFY(dialogs_->messages.isEmpty());
    const Result<KnownPointList> back = ReadKnownPointFile(out);
    QVERIFY(back);
    QCOMPARE(*back, document_->knownPoints()); // these angles have few digits: exact

    // A row not finished is named before any dialog opens.
    window_->findChild<QPushButton*>("addButton")->click();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    const int asked = dialogs_->knownPointDialogs;
    window_->findChild<QPushButton*>("exportButton")->click();
    QCOMPARE(dialogs_->knownPointDialogs, asked);
    QCOMPARE(dialogs_->messages.size(), 1);
    QVERIFY2(dialogs_->messages[0].message.contains(QStringLiteral("5行目: 点番号がありません")),
             qPrintable(dialogs_->messages[0].message));
}

void TestKnownPointsWindow::geoidModelChosenHere()
{
    importSample();
    const KnownPointsModel* m = window_->table();
    QCOMPARE(window_->geoidText(), QStringLiteral("なし (標高だけの点にはジオイド高が要ります)"));

    // A gsigeo2011-style grid of 40 m over 35.5°..36°, 139.5°..140°.
    QByteArray grid = " 35.50000 139.50000  0.016667  0.025000  31  21  1  ver2.2\n";
    for (int row = 0; row < 31; ++row)
        grid += QByteArray(" 40.0000").repeated(21) + '\n';
    const QString asc = dir_->filePath("gsigeo-test.asc");
    QFile file(asc);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(grid);
    file.close();

    dialogs_->geoidAnswers = {asc};
    window_->findChild<QPushButton*>("geoidButton")->click();
    QVERIFY(dialogs_->messages.isEmpty());
    QCOMPARE(window_->geoidText(), QStringLiteral("gsigeo-test.asc"));
    QCOMPARE(document_->surveySettings().files.geoidPath, asc);
    // K09 publishes an elevation only: the model gives its geoid height now.
    QCOMPARE(cell(m, 2, KnownPointsModel::GeoidColumn), QStringLiteral("40.000"));
    QCOMPARE(cell(m, 2, KnownPointsModel::HeightUsedColumn), QStringLiteral("47.250 (標高 + ジオイドモデル)"));
    QCOMPARE(window_->summary(), QStringLiteral("既知点 3 点 (網内 2 点, 楕円体高のない点 0 点)"));

    // One edit, taken back from this window.
    window_->view()->setFocus();
    QTest::keyClick(window_->view(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(document_->surveySettings().files.geoidPath.isEmpty());
    QVERIFY(cell(m, 2, KnownPointsModel::HeightUsedColumn).contains(QStringLiteral("ジオイド高がありません")));

    // A file that is no geoid model is refused, named, and nothing changes.
    const QString notGeoid = dir_->filePath("known.csv");
    const int commands = document_->undoStack().count();
    dialogs_->geoidAnswers = {notGeoid};
    window_->findChild<QPushButton*>("geoidButton")->click();
    QCOMPARE(dialogs_->messages.size(), 1);
    QVERIFY2(dialogs_->messages[0].message.contains(QStringLiteral("known.csv")), qPrintable(dialogs_->messages[0].message));
    QCOMPARE(document_->undoStack().count(), commands);
    QVERIFY(document_->surveySettings().files.geoidPath.isEmpty());

    // Chosen again and then 解除.
    document_->undoStack().redo();
    QCOMPARE(window_->geoidText(), QStringLiteral("gsigeo-test.asc"));
    window_->findChild<QPushButton*>("clearGeoidButton")->click();
    QVERIFY(document_->surveySettings().files.geoidPath.isEmpty());
    QCOMPARE(window_->geoidText(), QStringLiteral("なし (標高だけの点にはジオイド高が要ります)"));
}

QTEST_MAIN(TestKnownPointsWindow)
#include "tst_knownpointswindow.moc"
