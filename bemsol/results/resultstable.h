#pragma once

#include "documentsource.h"
#include "model/outcome.h"
#include "model/progress.h"
#include "reports/formpainter.h"

#include <QString>

class QPagedPaintDevice;

// The 成果表 of the source's adjustment: one row for every point the survey determined
// (the points not held fixed) with its number, name, class, latitude and longitude at
// 元期, plane x and y with their zone, elevation, geoid height and ellipsoidal height;
// every page's foot names the geodetic datum, the geoid model and the semi-dynamic
// parameter file the values were computed with. A4 landscape pages numbered "n / total".
// Fails without an adjustment; a cancelled drawing returns CancelledOutcome().
Outcome RenderResultsTable(const DocumentSource& source, QPagedPaintDevice& device,
                           const ProgressCallback& progress = {});

// The same as a PDF file, replacing `pdfPath` only when the whole table was written.
Outcome WriteResultsTablePdf(const DocumentSource& source, const QString& pdfPath,
                             const ProgressCallback& progress = {});

QString ResultsTableTitle();
// The page the 成果表 is laid out on: A4 landscape, for the eleven columns of a row.
FormDesign ResultsTableDesign();
