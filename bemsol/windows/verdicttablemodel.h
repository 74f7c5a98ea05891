#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// A table of results whose rows pass or fail, as the checks and the adjustment windows
// show them: captions over the columns, numbers right-aligned, failing rows pale red with
// dark red text, and the suspect row above them in amber and bold. A subclass gives the
// texts, the verdicts and the baselines each row stands for.
class VerdictTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The grid's baseline numbers a row stands for, so a double-click can select them.
    virtual QList<int> baselinesAt(int row) const = 0;
    virtual bool failing(int row) const = 0;
    // The one row singled out beyond failing; none unless a subclass says so.
    virtual bool suspect(int row) const;

protected:
    virtual QStringList columnHeaders() const = 0;
    // Numbers are right-aligned; point names stay left even when they are digits.
    virtual bool numericColumn(int column) const = 0;
    // Called for rows below rowCount() only.
    virtual QString text(int row, int column) const = 0;
};
