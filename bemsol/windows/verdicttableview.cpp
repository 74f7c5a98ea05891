#include "verdicttableview.h"

#include "verdicttablemodel.h"

#include <QHeaderView>
#include <QTableView>

QTableView* NewVerdictTableView(VerdictTableModel* model, const char* objectName, QWidget* parent,
                                std::function<void(const QList<int>& baselines)> chosen)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(objectName));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setWordWrap(false);
    QObject::connect(view, &QTableView::doubleClicked, view,
                     [model, chosen = std::move(chosen)](const QModelIndex& index) {
                         const QList<int> baselines = model->baselinesAt(index.row());
                         if (!baselines.isEmpty())
                             chosen(baselines);
                     });
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [view] { view->resizeColumnsToContents(); });
    return view;
}
