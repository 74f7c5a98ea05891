#pragma once

#include "shell/userdialogs.h"

#include <QList>
#include <QStringList>

// Answers the shell's questions from queues the test fills, and records what was asked
// and shown. An unexpected question fails loudly instead of blocking.
class FakeUserDialogs : public UserDialogs
{
public:
    QStringList openAnswers;
    QStringList saveAnswers;
    QList<DocumentView::SaveAnswer> saveQuestionAnswers;
    QStringList knownPointOpenAnswers;
    QStringList knownPointSaveAnswers;
    QStringList geoidAnswers;
    QStringList semiDynamicAnswers;
    QStringList folderAnswers; // the results report's folder
    int folderAsked = 0;
    QStringList pdfAnswers;

    int openAsked = 0;
    int saveAsked = 0;
    int saveQuestionAsked = 0;
    int knownPointDialogs = 0;
    QList<Outcome> messages;
    // Answers to the yes/no questions, and the questions asked; no answer left is いいえ.
    QList<bool> yesNoAnswers;
    QStringList questions;

    QString openFileName(QWidget*) override
    {
        ++openAsked;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(QWidget*) override
    {
        ++saveAsked;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    DocumentView::SaveAnswer askSaveChanges(QWidget*) override
    {
        ++saveQuestionAsked;
        return saveQuestionAnswers.isEmpty() ? DocumentView::SaveAnswer::Cancel
                                             : saveQuestionAnswers.takeFirst();
    }
    QString knownPointFileToOpen(QWidget*) override
    {
        ++knownPointDialogs;
        return knownPointOpenAnswers.isEmpty() ? QString() : knownPointOpenAnswers.takeFirst();
    }
    QString knownPointFileToSave(QWidget*) override
    {
        ++knownPointDialogs;
        return knownPointSaveAnswers.isEmpty() ? QString() : knownPointSaveAnswers.takeFirst();
    }
    QString geoidFileToOpen(QWidget*) override
    {
        return geoidAnswers.isEmpty() ? QString() : geoidAnswers.takeFirst();
    }
    QString semiDynamicFileToOpen(QWidget*) override
    {
        return semiDynamicAnswers.isEmpty() ? QString() : semiDynamicAnswers.takeFirst();
    }
    QString resultsReportFolder(QWidget*) override
    {
        ++folderAsked;
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
    QString pdfFileToSave(QWidget*, const QString&) override
    {
        return pdfAnswers.isEmpty() ? QString() : pdfAnswers.takeFirst();
    }
    void showMessage(QWidget*, const Outcome& outcome) override { messages.append(outcome); }
    bool askYesNo(QWidget*, const QString& question) override
    {
        questions.append(question);
        return !yesNoAnswers.isEmpty() && yesNoAnswers.takeFirst();
    }
};
