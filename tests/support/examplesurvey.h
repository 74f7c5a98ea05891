#pragma once

// The example survey under examples/ and its known points, as a new user first opens
// them: the tests of the adjustment's documents, windows and commands start from it.

#include "document/document.h"
#include "project/knownpointfile.h"

#include <QString>

namespace examplesurvey {

inline const QString survey = QStringLiteral(SOURCE_DIR "/examples/sample-survey.xml");
inline const QString knownPoints = QStringLiteral(SOURCE_DIR "/examples/sample-known-points.csv");

// Gives `document` the example's known points as one edit, as the 既知点 window's file
// import does; false when the file cannot be read.
[[nodiscard]] inline bool addKnownPoints(Document& document)
{
    const Result<KnownPointList> read = ReadKnownPointFile(knownPoints);
    if (!read)
        return false;
    document.setKnownPoints(*read, QStringLiteral("既知点の読込"));
    return true;
}

} // namespace examplesurvey
