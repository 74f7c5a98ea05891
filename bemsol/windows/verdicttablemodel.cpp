#include "verdicttablemodel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

int VerdictTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columnHeaders().size());
}

QVariant VerdictTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columnHeaders().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool VerdictTableModel::suspect(int) const
{
    return false;
}

QVariant VerdictTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue((numericColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (suspect(index.row()))
            return QBrush(QColor(255, 214, 150));
        return failing(index.row()) ? QBrush(QColor(255, 226, 226)) : QVariant();
    case Qt::ForegroundRole:
        return failing(index.row()) || suspect(index.row()) ? QBrush(QColor(160, 0, 0)) : QVariant();
    case Qt::FontRole:
        if (suspect(index.row())) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}
