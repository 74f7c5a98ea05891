#pragma once

#include "model/outcome.h"
#include "results/documentsource.h"

#include <QDate>

#include <memory>

class Document;

// What the documents of the adjustment are drawn from, run afresh over the open project
// as the windows and the command line run it: the adjustment with the project's settings,
// known points and geodesy files over the baselines switched on, and the checks beside it.
// `source` points into this value and into the document, so it is handed out whole and
// lives no longer than the project stays as it is.
struct DocumentInputs
{
    AdjustmentResult adjustment;
    CheckResult checks;
    DocumentSource source;
};

// Fails, with the message the user is to see, when the project has no known points,
// a geodesy file cannot be read, or the adjustment cannot run.
Result<std::shared_ptr<const DocumentInputs>> PrepareDocumentInputs(
    const Document& document, const QDate& computed = QDate::currentDate());
