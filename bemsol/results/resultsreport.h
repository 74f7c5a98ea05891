#pragma once

#include "documentsource.h"

#include "model/outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

// The results report of the adjustment as HTML pages: a frame set (report.htm) with the
// index in the frame named "contents", a summary, the coordinate list (座標の計算結果)
// over as many pages as it needs and one results table (成果表) per point, every page
// linked to the next. Dravel reads it line by line to write the numeric data file, so
// every value it takes stands on a fixed line of its table; a browser shows the same
// pages as a readable report. Code page 932 with CR LF, the charset declared.
//
// The report holds the adjusted points that are not held fixed: the new points, and
// under the hypothesis network the known points adjusted as well.

inline const QString resultsReportFrameSet = QStringLiteral("report.htm");

struct HtmlPage
{
    QString fileName;
    QStringList lines; // without line ends
};

// The pages, frame set first. Nothing when the result holds no adjusted point.
QList<HtmlPage> ResultsReportPages(const DocumentSource& source);

// The points written without an elevation, or without a geoid height (Dravel takes the
// geoid height from the coordinate list and refuses an empty one), and those whose number
// is longer than the numeric data file's five characters: the warning that names them,
// empty when there are none.
QString ResultsReportWarning(const AdjustmentResult& result);

// Writes the pages into `folder` as one: a folder already there is replaced only when it
// holds nothing but the pages of a report. Fails, leaving the folder as it was, when there
// is no adjustment or no adjusted point, when a text cannot be written in code page 932
// (naming it) or when the folder cannot be written. A success carries
// ResultsReportWarning as its warning.
Outcome WriteResultsReport(const DocumentSource& source, const QString& folder);

// Whether `fileName` is a page the report writes, so a folder of nothing else may be
// replaced.
bool IsResultsReportFile(const QString& fileName);
