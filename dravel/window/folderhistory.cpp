#include "folderhistory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString lastFolderKey = QStringLiteral("dialogs/lastFolder");

} // namespace

FolderHistory::FolderHistory(QString settingsPath) : settingsPath_(std::move(settingsPath)) {}

QString FolderHistory::defaultSettingsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("dravel.conf"));
}

QString FolderHistory::startFolder() const
{
    const QSettings settings(settingsPath_, QSettings::IniFormat);
    const QString last = settings.value(lastFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void FolderHistory::remember(const QString& chosenFile)
{
    if (chosenFile.isEmpty())
        return;
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.setValue(lastFolderKey, QFileInfo(chosenFile).absolutePath());
}
