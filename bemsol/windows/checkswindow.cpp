/*
 * A 点検計算 window: boxes over the project's check settings, a summary line, six tables over one
 * CheckResult, and a print preview of the check book. Each box change writes one setting into the
 * Document through storeSettings. The Document's modelReset and projectEdited notices call
 * refresh, which reads the settings back into the boxes, resolves the known points' positions,
 * runs RunChecks and hands the single shared result to all six models. showingSettings_ keeps that
 * write-back from echoing into storeSettings. A table row's baselines are passed on as
 * baselinesChosen.
 */
#include "checkswindow.h"

#include "checkmodels.h"
#include "verdicttableview.h"
#include "checks/checkbookform.h"
#include "checks/checktexts.h"
#include "checks/runchecks.h"
#include "document/document.h"

#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Settings are held in metres while the box shows millimetres to one decimal, e.g. 0.02 m shows as
// 20.0 mm; values beyond 0.1–999.9 mm are clamped by the range.
QDoubleSpinBox* millimetreBox(const char* name, double defaultMetres, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(1);
    box->setRange(0.1, 999.9);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(defaultMetres * 1000);
    return box;
}

// E.g. 12 loops with 2 failed give "環閉合差 (12, 不合格 2)"; with none failed, "環閉合差 (12)".
QString tabTitle(const QString& name, int count, int failed)
{
    return failed > 0 ? QStringLiteral("%1 (%2, 不合格 %3)").arg(name).arg(count).arg(failed)
                      : QStringLiteral("%1 (%2)").arg(name).arg(count);
}

// The closures' part of the summary: their count, or why there are none.
QString closuresSummary(const CheckResult& r, const QString& problem)
{
    // A failure to resolve the known points wins over their absence; its message is escaped
    // because the summary label shows rich text.
    if (!problem.isEmpty())
        return QStringLiteral("<br><font color=\"#a00000\">既知点間の閉合差を計算できません: %1</font>")
            .arg(problem.toHtmlEscaped());
    // closuresChecked false here means no known positions reached RunChecks.
    if (!r.closuresChecked)
        return QStringLiteral("<br>既知点がありません: 既知点間の閉合差は 既知点 の窓で既知点を入れると計算します。");
    return QStringLiteral("<br>既知点間の閉合差 %1 組 (不合格 %2)").arg(r.closures.size()).arg(r.failedClosures());
}

} // namespace

ChecksWindow::ChecksWindow(Document& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document)
{
    setObjectName(QStringLiteral("ChecksWindow"));
    setWindowTitle(QStringLiteral("点検計算"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createSettings());

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setTextFormat(Qt::RichText);
    layout->addWidget(summary_);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    const QString names[] = {QStringLiteral("環閉合差"), QStringLiteral("重複基線"),
                             QStringLiteral("観測条件"), QStringLiteral("点検されていない基線"),
                             QStringLiteral("使用できない基線"), QStringLiteral("既知点間の閉合差")};
    // The tab index, the names array and CheckTableModel::Table share one order; createTable
    // stores each model at its tab's index.
    for (int t = LoopsTab; t <= ClosuresTab; ++t)
        tabs_->addTab(createTable(Tab(t)), names[t]);
    layout->addWidget(tabs_, 1);

    auto* buttons = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral("行をﾀﾞﾌﾞﾙｸﾘｯｸすると、その基線をｸﾞﾘｯﾄﾞで選択します。"), this);
    buttons->addWidget(hint, 1);
    printButton_ = new QPushButton(QStringLiteral("印刷"), this);
    printButton_->setObjectName(QStringLiteral("printButton"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    buttons->addWidget(printButton_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(printButton_, &QPushButton::clicked, this, &ChecksWindow::printPreview);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // Both notices rerun the checks; the explicit refresh after them fills the tables once every
    // widget exists.
    connect(&document_, &Document::modelReset, this, &ChecksWindow::refresh);
    connect(&document_, &Document::projectEdited, this, &ChecksWindow::refresh);
    resize(980, 620);
    refresh();
}

ChecksWindow::~ChecksWindow() = default;

QWidget* ChecksWindow::createSettings()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);

    classBox_ = new QComboBox(box);
    classBox_->setObjectName(QStringLiteral("classBox"));
    // Classes 1 to 4, each with its number as item data, which showSettings looks up with
    // findData.
    for (int c = 1; c <= 4; ++c)
        classBox_->addItem(SurveyClassText(SurveyClass(c)), c);
    methodBox_ = new QComboBox(box);
    methodBox_->setObjectName(QStringLiteral("methodBox"));
    methodBox_->addItem(ObservationMethodText(ObservationMethod::Static), int(ObservationMethod::Static));
    methodBox_->addItem(ObservationMethodText(ObservationMethod::ShortStatic),
                        int(ObservationMethod::ShortStatic));

    // A default-constructed CheckSettings supplies the starting box values until showSettings puts
    // in the project's own.
    const CheckSettings defaults;
    loopNE_ = millimetreBox("loopLimitNE", defaults.loopLimitNE, box);
    loopU_ = millimetreBox("loopLimitU", defaults.loopLimitU, box);
    repeatNE_ = millimetreBox("repeatLimitNE", defaults.repeatLimitNE, box);
    repeatU_ = millimetreBox("repeatLimitU", defaults.repeatLimitU, box);
    closureBaseNE_ = millimetreBox("closureBaseNE", defaults.closureBaseNE, box);
    closurePerSideNE_ = millimetreBox("closurePerSideNE", defaults.closurePerSideNE, box);
    closureBaseU_ = millimetreBox("closureBaseU", defaults.closureBaseU, box);
    closurePerSideU_ = millimetreBox("closurePerSideU", defaults.closurePerSideU, box);

    auto* observation = new QFormLayout;
    observation->addRow(QStringLiteral("測量の級"), classBox_);
    observation->addRow(QStringLiteral("観測方法"), methodBox_);
    auto* loops = new QFormLayout;
    loops->addRow(QStringLiteral("環閉合差 ΔN,ΔE (×√N)"), loopNE_);
    loops->addRow(QStringLiteral("環閉合差 ΔU (×√N)"), loopU_);
    auto* repeats = new QFormLayout;
    repeats->addRow(QStringLiteral("重複基線 ΔN,ΔE"), repeatNE_);
    repeats->addRow(QStringLiteral("重複基線 ΔU"), repeatU_);
    // The closures between known points: a part for the known points' own error and a
    // part that grows with the route, "60 mm + 20 mm√N".
    const auto closureRow = [box](QDoubleSpinBox* base, QDoubleSpinBox* perSide) {
        auto* line = new QHBoxLayout;
        line->addWidget(base);
        line->addWidget(new QLabel(QStringLiteral("+"), box));
        line->addWidget(perSide);
        line->addWidget(new QLabel(QStringLiteral("×√N"), box));
        return line;
    };
    auto* closures = new QFormLayout;
    closures->addRow(QStringLiteral("既知点間 ΔN,ΔE"), closureRow(closureBaseNE_, closurePerSideNE_));
    closures->addRow(QStringLiteral("既知点間 ΔU"), closureRow(closureBaseU_, closurePerSideU_));
    auto* defaultsButton = new QPushButton(QStringLiteral("既定値"), box);
    defaultsButton->setObjectName(QStringLiteral("defaultsButton"));
    defaultsButton->setToolTip(QStringLiteral("許容範囲を公共測量の規定の値に戻します"));
    row->addLayout(observation);
    row->addSpacing(16);
    row->addLayout(loops);
    row->addSpacing(16);
    row->addLayout(repeats);
    row->addSpacing(16);
    row->addLayout(closures);
    row->addStretch(1);
    row->addWidget(defaultsButton, 0, Qt::AlignBottom);

    // A change of a box is a change of the project's settings; the Document's notice
    // shows it in the boxes and runs the checks again.
    connect(classBox_, &QComboBox::currentIndexChanged, this, [this] { storeSettings(QStringLiteral("surveyClass")); });
    connect(methodBox_, &QComboBox::currentIndexChanged, this, [this] { storeSettings(QStringLiteral("method")); });
    // Each tolerance box reports its objectName, which storeSettings matches against
    // toleranceBoxes, so the names given to millimetreBox must differ from one another.
    for (const auto& [spin, setting] : toleranceBoxes())
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, spin = spin] { storeSettings(spin->objectName()); });
    connect(defaultsButton, &QPushButton::clicked, this, &ChecksWindow::restoreDefaults);
    return box;
}

QList<std::pair<QDoubleSpinBox*, double CheckSettings::*>> ChecksWindow::toleranceBoxes() const
{
    // Pairs each tolerance box with the CheckSettings member it edits; storeSettings,
    // restoreDefaults and showSettings all walk this one list, so a new tolerance needs only a box
    // and an entry here.
    return {{loopNE_, &CheckSettings::loopLimitNE},
            {loopU_, &CheckSettings::loopLimitU},
            {repeatNE_, &CheckSettings::repeatLimitNE},
            {repeatU_, &CheckSettings::repeatLimitU},
            {closureBaseNE_, &CheckSettings::closureBaseNE},
            {closurePerSideNE_, &CheckSettings::closurePerSideNE},
            {closureBaseU_, &CheckSettings::closureBaseU},
            {closurePerSideU_, &CheckSettings::closurePerSideU}};
}

QTableView* ChecksWindow::createTable(Tab tab)
{
    // The Tab value is cast straight to CheckTableModel::Table, so both enumerations must list the
    // tables in the same order.
    auto* model = new CheckTableModel(CheckTableModel::Table(tab), this);
    models_[size_t(tab)] = model;
    const char* names[] = {"loopsView",     "repeatsView",  "conditionsView",
                           "uncheckedView", "unusableView", "closuresView"};
    QTableView* view = NewVerdictTableView(model, names[tab], this, [this](const QList<int>& baselines) {
        emit baselinesChosen(baselines);
    });
    // The widest text takes the spare width: the loop's points, else the last column;
    // the repeats' last column is only a verdict.
    if (tab == LoopsTab || tab == ClosuresTab)
        view->horizontalHeader()->setSectionResizeMode(tab == LoopsTab ? 3 : 2, QHeaderView::Stretch);
    else
        view->horizontalHeader()->setStretchLastSection(tab != RepeatsTab);
    return view;
}

CheckSettings ChecksWindow::settings() const
{
    // Read from the Document on each call; the window keeps no copy of its own.
    return document_.surveySettings().checks;
}

void ChecksWindow::storeSettings(const QString& setting)
{
    // Boxes set by showSettings emit their change signals too; this guard keeps those from being
    // written back as edits.
    if (showingSettings_)
        return;
    // Only the value changed: the others stay as the project holds them, to every digit.
    SurveySettings s = document_.surveySettings();
    CheckSettings& c = s.checks;
    if (setting == u"surveyClass") {
        c.surveyClass = SurveyClass(classBox_->currentData().toInt());
        // Short static is for 3級 and 4級 only: a lower class goes back to static.
        if (int(c.surveyClass) < 3)
            c.method = ObservationMethod::Static;
    } else if (setting == u"method") {
        c.method = ObservationMethod(methodBox_->currentData().toInt());
    } else {
        for (const auto& [box, metres] : toleranceBoxes())
            if (box->objectName() == setting)
                c.*metres = box->value() / 1000;
    }
    // The setting's name is passed with the whole settings, so one box change is one change to the
    // Document.
    document_.setSurveySettings(s, setting);
    showSettings(); // a change the Document did not take shows what it holds
}

void ChecksWindow::restoreDefaults()
{
    const CheckSettings defaults;
    SurveySettings s = document_.surveySettings();
    // Only the eight tolerances go back to the defaults; the class and the method keep the
    // project's values.
    for (const auto& [box, metres] : toleranceBoxes())
        s.checks.*metres = defaults.*metres;
    document_.setSurveySettings(s, QStringLiteral("checkDefaults"));
}

void ChecksWindow::showSettings()
{
    // Only boxes whose value differs are set: a box being typed into keeps its text.
    showingSettings_ = true;
    const CheckSettings& c = document_.surveySettings().checks;
    // findData gives -1 for a value the box does not offer, and the box is then left as it is.
    if (const int i = classBox_->findData(int(c.surveyClass)); i >= 0 && i != classBox_->currentIndex())
        classBox_->setCurrentIndex(i);
    if (const int i = methodBox_->findData(int(c.method)); i >= 0 && i != methodBox_->currentIndex())
        methodBox_->setCurrentIndex(i);
    for (const auto& [box, metres] : toleranceBoxes())
        if (std::abs(box->value() - c.*metres * 1000) > 1e-9)
            box->setValue(c.*metres * 1000);
    // Short static is offered for 3級 and 4級 only.
    if (auto* items = qobject_cast<QStandardItemModel*>(methodBox_->model()))
        items->item(1)->setEnabled(int(c.surveyClass) >= 3);
    showingSettings_ = false;
}

void ChecksWindow::refresh()
{
    // During construction the tables do not exist yet.
    if (!models_.back())
        return;
    showSettings();
    // The closures need the known points' 今期 positions; without them the other checks
    // still run, and the summary says what is missing.
    KnownPointPositions known;
    closuresProblem_.clear();
    // Positions are resolved only when there are known points; a failure keeps its message for the
    // summary while the other checks run with no known positions.
    if (!document_.knownPoints().isEmpty()) {
        Result<KnownPointPositions> resolved = document_.knownPointPositions();
        if (resolved)
            known = std::move(*resolved);
        else
            closuresProblem_ = resolved.message();
    }
    Result<CheckResult> checked = RunChecks(document_.model(), document_.switchedOffBaselines(),
                                            document_.surveySettings().checks, known);
    // A failed run leaves result_ null: every model then shows no rows and printing is turned off.
    result_ = checked ? std::make_shared<const CheckResult>(std::move(*checked)) : nullptr;
    for (CheckTableModel* model : models_)
        model->setResult(result_);
    printButton_->setEnabled(result_ != nullptr);
    showSummary();
    // showSummary returns at once without a result, so the failure message replaces the summary
    // text instead.
    if (!checked)
        summary_->setText(checked.message());
}

void ChecksWindow::showSummary()
{
    if (!result_)
        return;
    const CheckResult& r = *result_;
    tabs_->setTabText(LoopsTab, tabTitle(QStringLiteral("環閉合差"), int(r.loops.size()), r.failedLoops()));
    tabs_->setTabText(RepeatsTab, tabTitle(QStringLiteral("重複基線"), int(r.repeats.size()), r.failedRepeats()));
    tabs_->setTabText(ConditionsTab,
                      tabTitle(QStringLiteral("観測条件"), int(r.conditions.size()), r.failedConditions()));
    tabs_->setTabText(UncheckedTab,
                      QStringLiteral("点検されていない基線 (%1)").arg(r.unchecked.size()));
    tabs_->setTabText(UnusableTab, QStringLiteral("使用できない基線 (%1)").arg(r.unusable.size()));
    tabs_->setTabText(ClosuresTab, tabTitle(QStringLiteral("既知点間の閉合差"), int(r.closures.size()),
                                            r.failedClosures()));
    // The closures tab is switched off when no closures were checked, leaving the summary to say
    // why.
    tabs_->setTabEnabled(ClosuresTab, r.closuresChecked);
    const QString verdict = r.pass()
                                ? QStringLiteral("<b>%1</b>").arg(VerdictText(true))
                                : QStringLiteral("<b><font color=\"#a00000\">%1</font></b>").arg(VerdictText(false));
    // The counts come straight from the result; the 判定 at the end is red only when r.pass() is
    // false.
    summary_->setText(QStringLiteral("基線 %1 (点検に使用 %2, 出力しない %3, 使用できない %4)　"
                                     "環 %5 (不合格 %6)　重複 %7 (不合格 %8)　点検なし %9　"
                                     "観測条件の不適合 %10　　判定: %11")
                          .arg(r.baselineCount)
                          .arg(r.usableCount)
                          .arg(r.switchedOffCount)
                          .arg(r.unusable.size())
                          .arg(r.loops.size())
                          .arg(r.failedLoops())
                          .arg(r.repeats.size())
                          .arg(r.failedRepeats())
                          .arg(r.unchecked.size())
                          .arg(r.failedConditions())
                          .arg(verdict) +
                      closuresSummary(r, closuresProblem_));
}

Outcome ChecksWindow::paintBook(QPrinter* printer)
{
    // The book's header: the project's file name without its folder, the program recorded in the
    // model, and today's date as yyyy/MM/dd.
    const CheckBookHeader header{QFileInfo(document_.shownPath()).fileName(), document_.model().swProgram,
                                 QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))};
    // Dereferences result_ without a check; printPreview reaches this only after it has checked
    // result_.
    return RenderCheckBook(*result_, header, *printer);
}

void ChecksWindow::printPreview()
{
    if (!result_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(CheckBookTitle());
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("CheckBookPreview"));
    preview.setWindowTitle(CheckBookTitle());
    Outcome drawn;
    // The preview can ask for the pages more than once; a failed drawing is kept in drawn and a
    // later success does not clear it.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
        if (const Outcome outcome = paintBook(target); !outcome)
            drawn = outcome;
    });
    preview.exec();
    // One warning after the preview closes, rather than one for each time the pages were drawn.
    if (!drawn)
        QMessageBox::warning(this, windowTitle(), drawn.message);
}
