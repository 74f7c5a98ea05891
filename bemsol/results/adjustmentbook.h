#pragma once

#include "documentsource.h"
#include "model/outcome.h"
#include "model/progress.h"

#include <QString>

class QPagedPaintDevice;

// The 三次元網平均計算簿 of the source's adjustment: the cover (作業名, 地区名, class,
// date, how the network was adjusted), the known points at 元期 and 今期 with the
// semi-dynamic correction between them, the new points' approximate coordinates, the
// baseline vectors with their variances and covariances, the residuals, the adjusted
// coordinates, the new points taken back to 元期, their standard deviations, σ₀ and the
// degrees of freedom with the verdicts, the hypothesis network's differences at the known
// points not held, and what the adjustment left out. A4 pages numbered "n / total".
// Fails without an adjustment; a cancelled drawing returns CancelledOutcome().
Outcome RenderAdjustmentBook(const DocumentSource& source, QPagedPaintDevice& device,
                             const ProgressCallback& progress = {});

// The same as a PDF file, replacing `pdfPath` only when the whole book was written.
Outcome WriteAdjustmentBookPdf(const DocumentSource& source, const QString& pdfPath,
                               const ProgressCallback& progress = {});

QString AdjustmentBookTitle();
