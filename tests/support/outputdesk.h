#pragma once

// A desk for the output commands: a program folder with our sample templates, a working
// folder, and a desktop that records what it was asked to open or start, and when the
// wait began and ended, instead of doing it.

#include "filebytes.h"
#include "outputs/outputcommands.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

inline const QStringList shippedTemplates{
    QStringLiteral("kisenkakusa.xlsx"), QStringLiteral("tenken-katei.xlsx"), QStringLiteral("seido-fuku.xlsx"),
    QStringLiteral("kijuntenseika.xlsx"), QStringLiteral("seidokanri.docx")};

struct FileState
{
    QByteArray bytes;
    QDateTime modified;
    QFile::Permissions permissions;
    bool operator==(const FileState&) const = default;
};

inline FileState stateOf(const QString& path)
{
    const QFileInfo info(path);
    return {readFile(path), info.lastModified(), info.permissions()};
}

struct Desk
{
    QTemporaryDir program;
    QTemporaryDir work;
    QStringList opened;
    // What each opener is to call when it ends without opening its file, in the order
    // of `opened`; a test calls it as the desktop would, after the command.
    QList<OpenFailed> openFailures;
    QStringList started;
    QList<QStringList> startedArguments; // what each start handed the program
    // "wait", "done", "open" and "start" in the order they happened.
    QStringList events;
    bool openSucceeds = true;
    bool startSucceeds = true;

    Desk()
    {
        for (const QString& name : shippedTemplates)
            QFile::copy(QStringLiteral(SOURCE_DIR "/share/") + name, program.filePath(name));
    }

    OutputEnvironment environment(const QString& soffice = {})
    {
        OutputEnvironment env;
        env.files = FileLocations(program.path(), QString());
        env.workDir = work.filePath(QStringLiteral("outputs"));
        env.soffice = soffice;
        env.openDocument = [this](const QString& path, const OpenFailed& failed) {
            opened << path;
            openFailures << failed;
            events << QStringLiteral("open");
            return openSucceeds;
        };
        env.startDetached = [this](const QString& p, const QStringList& arguments) {
            started << p;
            startedArguments << arguments;
            events << QStringLiteral("start");
            return startSucceeds;
        };
        env.beginWait = [this] { events << QStringLiteral("wait"); };
        env.endWait = [this] { events << QStringLiteral("done"); };
        return env;
    }

    QMap<QString, FileState> programFolder() const
    {
        QMap<QString, FileState> files;
        for (const QString& name : QDir(program.path()).entryList(QDir::Files | QDir::Hidden))
            files.insert(name, stateOf(program.filePath(name)));
        return files;
    }

    QStringList workingCopies() const
    {
        return QDir(work.filePath(QStringLiteral("outputs"))).entryList(QDir::Files);
    }

    // An executable named like Dravel, so that the command can start it.
    void placeDravel()
    {
        QFile f(program.filePath(DravelProgramName()));
        if (f.open(QIODevice::WriteOnly))
            f.write("#!/bin/sh\nexit 0\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
};
