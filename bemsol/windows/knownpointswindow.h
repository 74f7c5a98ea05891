#pragma once

#include "model/knownpoint.h"

#include <QWidget>

class Document;
class KnownPointsModel;
class QLabel;
class QTableView;
class UserDialogs;

// 既知点: the survey's known points in a table the user edits — a number chosen from the
// project's points or typed, the name, B and L as angle texts, the heights — with rows
// added and deleted, the known-point file read and written, and rows pasted from a
// spreadsheet. Beside each point: whether the network reaches it, and the ellipsoidal
// height it is used with or why there is none. Every change is one undo command of the
// Document (元に戻す, Ctrl+Z here too); the window follows undo, redo and the project.
// The geoid model chosen here (kept with the project) gives the geoid heights of points
// that publish an elevation only.
class KnownPointsWindow : public QWidget
{
    Q_OBJECT

public:
    KnownPointsWindow(Document& document, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~KnownPointsWindow() override;

    KnownPointsModel* table() const { return model_; }
    QTableView* view() const { return view_; }
    // The line above the table: counts, and a refused edit's message.
    QString summary() const;
    QString message() const;
    // The geoid model as the line above the table names it, or why there is none.
    QString geoidText() const;

public slots:
    // 追加: a new row at the end, its number being edited.
    void addPoint();
    // 削除: the rows with a selected cell.
    void deleteSelected();
    // 読込: the known-point file chosen replaces the known points.
    void importFile();
    // 書出: the known points into a file chosen.
    void exportFile();
    // 貼り付け: rows copied from a spreadsheet (tab-separated, or comma-separated text).
    void paste();
    void pasteText(const QString& text);

private:
    void showSummary();
    void showMessage(const QString& text);
    // The project's geoid model into the table and the line that names it.
    void showGeoid();

    Document& document_;
    UserDialogs& dialogs_;
    KnownPointsModel* model_;
    QTableView* view_;
    QLabel* summary_;
    QLabel* message_;
    QLabel* geoid_;
    QMetaObject::Connection editedConnection_;
    QMetaObject::Connection resetConnection_;
};

// Pasted points merged into `points`: a number already there is replaced in its place,
// the others follow at the end in the order pasted.
KnownPointList MergedKnownPoints(KnownPointList points, const KnownPointList& pasted);
