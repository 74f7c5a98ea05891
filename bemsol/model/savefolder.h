#pragma once

#include "outcome.h"

#include <QByteArray>
#include <QString>

#include <functional>

// A folder of files written as one, as QSaveFile writes one file: the files go into a new
// folder beside the target, which takes the target's place only when every file was
// written. A failure, or a writer dropped before commit(), leaves a folder already there
// as it was and nothing of the new one behind.
//
// The target is replaced whole, so only a folder that holds nothing but what an earlier
// run wrote may be replaced: `ownFile` says which names those are, and a folder holding
// anything else is refused, naming what it holds.
class SaveFolder
{
public:
    using OwnFile = std::function<bool(const QString& fileName)>;

    SaveFolder(const QString& folder, OwnFile ownFile);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // Checks the target (missing, empty or only own files) and makes the new folder,
    // its parent folders too when they are missing.
    Outcome open();
    // A file of the new folder; `fileName` is a bare name.
    Outcome add(const QString& fileName, const QByteArray& bytes);
    // Puts the new folder in the target's place.
    Outcome commit();

    const QString& folder() const { return folder_; }

private:
    Outcome failure(const QString& reason) const;
    void discard();

    QString folder_;
    OwnFile ownFile_;
    QString staging_; // the new folder while it is written
};
