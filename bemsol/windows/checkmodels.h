#pragma once

#include "verdicttablemodel.h"

#include "checks/checkresult.h"

#include <QHash>
#include <QList>

#include <memory>

// One table of the checks window over a shared check result: the loops, the repeated
// baselines, the observation conditions, the unchecked or the unusable baselines, or the
// closures between known points. Rows that fail the checks stand out (pale red, dark red
// text): failed loops, repeats, conditions and closures, and every unchecked baseline. Every row knows its baselines, so the window
// can select them in the grid.
class CheckTableModel : public VerdictTableModel
{
    Q_OBJECT

public:
    enum class Table { Loops, Repeats, Conditions, Unchecked, Unusable, Closures };

    explicit CheckTableModel(Table table, QObject* parent = nullptr);

    void setResult(std::shared_ptr<const CheckResult> result);

    int rowCount(const QModelIndex& parent = {}) const override;

    // The baselines of a row: a loop's sides, both of a repeat, a closure's route, or the
    // one baseline.
    QList<int> baselinesAt(int row) const override;
    bool failing(int row) const override;

protected:
    QStringList columnHeaders() const override;
    bool numericColumn(int column) const override;
    QString text(int row, int column) const override;

private:
    const ConditionCheck* conditionOf(int baseline) const;

    Table table_;
    std::shared_ptr<const CheckResult> result_;
    QHash<int, const ConditionCheck*> conditionOfBaseline_; // names of unchecked baselines
};
