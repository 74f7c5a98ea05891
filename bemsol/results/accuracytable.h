#pragma once

#include "documentsource.h"
#include "model/outcome.h"
#include "model/progress.h"

#include <QString>

class QPagedPaintDevice;

// The 精度管理表 of a GNSS control survey: the work's header fields; the loops, the
// repeated baselines and the closures between known points counted, each with its
// largest value against its tolerance; the observation conditions; σ₀, the largest
// 斜距離の残差 and the largest σH and σU of the adjusted points against their limits;
// the receivers and antennas used with their serial numbers; and the verdict of every
// line. A4 pages, numbered "n / total". Without an adjustment (none could run) the
// checks are printed and the table says why the adjustment is missing.
Outcome RenderAccuracyTable(const DocumentSource& source, QPagedPaintDevice& device,
                            const ProgressCallback& progress = {});

// Writes the 精度管理表 as a PDF file, replacing `pdfPath` only when the whole document
// was written.
Outcome WriteAccuracyTablePdf(const DocumentSource& source, const QString& pdfPath,
                              const ProgressCallback& progress = {});

QString AccuracyTableTitle();
