#pragma once

#include "checks/checkresult.h"
#include "checks/checksettings.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class CheckTableModel;
class Document;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableView;

// 点検計算: the settings (class, method, tolerances), a summary and a tab each for the
// loops, the repeated baselines, the observation conditions, the unchecked and the
// unusable baselines and, with known points, the closures between them, and 印刷 for
// the 点検計算簿. It follows the open project: the
// Document's changes and a changed setting run the checks again. A double-click on a row
// asks for that row's baselines to be selected in the grid.
class ChecksWindow : public QWidget
{
    Q_OBJECT

public:
    // The checks leave out the baselines the Document has switched to "×", and judge
    // with the project's settings, which the boxes show and change.
    explicit ChecksWindow(Document& document, QWidget* parent = nullptr);
    ~ChecksWindow() override;

    CheckSettings settings() const;
    // The result shown; empty when the settings could not be used.
    const CheckResult* result() const { return result_.get(); }
    CheckTableModel* table(int tab) const { return models_[size_t(tab)]; }

    enum Tab { LoopsTab, RepeatsTab, ConditionsTab, UncheckedTab, UnusableTab, ClosuresTab };

public slots:
    // Runs the checks again over the project as it is now.
    void refresh();
    // 印刷: the 点検計算簿 in a print preview.
    void printPreview();

signals:
    void baselinesChosen(const QList<int>& baselines);

private:
    QWidget* createSettings();
    // The boxes of the tolerances with the setting each holds, in millimetres.
    QList<std::pair<QDoubleSpinBox*, double CheckSettings::*>> toleranceBoxes() const;
    QTableView* createTable(Tab tab);
    void restoreDefaults();
    // The boxes' values into the project's settings, as a change of `setting`.
    void storeSettings(const QString& setting);
    // The project's settings into the boxes.
    void showSettings();
    void showSummary();
    Outcome paintBook(QPrinter* printer);

    Document& document_;
    std::shared_ptr<const CheckResult> result_;
    std::array<CheckTableModel*, 6> models_{};
    QString closuresProblem_; // why the closures between known points are missing
    QComboBox* classBox_ = nullptr;
    QComboBox* methodBox_ = nullptr;
    QDoubleSpinBox* loopNE_ = nullptr;
    QDoubleSpinBox* loopU_ = nullptr;
    QDoubleSpinBox* repeatNE_ = nullptr;
    QDoubleSpinBox* repeatU_ = nullptr;
    QDoubleSpinBox* closureBaseNE_ = nullptr;
    QDoubleSpinBox* closurePerSideNE_ = nullptr;
    QDoubleSpinBox* closureBaseU_ = nullptr;
    QDoubleSpinBox* closurePerSideU_ = nullptr;
    QLabel* summary_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPushButton* printButton_ = nullptr;
    bool showingSettings_ = false;
};
