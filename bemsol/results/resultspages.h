#pragma once

#include "resultsreport.h"

// The lines of each page of the results report; resultsreport.cpp encodes and writes them.
// Dravel finds its values by counting lines from the line that opens a table, so the
// tables below keep one cell a line where it reads, and no text is ever split over lines.

// Points a coordinate list page holds.
inline constexpr int resultsListRowsPerPage = 50;

// The adjusted points the report holds (not held fixed), as indices into result.points.
QList<int> ResultsReportPoints(const AdjustmentResult& result);

QList<HtmlPage> BuildResultsReportPages(const DocumentSource& source);
