#pragma once

#include <QList>

#include <functional>

class QTableView;
class QWidget;
class VerdictTableModel;

// A read-only view of a table of verdicts as the checks and the adjustment windows show
// them: whole rows selected, no row numbers, lines a little apart, the columns fitted to
// each new result. A double-click on a row that stands for baselines hands their numbers
// to `chosen`. How the columns share spare width is the window's.
QTableView* NewVerdictTableView(VerdictTableModel* model, const char* objectName, QWidget* parent,
                                std::function<void(const QList<int>& baselines)> chosen);
