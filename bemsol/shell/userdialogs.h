#pragma once

#include "document/documentview.h"
#include "model/outcome.h"

#include <QString>

class QWidget;

// Every question and message the shell puts to the user goes through here, so tests can
// answer them without a person and without a modal loop.
class UserDialogs
{
public:
    virtual ~UserDialogs();

    // The open dialog over exchange files and project files; empty when cancelled.
    virtual QString openFileName(QWidget* parent) = 0;
    // The save dialog for project files, asking before it overwrites; empty when cancelled.
    virtual QString saveFileName(QWidget* parent) = 0;
    // "現在編集中のデータを保存しますか？" with Yes, No and Cancel.
    virtual DocumentView::SaveAnswer askSaveChanges(QWidget* parent) = 0;
    // The open dialog over known-point files (*.csv); empty when cancelled.
    virtual QString knownPointFileToOpen(QWidget* parent) = 0;
    // The save dialog for a known-point file, asking before it overwrites; empty when
    // cancelled.
    virtual QString knownPointFileToSave(QWidget* parent) = 0;
    // The open dialog over geoid model files (GSI's ISG or ASC grids); empty when
    // cancelled.
    virtual QString geoidFileToOpen(QWidget* parent) = 0;
    // The open dialog over GSI's semi-dynamic correction parameters (*.par); empty when
    // cancelled.
    virtual QString semiDynamicFileToOpen(QWidget* parent) = 0;
    // The folder the results report is written into (a new or empty one, or an earlier
    // report's); empty when cancelled.
    virtual QString resultsReportFolder(QWidget* parent) = 0;
    // The save dialog for a printed document as a PDF, offering `suggested`, asking before
    // it overwrites; empty when cancelled.
    virtual QString pdfFileToSave(QWidget* parent, const QString& suggested) = 0;
    // A message with an OK button; an empty title means the application's title.
    virtual void showMessage(QWidget* parent, const Outcome& outcome) = 0;
    // A question with はい and いいえ; true for はい. いいえ is the default button, so a
    // hasty Enter changes nothing.
    virtual bool askYesNo(QWidget* parent, const QString& question) = 0;
};

// The real dialogs: QMessageBox and QFileDialog.
class QtUserDialogs : public UserDialogs
{
public:
    QString openFileName(QWidget* parent) override;
    QString saveFileName(QWidget* parent) override;
    DocumentView::SaveAnswer askSaveChanges(QWidget* parent) override;
    QString knownPointFileToOpen(QWidget* parent) override;
    QString knownPointFileToSave(QWidget* parent) override;
    QString geoidFileToOpen(QWidget* parent) override;
    QString semiDynamicFileToOpen(QWidget* parent) override;
    QString resultsReportFolder(QWidget* parent) override;
    QString pdfFileToSave(QWidget* parent, const QString& suggested) override;
    void showMessage(QWidget* parent, const Outcome& outcome) override;
    bool askYesNo(QWidget* parent, const QString& question) override;

    // The object names of showMessage's box, of the question's box and its two buttons,
    // for finding them.
    static constexpr auto messageBoxName = "msgOutcome";
    static constexpr const char* questionBoxName = "msgQuestion";
    static constexpr const char* yesButtonName = "btnYes";
    static constexpr const char* noButtonName = "btnNo";
};
