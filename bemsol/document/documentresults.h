#pragma once

#include "results/documentsource.h"

#include <memory>
#include <optional>

class Document;

// The checks and the adjustment of the open project as they stand (the grid's switches,
// the known points, the survey's settings), kept together with the DocumentSource the
// printed documents are drawn from. `source` points into this value, so it is handed
// out on the heap and never moved.
struct DocumentResults
{
    std::optional<CheckResult> checks;
    std::optional<AdjustmentResult> adjustment;
    DocumentSource source;
};

// Runs the checks and the adjustment of the project. An adjustment that cannot run (no
// known point, a geodesy file that cannot be read) leaves `adjustment` empty and says
// why in source.adjustmentProblem; the checks run without the known points then.
// `withChecks` false leaves the checks out, for what needs the adjustment alone.
std::unique_ptr<const DocumentResults> ComputeDocumentResults(const Document& document,
                                                              bool withChecks = true);
