#pragma once

#include "adjustment/adjustmentresult.h"
#include "checks/checkresult.h"

#include <QList>
#include <QWidget>

#include <array>
#include <memory>

class AdjustmentTableModel;
class CheckTableModel;
class Document;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class UserDialogs;
class VerdictTableModel;
class WorkFieldsDialog;

// 網平均計算: the settings of the adjustment (the class it shares with 点検計算, weights,
// the known points held, the .par and geoid files, the zone, the tolerances), a summary
// and a tab each for the adjusted points, the baselines, the closures between known
// points, the hypothesis network's differences and what was left out. It follows the
// open project: the Document's changes run the adjustment again, once however many
// notices one event brings. The suspect baseline is one click from being switched off;
// a project without known points says what is missing and offers the 既知点 window.
// A double-click on a row asks for its baselines to be selected in the grid.
class AdjustmentWindow : public QWidget
{
    Q_OBJECT

public:
    AdjustmentWindow(Document& document, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~AdjustmentWindow() override;

    enum Tab { PointsTab, BaselinesTab, ClosuresTab, HypothesisTab, LeftOutTab };

    // The result shown; null while the adjustment cannot run.
    const AdjustmentResult* result() const { return result_.get(); }
    std::shared_ptr<const AdjustmentResult> sharedResult() const { return result_; }
    // Why nothing is shown: no known points, or why the adjustment cannot run.
    QString problem() const { return problem_; }
    AdjustmentTableModel* table(Tab tab) const;
    // Filled while its tab is shown.
    CheckTableModel* closuresTable() const { return closures_; }
    // The row of buttons at the foot, for commands over the result (印刷) to join.
    QHBoxLayout* commandRow() const { return commandRow_; }

public slots:
    // Runs the adjustment again over the project as it is now.
    void refresh();
    // この基線を除外して再計算: the suspect switched off ("×") as one undo command.
    void excludeSuspect();
    // 作業情報: the work's header fields in a small dialog.
    void editWorkFields();

signals:
    void baselinesChosen(const QList<int>& baselines);
    // The button of a project without known points: the 既知点 window is asked for.
    void knownPointsRequested();
    // A new result (or none) is shown.
    void refreshed();

private:
    QWidget* createSettings();
    QWidget* createFilesRow();
    QWidget* createResults();
    QWidget* createMissing();
    QTableView* createTable(VerdictTableModel* model, const char* name);
    // A notice of the Document: the refresh runs once when the event loop is next free.
    void scheduleRefresh();
    void storeSettings(const QString& setting);
    void restoreDefaults();
    void showSettings();
    void fillFixedPoints();
    void showFiles();
    void showResult();
    void showSummary();
    void showSuspect();
    // The closures between the known points, as 点検計算 finds them, once per result.
    void showClosures();
    void showMissing(const QString& text, bool failure);

    Document& document_;
    UserDialogs& dialogs_;
    std::shared_ptr<const AdjustmentResult> result_;
    std::shared_ptr<const CheckResult> closureResult_;
    QString problem_;
    bool refreshPending_ = false;
    bool showingSettings_ = false;
    // The suspect switched off here, while its command is the last on the undo stack.
    int excludedBaseline_ = 0;
    int excludedIndex_ = -1;

    QComboBox* classBox_ = nullptr;
    QComboBox* weightsBox_ = nullptr;
    QComboBox* fixedBox_ = nullptr;
    QComboBox* zoneBox_ = nullptr;
    QDoubleSpinBox* slopeLimit_ = nullptr;
    QDoubleSpinBox* horizontalLimit_ = nullptr;
    QDoubleSpinBox* heightLimit_ = nullptr;
    QLabel* semiDynamicName_ = nullptr;
    QLabel* geoidName_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLabel* summary_ = nullptr;
    QFrame* suspectBar_ = nullptr;
    QLabel* suspectText_ = nullptr;
    QPushButton* excludeButton_ = nullptr;
    QFrame* excludedBar_ = nullptr;
    QLabel* excludedText_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<AdjustmentTableModel*, 4> models_{};
    CheckTableModel* closures_ = nullptr;
    QLabel* missingText_ = nullptr;
    QHBoxLayout* commandRow_ = nullptr;
    WorkFieldsDialog* workDialog_ = nullptr;
};
