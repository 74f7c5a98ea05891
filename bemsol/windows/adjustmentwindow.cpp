/*
 * Builds the window that runs the network adjustment on the open project. It holds boxes for the
 * settings, the geodesy files, and a stack whose first page holds the result tabs and whose second
 * shows a message when no adjustment can be shown. Changing a box writes into the project's survey
 * settings and refreshes at once. Project edits and resets queue one refresh for the next
 * event-loop turn. refresh computes the results and hands one result to the four table models,
 * while the known-point closures wait until their tab is shown. The suspect baseline can be
 * switched off as an undoable command.
 */
#include "adjustmentwindow.h"

#include "adjustmentmodels.h"
#include "checkmodels.h"
#include "geodesyfilechoice.h"
#include "verdicttableview.h"
#include "workfieldsdialog.h"
#include "adjustment/adjustmenttexts.h"
#include "adjustment/runadjustment.h"
#include "checks/checknetwork.h"
#include "checks/checksettings.h"
#include "checks/checktexts.h"
#include "checks/knownpointclosures.h"
#include "document/document.h"
#include "document/documentresults.h"
#include "geodesy/planezone.h"
#include "shell/userdialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The tolerances in millimetres, as the 点検計算 window shows its own.
QDoubleSpinBox* millimetreBox(const char* name, QWidget* parent)
{
    // One decimal, at least 0.1 mm. The settings hold metres, so storeSettings divides by 1000 and
    // showSettings multiplies back: 15.0 mm is 0.015 m.
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(1);
    box->setRange(0.1, 9999.9);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// tabTitle("基線", 12, 2) gives "基線 (12, 不合格 2)". With no failures the count stands alone: "基線
// (12)".
QString tabTitle(const QString& name, qsizetype count, int failed)
{
    return failed > 0 ? QStringLiteral("%1 (%2, 不合格 %3)").arg(name).arg(count).arg(failed)
                      : QStringLiteral("%1 (%2)").arg(name).arg(count);
}

QString failureHtml(const QString& text)
{
    // The same dark red that showMissing uses for a failure.
    return QStringLiteral("<font color=\"#a00000\">%1</font>").arg(text);
}

QString verdictHtml(bool pass)
{
    return pass ? QStringLiteral("<b>%1</b>").arg(VerdictText(true))
                : QStringLiteral("<b>%1</b>").arg(failureHtml(VerdictText(false)));
}

const QString noKnownPointsText = QStringLiteral(
    "既知点がありません。\n\n網平均計算には、網の中にある既知点 (電子基準点・三角点など成果の分かっている点) "
    "の座標が少なくとも1点要ります。「既知点」の窓で入力するか、既知点ファイルを読み込んでください。");

// Which setting each tolerance box holds.
struct LimitBox
{
    // This is both the box's object name and the key storeSettings receives for it. The spin box's
    // valueChanged passes its objectName, which is matched against this name, so the two must stay
    // equal.
    const char* name;
    // A pointer to the AdjustmentSettings member, held in metres, so one loop can read or write
    // any of the three tolerances.
    double AdjustmentSettings::*limit;
};

// createSettings takes these by index 0, 1 and 2 for the slope, horizontal and height boxes, so
// this order must match.
constexpr LimitBox limitBoxes[] = {
    {"slopeResidualLimit", &AdjustmentSettings::slopeResidualLimit},
    {"horizontalSigmaLimit", &AdjustmentSettings::horizontalSigmaLimit},
    {"heightSigmaLimit", &AdjustmentSettings::heightSigmaLimit},
};

} // namespace

AdjustmentWindow::AdjustmentWindow(Document& document, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("AdjustmentWindow"));
    setWindowTitle(QStringLiteral("網平均計算"));

    // Page 0 holds the results and page 1 the missing message. refresh and showMissing switch
    // pages by these indices, so the order of addWidget matters.
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addWidget(createResults());
    pages_->addWidget(createMissing());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createSettings());
    layout->addWidget(createFilesRow());
    layout->addWidget(pages_, 1);

    commandRow_ = new QHBoxLayout;
    commandRow_->addWidget(new QLabel(QStringLiteral("行をﾀﾞﾌﾞﾙｸﾘｯｸすると、その基線 (点ではその点の基線) をｸﾞﾘｯﾄﾞで選択します。"), this), 1);
    auto* close = button(QStringLiteral("閉じる"), "closeButton", this);
    commandRow_->addWidget(close);
    layout->addLayout(commandRow_);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // 元に戻す and やり直し of the whole project, here as in the main window: the
    // suspect switched off comes back with Ctrl+Z.
    QAction* undo = document_.undoStack().createUndoAction(this);
    undo->setShortcut(QKeySequence::Undo);
    addAction(undo);
    QAction* redo = document_.undoStack().createRedoAction(this);
    // Both Ctrl+Y and the platform's Redo key redo.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    addAction(redo);

    // Both signals only queue a refresh, so several edits in one turn of the event loop compute
    // the adjustment once.
    connect(&document_, &Document::modelReset, this, [this] {
        excludedBaseline_ = 0; // another project's history: nothing was excluded here
        scheduleRefresh();
    });
    connect(&document_, &Document::projectEdited, this, &AdjustmentWindow::scheduleRefresh);
    resize(1180, 680);
    // This fills the boxes and tables now. createResults and createSettings have already run, so
    // the guard in refresh lets the call through.
    refresh();
}

AdjustmentWindow::~AdjustmentWindow() = default;

// Tabs and models come in different orders, since the closures tab has a CheckTableModel instead,
// so each tab is mapped to its model here. ClosuresTab gives null.
AdjustmentTableModel* AdjustmentWindow::table(Tab tab) const
{
    switch (tab) {
    case PointsTab: return models_[0];
    case BaselinesTab: return models_[1];
    case HypothesisTab: return models_[2];
    case LeftOutTab: return models_[3];
    case ClosuresTab: break;
    }
    return nullptr;
}

QWidget* AdjustmentWindow::createSettings()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);

    classBox_ = new QComboBox(box);
    classBox_->setObjectName(QStringLiteral("classBox"));
    classBox_->setToolTip(QStringLiteral("点検計算と同じ設定です"));
    // Each class is stored with its number as data, which storeSettings turns back into a
    // SurveyClass.
    for (int c = 1; c <= 4; ++c)
        classBox_->addItem(SurveyClassText(SurveyClass(c)), c);
    weightsBox_ = new QComboBox(box);
    weightsBox_->setObjectName(QStringLiteral("weightsBox"));
    // The item texts come from WeightsText: the first from default settings, the second from
    // settings whose weights are Fixed. The data is the weighting as an int.
    AdjustmentSettings fixedWeights;
    fixedWeights.weights = AdjustmentWeights::Fixed;
    weightsBox_->addItem(WeightsText(AdjustmentSettings{}), int(AdjustmentWeights::Covariance));
    weightsBox_->addItem(WeightsText(fixedWeights), int(AdjustmentWeights::Fixed));
    fixedBox_ = new QComboBox(box);
    fixedBox_->setObjectName(QStringLiteral("fixedPointBox"));
    fixedBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    zoneBox_ = new QComboBox(box);
    zoneBox_->setObjectName(QStringLiteral("zoneBox"));
    // Data 0 stands for choosing the zone automatically, and 1 to planeZoneCount for a zone
    // itself. showResult and showMissing rename item 0.
    zoneBox_->addItem(QStringLiteral("自動"), 0);
    for (int zone = 1; zone <= planeZoneCount; ++zone)
        zoneBox_->addItem(QStringLiteral("第%1系").arg(PlaneZoneNumeral(zone)), zone);
    zoneBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    slopeLimit_ = millimetreBox(limitBoxes[0].name, box);
    horizontalLimit_ = millimetreBox(limitBoxes[1].name, box);
    heightLimit_ = millimetreBox(limitBoxes[2].name, box);
    auto* defaultsButton = button(QStringLiteral("既定値"), "defaultsButton", box);
    defaultsButton->setToolTip(QStringLiteral("許容範囲を公共測量の規定の値に戻します"));

    const auto label = [box](const QString& text) { return new QLabel(text, box); };
    grid->addWidget(label(QStringLiteral("測量の級")), 0, 0);
    grid->addWidget(classBox_, 0, 1);
    grid->addWidget(label(QStringLiteral("重み")), 0, 2);
    grid->addWidget(weightsBox_, 0, 3);
    grid->addWidget(label(QStringLiteral("固定する既知点")), 0, 4);
    grid->addWidget(fixedBox_, 0, 5);
    grid->addWidget(label(QStringLiteral("座標系")), 0, 6);
    grid->addWidget(zoneBox_, 0, 7);
    grid->addWidget(label(QStringLiteral("斜距離の残差")), 1, 0);
    grid->addWidget(slopeLimit_, 1, 1);
    grid->addWidget(label(QStringLiteral("水平位置の標準偏差")), 1, 2);
    grid->addWidget(horizontalLimit_, 1, 3, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("標高の標準偏差")), 1, 4);
    grid->addWidget(heightLimit_, 1, 5, Qt::AlignLeft);
    grid->addWidget(defaultsButton, 1, 7, Qt::AlignLeft);
    grid->setColumnStretch(8, 1);

    // A change of a box is a change of the project's settings, run at once.
    connect(classBox_, &QComboBox::currentIndexChanged, this, [this] { storeSettings(QStringLiteral("surveyClass")); });
    connect(weightsBox_, &QComboBox::currentIndexChanged, this, [this] { storeSettings(QStringLiteral("weights")); });
    connect(fixedBox_, &QComboBox::currentIndexChanged, this, [this] { storeSettings(QStringLiteral("fixedPoint")); });
    connect(zoneBox_, &QComboBox::currentIndexChanged, this, [this] { storeSettings(QStringLiteral("zone")); });
    for (QDoubleSpinBox* spin : {slopeLimit_, horizontalLimit_, heightLimit_})
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, spin] { storeSettings(spin->objectName()); });
    connect(defaultsButton, &QPushButton::clicked, this, &AdjustmentWindow::restoreDefaults);
    return box;
}

QWidget* AdjustmentWindow::createFilesRow()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    semiDynamicName_ = new QLabel(box);
    semiDynamicName_->setObjectName(QStringLiteral("semiDynamicName"));
    semiDynamicName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    geoidName_ = new QLabel(box);
    geoidName_->setObjectName(QStringLiteral("geoidName"));
    geoidName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* chooseSemiDynamic = button(QStringLiteral("選択..."), "semiDynamicButton", box);
    chooseSemiDynamic->setToolTip(QStringLiteral("国土地理院のセミ・ダイナミック補正パラメータ (.par) を選びます"));
    auto* clearSemiDynamic = button(QStringLiteral("解除"), "clearSemiDynamicButton", box);
    auto* chooseGeoid = button(QStringLiteral("選択..."), "geoidButton", box);
    chooseGeoid->setToolTip(ChooseGeoidTip());
    auto* clearGeoid = button(QStringLiteral("解除"), "clearGeoidButton", box);
    auto* work = button(QStringLiteral("作業情報..."), "workFieldsButton", box);
    work->setToolTip(QStringLiteral("作業名・地区名・計画機関・作業機関・期間・主任技術者 (帳票に印刷します)"));

    row->addWidget(new QLabel(QStringLiteral("セミ・ダイナミック補正:"), box));
    row->addWidget(semiDynamicName_, 1);
    row->addWidget(chooseSemiDynamic);
    row->addWidget(clearSemiDynamic);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("ジオイドモデル:"), box));
    row->addWidget(geoidName_, 1);
    row->addWidget(chooseGeoid);
    row->addWidget(clearGeoid);
    row->addSpacing(16);
    row->addWidget(work);

    connect(chooseSemiDynamic, &QPushButton::clicked, this,
            [this] { ChooseSemiDynamicFile(document_, dialogs_, this); });
    // An empty path takes the file off the project.
    connect(clearSemiDynamic, &QPushButton::clicked, this, [this] { document_.chooseSemiDynamicFile({}); });
    connect(chooseGeoid, &QPushButton::clicked, this, [this] { ChooseGeoidFile(document_, dialogs_, this); });
    connect(clearGeoid, &QPushButton::clicked, this, [this] { document_.chooseGeoidFile({}); });
    connect(work, &QPushButton::clicked, this, &AdjustmentWindow::editWorkFields);
    return box;
}

QWidget* AdjustmentWindow::createResults()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    summary_ = new QLabel(page);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setTextFormat(Qt::RichText);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    // The suspect, and the one switched off here with the way back: bars that show only
    // while they have something to say.
    const auto bar = [page](const char* name, const char* colour, QLabel*& text) {
        auto* frame = new QFrame(page);
        frame->setObjectName(QString::fromLatin1(name));
        // The id selector keeps the background on the frame alone. A QLabel is itself a QFrame and
        // would also take the background under a bare QFrame selector.
        frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 3px; }")
                                 .arg(QString::fromLatin1(name), QString::fromLatin1(colour)));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(8, 4, 8, 4);
        // text is a reference to a member pointer, so this sets the caller's suspectText_ or
        // excludedText_.
        text = new QLabel(frame);
        text->setTextFormat(Qt::RichText);
        row->addWidget(text, 1);
        frame->hide();
        return frame;
    };
    suspectBar_ = bar("suspectBar", "#ffd696", suspectText_);
    excludeButton_ = button(QStringLiteral("この基線を除外して再計算"), "excludeSuspectButton", suspectBar_);
    excludeButton_->setToolTip(QStringLiteral("この基線の出力スイッチを × にして、それなしで網平均計算をやり直します (元に戻す で戻ります)"));
    suspectBar_->layout()->addWidget(excludeButton_);
    connect(excludeButton_, &QPushButton::clicked, this, &AdjustmentWindow::excludeSuspect);
    excludedBar_ = bar("excludedBar", "#e4ecf7", excludedText_);
    auto* undoExclusion = button(QStringLiteral("元に戻す"), "undoExclusionButton", excludedBar_);
    excludedBar_->layout()->addWidget(undoExclusion);
    // The excluded bar shows only while the exclusion is the undo stack's last command, so this
    // undo takes back exactly that exclusion.
    connect(undoExclusion, &QPushButton::clicked, this, [this] { document_.undoStack().undo(); });
    layout->addWidget(suspectBar_);
    layout->addWidget(excludedBar_);

    tabs_ = new QTabWidget(page);
    tabs_->setObjectName(QStringLiteral("tabs"));
    using T = AdjustmentTableModel::Table;
    const T tables[] = {T::Points, T::Baselines, T::Hypothesis, T::LeftOut};
    // tables gives each model its Table, in the order table() uses to map tabs to models_.
    for (size_t i = 0; i < models_.size(); ++i)
        models_[i] = new AdjustmentTableModel(tables[i], this);
    closures_ = new CheckTableModel(CheckTableModel::Table::Closures, this);
    tabs_->addTab(createTable(models_[0], "pointsView"), QStringLiteral("座標"));
    tabs_->addTab(createTable(models_[1], "baselinesView"), QStringLiteral("基線"));
    tabs_->addTab(createTable(closures_, "closuresView"), QStringLiteral("既知点間の閉合差"));
    QTableView* hypothesis = createTable(models_[2], "hypothesisView");
    // Its last column is a distance: stretched, it would stand alone at the far right.
    hypothesis->horizontalHeader()->setStretchLastSection(false);
    tabs_->addTab(hypothesis, QStringLiteral("仮定網の既知点との差"));
    tabs_->addTab(createTable(models_[3], "leftOutView"), QStringLiteral("使用しない基線・点"));
    // The closures are costly, so they are computed the first time their tab becomes current after
    // each refresh.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == ClosuresTab)
            showClosures();
    });
    layout->addWidget(tabs_, 1);
    return page;
}

QWidget* AdjustmentWindow::createMissing()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    missingText_ = new QLabel(page);
    missingText_->setObjectName(QStringLiteral("missingText"));
    missingText_->setWordWrap(true);
    missingText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont larger = missingText_->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.2);
    missingText_->setFont(larger);
    auto* open = button(QStringLiteral("既知点の窓を開く..."), "knownPointsButton", page);
    // The window does not open the known points itself; it emits knownPointsRequested for its
    // owner.
    connect(open, &QPushButton::clicked, this, &AdjustmentWindow::knownPointsRequested);
    layout->addStretch(1);
    layout->addWidget(missingText_);
    layout->addSpacing(12);
    layout->addWidget(open, 0, Qt::AlignLeft);
    layout->addStretch(2);
    page->setContentsMargins(40, 0, 40, 0);
    return page;
}

QTableView* AdjustmentWindow::createTable(VerdictTableModel* model, const char* name)
{
    // The baselines the view reports for a row are forwarded unchanged as baselinesChosen.
    QTableView* view = NewVerdictTableView(model, name, this, [this](const QList<int>& baselines) {
        emit baselinesChosen(baselines);
    });
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

void AdjustmentWindow::storeSettings(const QString& setting)
{
    // showSettings sets the boxes from the project. Without this guard, each box it sets would
    // write the settings back and start another refresh inside the refresh.
    if (showingSettings_)
        return;
    // Only the value changed: the others stay as the project holds them, to every digit.
    SurveySettings s = document_.surveySettings();
    AdjustmentSettings& a = s.adjustment;
    if (setting == u"surveyClass") {
        s.checks.surveyClass = SurveyClass(classBox_->currentData().toInt());
        // As in 点検計算: short static is for 3級 and 4級 only.
        if (int(s.checks.surveyClass) < 3)
            s.checks.method = ObservationMethod::Static;
    } else if (setting == u"weights") {
        a.weights = AdjustmentWeights(weightsBox_->currentData().toInt());
    } else if (setting == u"fixedPoint") {
        a.fixedPoint = fixedBox_->currentData().toString();
    } else if (setting == u"zone") {
        a.zone = zoneBox_->currentData().toInt();
    } else {
        for (const LimitBox& limit : limitBoxes)
            if (setting == QLatin1String(limit.name))
                a.*limit.limit = findChild<QDoubleSpinBox*>(setting)->value() / 1000;
    }
    document_.setSurveySettings(s, setting);
    // refresh is called directly so the result follows the box at once. It also clears any refresh
    // already pending, so a queued one does nothing.
    refresh();
}

void AdjustmentWindow::restoreDefaults()
{
    // Only the three tolerances go back to the defaults of AdjustmentSettings. Class, weights,
    // fixed point and zone keep the project's values.
    const AdjustmentSettings defaults;
    SurveySettings s = document_.surveySettings();
    for (const LimitBox& limit : limitBoxes)
        s.adjustment.*limit.limit = defaults.*limit.limit;
    document_.setSurveySettings(s, QStringLiteral("adjustmentDefaults"));
    // refresh then puts the new values into the spin boxes through showSettings.
    refresh();
}

void AdjustmentWindow::fillFixedPoints()
{
    // All known points held, or one of them alone; a point the settings name that is no
    // longer a known point stays offered, so the failure it gives can be read.
    QList<std::pair<QString, QString>> items{{QStringLiteral("すべて (実用網平均)"), QString()}};
    // Known points without a number are not offered, since the number is what fixedPoint stores.
    for (const KnownPoint& p : document_.knownPoints())
        if (!p.number.isEmpty())
            items.append({QStringLiteral("%1 のみ (仮定三次元網平均)").arg(p.number), p.number});
    const QString& chosen = document_.surveySettings().adjustment.fixedPoint;
    if (!chosen.isEmpty() && std::none_of(items.begin(), items.end(), [&](const auto& i) { return i.second == chosen; }))
        items.append({QStringLiteral("%1 のみ (既知点にありません)").arg(chosen), chosen});
    // The box is rebuilt only when its texts differ, so a refresh with the same known points
    // leaves its items as they are.
    bool same = fixedBox_->count() == items.size();
    for (int i = 0; same && i < fixedBox_->count(); ++i)
        same = fixedBox_->itemText(i) == items[i].first;
    if (!same) {
        fixedBox_->clear();
        for (const auto& [text, number] : items)
            fixedBox_->addItem(text, number);
    }
    // The index is set only when it differs. fillFixedPoints runs within showSettings, so the
    // change stores nothing.
    if (const int i = fixedBox_->findData(chosen); i != fixedBox_->currentIndex())
        fixedBox_->setCurrentIndex(i);
}

void AdjustmentWindow::showSettings()
{
    // Only boxes whose value differs are set: a box being typed into keeps its text.
    showingSettings_ = true;
    const SurveySettings& s = document_.surveySettings();
    const auto choose = [](QComboBox* box, const QVariant& value) {
        if (const int i = box->findData(value); i >= 0 && i != box->currentIndex())
            box->setCurrentIndex(i);
    };
    choose(classBox_, int(s.checks.surveyClass));
    choose(weightsBox_, int(s.adjustment.weights));
    choose(zoneBox_, s.adjustment.zone);
    fillFixedPoints();
    for (const LimitBox& limit : limitBoxes) {
        auto* box = findChild<QDoubleSpinBox*>(QString::fromLatin1(limit.name));
        // Compared with a margin rather than exactly, since metres times 1000 need not match the
        // box's value to the last bit.
        if (const double mm = s.adjustment.*limit.limit * 1000; std::abs(box->value() - mm) > 1e-9)
            box->setValue(mm);
    }
    showFiles();
    // The guard is lowered only after every box is set, the file labels included.
    showingSettings_ = false;
}

void AdjustmentWindow::showFiles()
{
    const GeodesyFiles& files = document_.surveySettings().files;
    QString problem;
    const SemiDynamicParameters* parameters = document_.semiDynamicParameters(&problem);
    ShowGeodesyFile(semiDynamicName_, files.semiDynamicPath, parameters ? SemiDynamicName(*parameters) : QString(),
                    problem, QStringLiteral("なし (元期と今期を同じとします)"));
    // problem is cleared before the geoid is read, so a problem with one file cannot show under
    // the other.
    problem.clear();
    const GeoidModel* geoid = document_.geoidModel(&problem);
    ShowGeodesyFile(geoidName_, files.geoidPath, geoid ? GeoidModelName(*geoid) : QString(), problem,
                    QStringLiteral("なし (標高は既知点の標高だけ)"));
}

void AdjustmentWindow::editWorkFields()
{
    // Only one dialog exists at a time; a second click raises the open one.
    if (!workDialog_) {
        workDialog_ = new WorkFieldsDialog(document_.surveySettings().work, this);
        // The dialog is deleted on close, and destroyed then nulls the pointer. The next click
        // therefore builds a new dialog from the fields as they are at that time.
        workDialog_->setAttribute(Qt::WA_DeleteOnClose);
        // Modal to its windows, so no undo can change the fields under the boxes.
        workDialog_->setWindowModality(Qt::WindowModal);
        connect(workDialog_, &WorkFieldsDialog::changeRequested, this, [this](const WorkFields& fields) {
            // The fields go into the project before the dialog closes.
            document_.setWorkFields(fields);
            workDialog_->accept();
        });
        connect(workDialog_, &QObject::destroyed, this, [this] { workDialog_ = nullptr; });
    }
    workDialog_->show();
    workDialog_->raise();
    workDialog_->activateWindow();
}

void AdjustmentWindow::scheduleRefresh()
{
    // One queued refresh is enough for any number of signals that arrive before it runs.
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // If a direct refresh clears the flag in the meantime, the queued call does nothing.
        if (refreshPending_)
            refresh();
    });
}

void AdjustmentWindow::refresh()
{
    refreshPending_ = false;
    // During construction the tables do not exist yet.
    if (!tabs_ || !classBox_)
        return;
    // The boxes are brought up to date before any early return, so they follow the project
    // whichever page is shown.
    showSettings();
    // Both results are dropped first, so if refresh stops early, showClosures and excludeSuspect
    // find nothing to work on.
    result_.reset();
    closureResult_.reset();
    problem_.clear();
    if (document_.knownPoints().isEmpty()) {
        showMissing(noKnownPointsText, false);
        return;
    }
    // The same adjustment the printed documents are drawn from; the closures are left
    // to their tab.
    std::shared_ptr<const DocumentResults> computed = ComputeDocumentResults(document_, false);
    // When the adjustment could not be made, the document results carry the reason.
    if (!computed->adjustment) {
        showMissing(computed->source.adjustmentProblem, true);
        return;
    }
    // An aliasing shared_ptr: it points at the adjustment inside computed and keeps all of
    // computed alive while any model holds it.
    result_ = std::shared_ptr<const AdjustmentResult>(computed, &*computed->adjustment);

    const QSet<int>& off = document_.switchedOffBaselines();
    const CheckNetwork network = BuildCheckNetwork(document_.model(), off);
    // The left-out rows are built once and given to every model; only the LeftOut table reads
    // them.
    const QList<LeftOutRow> leftOut = LeftOutRows(*result_, network, off);
    for (AdjustmentTableModel* model : models_)
        model->setResult(result_, leftOut);
    // The old closures belong to the old result. They are computed again now only if their tab is
    // showing.
    closures_->setResult(nullptr);
    if (tabs_->currentIndex() == ClosuresTab)
        showClosures();
    pages_->setCurrentIndex(0);
    showResult();
    // refreshed is emitted for both pages, here and from showMissing.
    emit refreshed();
}

void AdjustmentWindow::showClosures()
{
    // There is nothing to do without an adjustment, or when this refresh's closures are already
    // computed.
    if (!result_ || closureResult_)
        return;
    // Every pair of known points is a route search: with hundreds of known points that
    // takes far longer than the adjustment, so it is done only while the tab is shown.
    // The known points as the adjustment resolved them.
    const CheckSettings& settings = document_.surveySettings().checks;
    // A CheckResult is assembled by hand so that CheckTableModel can show the closures. Its
    // settings are the project's check settings, and closuresChecked marks the closures as done.
    auto closures = std::make_shared<CheckResult>();
    closures->settings = settings;
    closures->closuresChecked = true;
    closures->closures = CheckKnownPointClosures(
        BuildCheckNetwork(document_.model(), document_.switchedOffBaselines()), result_->knownPoints, settings);
    closureResult_ = std::move(closures);
    closures_->setResult(closureResult_);
    // The tab title carries the number of closures and how many failed.
    tabs_->setTabText(ClosuresTab, tabTitle(QStringLiteral("既知点間の閉合差"), closureResult_->closures.size(),
                                            closureResult_->failedClosures()));
}

void AdjustmentWindow::showMissing(const QString& text, bool failure)
{
    // problem_ keeps the text that is shown.
    problem_ = text;
    for (AdjustmentTableModel* model : models_)
        model->setResult(nullptr);
    closures_->setResult(nullptr);
    // When failure is set, the text is the adjustment's reason, shown under a heading in dark red.
    // Otherwise, as with no known points, the text stands alone in the normal colour.
    missingText_->setText(failure ? QStringLiteral("網平均計算ができません。\n\n") + text : text);
    missingText_->setStyleSheet(failure ? QStringLiteral("color: #a00000") : QString());
    // No zone was taken, so item 0 names none.
    zoneBox_->setItemText(0, QStringLiteral("自動"));
    pages_->setCurrentIndex(1);
    emit refreshed();
}

void AdjustmentWindow::showResult()
{
    const AdjustmentResult& r = *result_;
    // 自動 names the zone it took.
    zoneBox_->setItemText(0, r.zoneChosen ? QStringLiteral("自動")
                                          : QStringLiteral("自動 (第%1系)").arg(PlaneZoneNumeral(r.zone)));
    int failedPoints = 0;
    // Fixed points are never counted as failing, which matches the points model's failing().
    for (const AdjustedPoint& p : r.points)
        failedPoints += !p.fixed && !p.pass ? 1 : 0;
    int failedBaselines = 0;
    for (const AdjustedBaseline& b : r.baselines)
        failedBaselines += b.pass ? 0 : 1;
    tabs_->setTabText(PointsTab, tabTitle(QStringLiteral("座標"), r.points.size(), failedPoints));
    tabs_->setTabText(BaselinesTab, tabTitle(QStringLiteral("基線"), r.baselines.size(), failedBaselines));
    // Until the closures are computed, their tab shows no count.
    if (!closureResult_)
        tabs_->setTabText(ClosuresTab, QStringLiteral("既知点間の閉合差"));
    tabs_->setTabText(HypothesisTab, tabTitle(QStringLiteral("仮定網の既知点との差"),
                                              r.hypothesis ? r.hypothesis->differences.size() : 0, 0));
    // Without a hypothesis network the tab is disabled and its title shows 0.
    tabs_->setTabEnabled(HypothesisTab, r.hypothesis.has_value());
    // The left-out count is the model's row count, which refresh has just set through setResult.
    tabs_->setTabText(LeftOutTab, QStringLiteral("使用しない基線・点 (%1)").arg(table(LeftOutTab)->rowCount()));
    showSummary();
    showSuspect();
}

void AdjustmentWindow::showSummary()
{
    const AdjustmentResult& r = *result_;
    const AdjustmentSummary& s = r.summary;
    // File and point names are escaped because the summary is rich text.
    QString files;
    if (!r.semiDynamicFile.isEmpty())
        files += QStringLiteral("　セミ・ダイナミック補正 %1").arg(r.semiDynamicFile.toHtmlEscaped());
    if (!r.geoidModel.isEmpty())
        files += QStringLiteral("　ジオイド %1").arg(r.geoidModel.toHtmlEscaped());
    QString text = QStringLiteral("<b>%1</b>　重み: %2　%3%4%5<br>")
                       .arg(AdjustmentKindText(r).toHtmlEscaped(), WeightsText(r.settings), PlaneZoneName(r.zone),
                            r.zoneChosen ? QString() : QStringLiteral(" (自動)"), files);
    // First the total number of baselines, then how they divide: used in the adjustment, switched
    // off, and unusable.
    text += QStringLiteral("基線 %1 (平均に使用 %2, 出力しない %3, 使用できない %4)　")
                .arg(r.baselineCount)
                .arg(r.baselines.size())
                .arg(r.switchedOffCount)
                .arg(r.unusable.size());
    text += QStringLiteral("観測方程式 %1　未知数 %2　自由度 %3　").arg(s.observations).arg(s.unknowns).arg(s.dof);
    // σ₀ needs a degree of freedom; without one, its absence is shown in red.
    if (s.sigma0)
        text += QStringLiteral("単位重量当たりの標準偏差 σ₀ %1　").arg(QString::number(*s.sigma0, 'f', 3));
    else
        text += failureHtml(QStringLiteral("σ₀ なし (自由度 0)")) + QStringLiteral("　");
    // The χ² part appears only when the result has both a limit and a test outcome.
    if (s.chi2Limit && s.globalTest)
        text += QStringLiteral("χ²検定 (95%) vPv %1 ≦ %2: %3　")
                    .arg(QString::number(s.vPv, 'f', 2), QString::number(*s.chi2Limit, 'f', 2),
                         *s.globalTest ? QStringLiteral("棄却されない") : failureHtml(QStringLiteral("棄却")));
    text += QStringLiteral("　判定: ") + verdictHtml(r.pass());
    if (!r.undetermined.isEmpty())
        text += QStringLiteral("<br>") +
                failureHtml(QStringLiteral("位置の決まらない点 %1 点: 固定する既知点に基線で結ばれていません (%2)")
                                .arg(r.undetermined.size())
                                .arg(r.undetermined.join(QStringLiteral(", ")).toHtmlEscaped()));
    summary_->setText(text);
}

void AdjustmentWindow::showSuspect()
{
    const AdjustmentResult& r = *result_;
    // The suspect is held as a baseline number and looked up among the adjusted baselines. If
    // either is missing, the bar is hidden.
    const AdjustedBaseline* suspect = r.suspect ? r.baselineNumbered(*r.suspect) : nullptr;
    suspectBar_->setVisible(suspect != nullptr);
    if (suspect)
        suspectText_->setText(QStringLiteral("<b>疑わしい基線: 基線 %1</b> (%2 → %3)　標準化残差 w = %4 (%5) が %6 を超えています。"
                                             "この基線に過大な誤差がある疑いがあります。")
                                  .arg(suspect->baseline)
                                  .arg(r.points[suspect->from].number.toHtmlEscaped(),
                                       r.points[suspect->to].number.toHtmlEscaped(), StatisticText(suspect->w),
                                       NeuAxisText(suspect->wAxis))
                                  .arg(suspectCriticalValue));
    // The note on the baseline switched off here lasts while its command is the last
    // one done; after anything else, the grid and 元に戻す say the rest.
    const bool excluded = excludedBaseline_ > 0 && !document_.switchOn(excludedBaseline_) &&
                          document_.undoStack().index() == excludedIndex_;
    // Example: after baseline 7 is excluded, the index recorded is, say, 15. 元に戻す drops it to 14
    // and turns 7 back on, which hides the bar; やり直し restores both, and the bar returns.
    excludedBar_->setVisible(excluded);
    if (excluded)
        excludedText_->setText(QStringLiteral("基線 %1 を除外して (出力スイッチ ×) 再計算しました。判定: %2")
                                   .arg(excludedBaseline_)
                                   .arg(verdictHtml(r.pass())));
}

void AdjustmentWindow::excludeSuspect()
{
    // This works only while the result names a suspect.
    if (!result_ || !result_->suspect)
        return;
    const int baseline = *result_->suspect;
    // One undoable command, labelled with the baseline's number, flips its output switch.
    document_.toggleSwitches({baseline}, QStringLiteral("基線 %1 の除外").arg(baseline));
    excludedBaseline_ = baseline;
    // showSuspect compares the stack's index with the index recorded right after the command, to
    // tell whether the exclusion is still the last command.
    excludedIndex_ = document_.undoStack().index();
    // Refreshed at once so the bars and tables show the new adjustment. Any refresh already queued
    // then finds the flag cleared and does nothing.
    refresh();
}
