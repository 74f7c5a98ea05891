#pragma once

#include "model/knownpoint.h"
#include "model/outcome.h"
#include "model/surveysettings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>

// What a project keeps beyond its project file, which stays version 105 byte for byte
// so that other copies of the program read it as they always have: the baselines
// switched off in the grid, the known points and the survey's settings. It lives in a
// companion file beside the project file, named after it ("survey.dat" →
// "survey.dat.bemsol"): UTF-8 JSON with a format name and a version.
struct ProjectCompanion
{
    QSet<int> switchedOff; // baselines whose output switch is "×"
    KnownPointList knownPoints;
    SurveySettings settings; // paths of the geodesy files as the user chose them

    bool operator==(const ProjectCompanion&) const = default;
};

inline constexpr auto companionFormatName = "bemsol-project-companion";
inline constexpr int companionFormatVersion = 1;

// "survey.dat" → "survey.dat.bemsol".
QString CompanionFilePath(const QString& projectPath);

// The companion's JSON for the project file at `projectPath`. Paths of the geodesy files
// that lie in the project's folder or below it are written relative to that folder, so
// a survey's folder can be moved or copied whole; others as given.
QByteArray EncodeCompanion(const ProjectCompanion& companion, int baselineCount,
                           const QString& projectPath);

// What could be read of a companion, and what could not.
struct CompanionRead
{
    ProjectCompanion companion;
    // Empty when everything was read; else what was left at its default and why.
    QString warning;
};

// Reads a companion for a project of `baselineCount` baselines. Whatever cannot be read
// (no JSON, another format or a newer version, a value of the wrong type, baselines the
// project does not have) stays at its default and is named in the warning: the project
// opens in any case. Relative paths are taken from the project's folder.
CompanionRead DecodeCompanion(QByteArrayView bytes, int baselineCount, const QString& projectPath);

// The companion beside `projectPath`; none there means defaults without a warning.
CompanionRead LoadCompanionFile(const QString& projectPath, int baselineCount);

// Writes the companion beside `projectPath` atomically: an existing one stays whole
// until the new one is complete.
Outcome SaveCompanionFile(const ProjectCompanion& companion, int baselineCount,
                          const QString& projectPath);
