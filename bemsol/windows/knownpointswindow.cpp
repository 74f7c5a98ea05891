#include "knownpointswindow.h"

#include "geodesyfilechoice.h"
#include "knownpointsmodel.h"
#include "document/document.h"
#include "model/projectfield.h"
#include "project/csvrecords.h"
#include "project/knownpointfile.h"
#include "shell/userdialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The number cell's editor: the project's points to choose from, or a number typed.
class NumberDelegate : public QStyledItemDelegate
{
public:
    NumberDelegate(const KnownPointsModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("numberEditor"));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(model_.projectPoints());
        box->completer()->setCaseSensitivity(Qt::CaseSensitive);
        box->completer()->setCompletionMode(QCompleter::PopupCompletion);
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setEditText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString text = static_cast<QComboBox*>(editor)->currentText();
        if (text != index.data(Qt::EditRole).toString())
            model->setData(index, text, Qt::EditRole);
    }

private:
    const KnownPointsModel& model_;
};

// Cells written back only when their text changed: an angle opened and closed again
// keeps every digit it had.
class ChangedOnlyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QByteArray property = editor->metaObject()->userProperty().name();
        const QString text = editor->property(property.constData()).toString();
        if (text != index.data(Qt::EditRole).toString())
            model->setData(index, text, Qt::EditRole);
    }
};

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

KnownPointList MergedKnownPoints(KnownPointList points, const KnownPointList& pasted)
{
    for (const KnownPoint& p : pasted) {
        const auto same = std::find_if(points.begin(), points.end(),
                                       [&](const KnownPoint& q) { return q.number == p.number; });
        if (same != points.end())
            *same = p;
        else
            points << p;
    }
    return points;
}

KnownPointsWindow::KnownPointsWindow(Document& document, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), dialogs_(dialogs),
      model_(new KnownPointsModel(document, this)), view_(new QTableView(this)),
      summary_(new QLabel(this)), message_(new QLabel(this)), geoid_(new QLabel(this))
{
    setObjectName(QStringLiteral("KnownPointsWindow"));
    setWindowTitle(QStringLiteral("既知点"));

    view_->setObjectName(QStringLiteral("knownPointsView"));
    view_->setModel(model_);
    view_->setItemDelegate(new ChangedOnlyDelegate(view_));
    view_->setItemDelegateForColumn(KnownPointsModel::NumberColumn, new NumberDelegate(*model_, view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setWordWrap(false);
    const int widths[] = {100, 110, 140, 150, 85, 85, 85, 45};
    for (int c = 0; c < int(std::size(widths)); ++c)
        view_->setColumnWidth(c, widths[c]);

    summary_->setObjectName(QStringLiteral("summary"));
    message_->setObjectName(QStringLiteral("message"));
    message_->setStyleSheet(QStringLiteral("color: #a00000"));
    message_->setWordWrap(true);

    auto* add = button(QStringLiteral("追加"), "addButton", this);
    auto* remove = button(QStringLiteral("削除"), "deleteButton", this);
    auto* pasteButton = button(QStringLiteral("貼り付け"), "pasteButton", this);
    auto* importButton = button(QStringLiteral("読込..."), "importButton", this);
    auto* exportButton = button(QStringLiteral("書出..."), "exportButton", this);
    auto* close = button(QStringLiteral("閉じる"), "closeButton", this);
    pasteButton->setToolTip(QStringLiteral("表計算ソフトでコピーした行を貼り付けます (見出しの行があれば列はその順、なければ既知点ファイルの順)"));
    importButton->setToolTip(QStringLiteral("既知点ファイル (CSV) を読み込み、いまの既知点と置き換えます"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(pasteButton);
    buttons->addSpacing(16);
    buttons->addWidget(importButton);
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    buttons->addWidget(close);

    geoid_->setObjectName(QStringLiteral("geoidName"));
    geoid_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* chooseGeoidButton = button(QStringLiteral("選択..."), "geoidButton", this);
    auto* clearGeoidButton = button(QStringLiteral("解除"), "clearGeoidButton", this);
    chooseGeoidButton->setToolTip(ChooseGeoidTip());
    auto* geoidLine = new QHBoxLayout;
    geoidLine->addWidget(new QLabel(QStringLiteral("ジオイドモデル:"), this));
    geoidLine->addWidget(geoid_, 1);
    geoidLine->addWidget(chooseGeoidButton);
    geoidLine->addWidget(clearGeoidButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addLayout(geoidLine);
    layout->addWidget(view_, 1);
    layout->addWidget(message_);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &KnownPointsWindow::addPoint);
    connect(remove, &QPushButton::clicked, this, &KnownPointsWindow::deleteSelected);
    connect(pasteButton, &QPushButton::clicked, this, &KnownPointsWindow::paste);
    connect(importButton, &QPushButton::clicked, this, &KnownPointsWindow::importFile);
    connect(exportButton, &QPushButton::clicked, this, &KnownPointsWindow::exportFile);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(chooseGeoidButton, &QPushButton::clicked, this, [this] { ChooseGeoidFile(document_, dialogs_, this); });
    connect(clearGeoidButton, &QPushButton::clicked, this, [this] { document_.chooseGeoidFile({}); });

    // The table's own keys; an open cell editor keeps them for itself.
    auto* pasteAction = new QAction(this);
    pasteAction->setShortcut(QKeySequence::Paste);
    pasteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    view_->addAction(pasteAction);
    connect(pasteAction, &QAction::triggered, this, &KnownPointsWindow::paste);
    auto* deleteAction = new QAction(this);
    deleteAction->setShortcut(QKeySequence::Delete);
    deleteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    view_->addAction(deleteAction);
    connect(deleteAction, &QAction::triggered, this, &KnownPointsWindow::deleteSelected);
    // 元に戻す and やり直し of the whole project, here as in the main window.
    QAction* undo = document_.undoStack().createUndoAction(this);
    undo->setShortcut(QKeySequence::Undo);
    addAction(undo);
    QAction* redo = document_.undoStack().createRedoAction(this);
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(key))
            redoKeys << key;
    redo->setShortcuts(redoKeys);
    addAction(redo);

    connect(model_, &KnownPointsModel::editRefused, this, &KnownPointsWindow::showMessage);
    connect(model_, &QAbstractItemModel::modelReset, this, &KnownPointsWindow::showSummary);
    connect(model_, &QAbstractItemModel::dataChanged, this, &KnownPointsWindow::showSummary);
    // A change that went through clears an old refusal.
    editedConnection_ = connect(&document_, &Document::projectEdited, this, [this](const ProjectChange& change) {
        message_->clear();
        if (change.fields.contains(ProjectField::Settings))
            showGeoid();
    });
    resetConnection_ = connect(&document_, &Document::modelReset, this, &KnownPointsWindow::showGeoid);
    resize(1120, 440);
    showGeoid();
    showSummary();
}

KnownPointsWindow::~KnownPointsWindow()
{
    // An editor left open would commit as the table goes: a half-typed cell is not an
    // edit, and neither the window nor the Document may hear of it.
    model_->detach();
    disconnect(model_, nullptr, this, nullptr);
    QObject::disconnect(editedConnection_);
    QObject::disconnect(resetConnection_);
}

QString KnownPointsWindow::summary() const
{
    return summary_->text();
}

QString KnownPointsWindow::message() const
{
    return message_->text();
}

void KnownPointsWindow::showSummary()
{
    const KnownPointList& points = document_.knownPoints();
    int inNetwork = 0;
    int withoutHeight = 0;
    for (int row = 0; row < points.size(); ++row) {
        inNetwork += model_->inNetwork(points[row].number) ? 1 : 0;
        withoutHeight += model_->heightOf(row).ellipsoidalHeight ? 0 : 1;
    }
    if (points.isEmpty()) {
        summary_->setText(QStringLiteral("既知点はありません。追加するか、既知点ファイルを読み込むか、表計算ソフトから貼り付けてください。"));
        return;
    }
    summary_->setText(QStringLiteral("既知点 %1 点 (網内 %2 点, 楕円体高のない点 %3 点)")
                          .arg(points.size())
                          .arg(inNetwork)
                          .arg(withoutHeight));
}

QString KnownPointsWindow::geoidText() const
{
    return geoid_->text();
}

void KnownPointsWindow::showGeoid()
{
    QString problem;
    const GeoidModel* geoid = document_.geoidModel(&problem);
    const QString& path = document_.surveySettings().files.geoidPath;
    ShowGeodesyFile(geoid_, path, geoid ? GeoidModelName(*geoid) : QString(), problem,
                    QStringLiteral("なし (標高だけの点にはジオイド高が要ります)"));
    if (geoid) {
        // A copy shares the model's grid: the table keeps it whatever the Document reads next.
        model_->setGeoid([model = *geoid](double latitude, double longitude) {
            return model.heightAt(latitude, longitude);
        });
    } else {
        model_->setGeoid({});
    }
    showSummary();
}

void KnownPointsWindow::showMessage(const QString& text)
{
    message_->setText(text);
}

void KnownPointsWindow::addPoint()
{
    KnownPointList points = document_.knownPoints();
    points << KnownPoint{};
    document_.setKnownPoints(points, QStringLiteral("既知点の追加"));
    const QModelIndex number = model_->index(model_->rowCount() - 1, KnownPointsModel::NumberColumn);
    view_->setCurrentIndex(number);
    view_->scrollTo(number);
    view_->setFocus();
    view_->edit(number);
}

void KnownPointsWindow::deleteSelected()
{
    QList<int> rows;
    for (const QModelIndex& cell : view_->selectionModel()->selectedIndexes())
        if (!rows.contains(cell.row()))
            rows << cell.row();
    if (rows.isEmpty() && view_->currentIndex().isValid())
        rows << view_->currentIndex().row();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end(), std::greater<>());
    KnownPointList points = document_.knownPoints();
    for (const int row : rows)
        if (row < points.size())
            points.removeAt(row);
    document_.setKnownPoints(points, QStringLiteral("既知点の削除"));
}

void KnownPointsWindow::importFile()
{
    const QString path = dialogs_.knownPointFileToOpen(this);
    if (path.isEmpty())
        return;
    const Result<KnownPointList> read = ReadKnownPointFile(path);
    if (!read) {
        dialogs_.showMessage(this, read.outcome());
        return;
    }
    document_.setKnownPoints(*read, QStringLiteral("既知点の読込"));
}

void KnownPointsWindow::exportFile()
{
    // Said before the dialog: a file that would not read back is not worth naming.
    if (const Outcome writable = CheckKnownPointsWritable(document_.knownPoints()); !writable) {
        dialogs_.showMessage(this, Outcome::failure(QStringLiteral("書き出せません (表の行は見出しの次から数えます)\n") +
                                                    writable.message));
        return;
    }
    const QString path = dialogs_.knownPointFileToSave(this);
    if (path.isEmpty())
        return;
    if (const Outcome written = WriteKnownPointFile(document_.knownPoints(), path); !written)
        dialogs_.showMessage(this, written);
}

void KnownPointsWindow::paste()
{
    pasteText(QApplication::clipboard()->text());
}

void KnownPointsWindow::pasteText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    // Spreadsheets copy cells with tabs between them; a CSV text copied from an editor
    // has commas.
    const QChar separator = text.contains(u'\t') ? QChar(u'\t') : QChar(u',');
    const Result<QList<CsvRecord>> records = SplitCsvRecords(text, separator);
    Result<KnownPointList> pasted = records ? KnownPointsFromRecords(*records) : Result<KnownPointList>(records.outcome());
    if (!pasted) {
        dialogs_.showMessage(this, Outcome::failure(QStringLiteral("貼り付けられません (行は貼り付けた範囲の中で数えます)\n") +
                                                    pasted.message()));
        return;
    }
    document_.setKnownPoints(MergedKnownPoints(document_.knownPoints(), *pasted),
                             QStringLiteral("既知点の貼り付け"));
}
