#pragma once

#include "model/outcome.h"

class Document;
class QWidget;

// The documents of the adjustment the print menu shows.
enum class AdjustmentDocument { Book, ResultsTable };

// The print menu's commands for the 三次元網平均計算簿 and the 成果表: adjusts the open
// project as its settings, known points and switches stand, then shows the document in
// a modal print preview, from which the user prints or saves a PDF. The paper chosen
// there is kept for the next preview of the same document; drawing a large project
// shows its progress and can be cancelled (the preview then closes). Without baselines
// nothing happens; a project the adjustment cannot run on (no known points, a geodesy
// file that cannot be read) gets the failure to show instead of a preview.
Outcome ShowAdjustmentDocumentPreview(QWidget* parent, const Document& document,
                                      AdjustmentDocument which);

inline constexpr auto adjustmentBookPreviewName = "AdjustmentBookPreview";
inline constexpr auto resultsTablePreviewName = "ResultsTablePreview";
