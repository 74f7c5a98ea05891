#pragma once

#include "model/outcome.h"
#include "model/progress.h"
#include "reports/formpainter.h"
#include "results/documentsource.h"

#include <QString>

#include <functional>

class Document;
class QPagedPaintDevice;
class QWidget;

// A document drawn from the adjustment and the checks (三次元網平均計算簿, 成果表, 精度管理表,
// 網図), as the print menu shows and saves it.
struct ResultDocument
{
    QString title;                // the preview's caption and the PDF's title
    QString objectName;           // of the preview dialog, for finding it
    bool needsAdjustment = false; // nothing to draw without one
    bool needsChecks = false;     // draws the checks too (they are run only then)
    std::function<FormDesign(const DocumentSource&)> design;
    std::function<Outcome(const DocumentSource&, QPagedPaintDevice&, const ProgressCallback&)>
        render;
    std::function<Outcome(const DocumentSource&, const QString&, const ProgressCallback&)> writePdf;
};

ResultDocument AdjustmentBookDocument();
ResultDocument ResultsTableDocument();
ResultDocument AccuracyTableDocument();
ResultDocument NetworkDiagramDocument();

// Runs the checks and the adjustment of the open project as they stand and shows the
// document in a modal print preview. The paper chosen there is kept for the next preview
// of the same document while the program runs. Returns the failure the window is to show
// (no baselines, a document that cannot be drawn); a cancel is a success.
Outcome PreviewResultDocument(QWidget* parent, const Document& document,
                              const ResultDocument& kind);

// The name offered for the document's PDF: the project's name and the document's title.
QString SuggestedPdfName(const Document& document, const ResultDocument& kind);

// The same, written as a PDF file at the path `choosePath` gives (the user's choice, asked
// only once the document can be drawn; an empty path is a cancel).
Outcome SaveResultDocumentPdf(QWidget* parent, const Document& document, const ResultDocument& kind,
                              const std::function<QString()>& choosePath);
