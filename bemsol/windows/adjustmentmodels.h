#pragma once

#include "verdicttablemodel.h"

#include "adjustment/adjustmentresult.h"
#include "checks/checknetwork.h"

#include <QList>
#include <QString>

#include <memory>

// What the adjustment left out, one row each: a baseline that could not be used, one
// switched off in the grid, a point no known point reaches, a known point that holds
// nothing. With the baselines the row stands for, so a double-click can select them.
struct LeftOutRow
{
    QString kind;    // 使用できない基線, 出力しない基線 (×), 位置の決まらない点, 使用しない既知点
    QString subject; // the baseline's number or the point's
    QString reason;
    QList<int> baselines;
    bool fails = false; // a point without a position fails the whole; the rest are listed
};

// The rows of what the adjustment left out: the unusable baselines, the switched-off
// ones (`network` knows how many, `off` which), the undetermined points with their
// usable baselines in `network`, the known points unused.
QList<LeftOutRow> LeftOutRows(const AdjustmentResult& result, const CheckNetwork& network, const QSet<int>& off);

// One table of the adjustment window over a shared result: the adjusted points, the
// baselines, the known points' differences under the hypothesis network, or what was
// left out. Failing rows stand out as in the checks window (pale red, dark red text);
// the suspect baseline stands out more (amber, bold). Every row knows its baselines: a
// baseline its own, a point those that end at it.
class AdjustmentTableModel : public VerdictTableModel
{
    Q_OBJECT

public:
    enum class Table { Points, Baselines, Hypothesis, LeftOut };

    explicit AdjustmentTableModel(Table table, QObject* parent = nullptr);

    // `leftOut` is what the LeftOut table shows; the others take what they show from
    // the result.
    void setResult(std::shared_ptr<const AdjustmentResult> result, QList<LeftOutRow> leftOut = {});

    int rowCount(const QModelIndex& parent = {}) const override;

    QList<int> baselinesAt(int row) const override;
    bool failing(int row) const override;
    // The row of the suspect baseline.
    bool suspect(int row) const override;

protected:
    QStringList columnHeaders() const override;
    bool numericColumn(int column) const override;
    QString text(int row, int column) const override;

private:
    QString pointText(const AdjustedPoint& p, int column) const;
    QString baselineText(const AdjustedBaseline& b, int column) const;
    // The numbers of the baselines that end at point `point` of the result.
    QList<int> baselinesOfPoint(int point) const;

    Table table_;
    std::shared_ptr<const AdjustmentResult> result_;
    QList<LeftOutRow> leftOut_;
};
