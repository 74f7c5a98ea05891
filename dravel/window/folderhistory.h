#pragma once

#include <QString>

// The folder Dravel's file dialogs start in: the one a file was last chosen in, kept in
// Dravel's settings from run to run, else the user's documents folder. Never the
// program's own folder, which for an installed Dravel is among the system's programs.
class FolderHistory
{
public:
    // The settings file; by default Dravel's own in the user's configuration folder.
    explicit FolderHistory(QString settingsPath = defaultSettingsPath());

    // The last folder while it still exists, else the documents folder (the home folder
    // when there is none).
    QString startFolder() const;
    // Keeps the folder of a file the user chose.
    void remember(const QString& chosenFile);

    static QString defaultSettingsPath();

private:
    QString settingsPath_;
};
