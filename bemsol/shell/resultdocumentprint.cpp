#include "resultdocumentprint.h"

#include "diagram/diagramform.h"
#include "document/document.h"
#include "document/documentresults.h"
#include "results/accuracytable.h"
#include "results/adjustmentbook.h"
#include "results/networkdiagram.h"
#include "results/resultstable.h"
#include "workprogress.h"

#include <QFileInfo>
#include <QHash>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

Outcome nothingToPrint(const Document& document)
{
    if (document.model().baselineCount() <= 0)
        return Outcome::failure(QStringLiteral("基線がありません。"), {},
                                Outcome::Severity::Information);
    return Outcome::success();
}

// A document that cannot be drawn at all is said at once, not shown as an empty page.
Outcome cannotDraw(const ResultDocument& kind, const DocumentSource& source)
{
    if (!kind.needsAdjustment || source.adjustment)
        return Outcome::success();
    return Outcome::failure(QStringLiteral("網平均計算の結果がないため%1を作成できません。\n%2")
                                .arg(kind.title, source.adjustmentProblem));
}

// The paper last chosen in each document's preview, while the program runs.
QHash<QString, QPageLayout>& chosenPapers()
{
    static QHash<QString, QPageLayout> papers;
    return papers;
}

} // namespace

ResultDocument AdjustmentBookDocument()
{
    return {AdjustmentBookTitle(),
            QStringLiteral("AdjustmentBookPreview"),
            true,
            false,
            [](const DocumentSource&) { return FormDesign{}; },
            RenderAdjustmentBook,
            WriteAdjustmentBookPdf};
}

ResultDocument ResultsTableDocument()
{
    return {ResultsTableTitle(),
            QStringLiteral("ResultsTablePreview"),
            true,
            false,
            [](const DocumentSource&) { return ResultsTableDesign(); },
            RenderResultsTable,
            WriteResultsTablePdf};
}

ResultDocument AccuracyTableDocument()
{
    return {AccuracyTableTitle(),
            QStringLiteral("AccuracyTablePreview"),
            false,
            true,
            [](const DocumentSource&) { return FormDesign{}; },
            RenderAccuracyTable,
            WriteAccuracyTablePdf};
}

ResultDocument NetworkDiagramDocument()
{
    return {NetworkDiagramTitle(),
            QStringLiteral("NetworkDiagramPreview"),
            true,
            false,
            [](const DocumentSource& source) {
                return source.adjustment ? DiagramDesign(NetworkDiagramLayout(*source.adjustment))
                                         : DiagramDesign(DiagramLayout{});
            },
            RenderNetworkDiagram,
            WriteNetworkDiagramPdf};
}

Outcome PreviewResultDocument(QWidget* parent, const Document& document, const ResultDocument& kind)
{
    if (const Outcome empty = nothingToPrint(document); !empty)
        return empty;
    const auto results = ComputeDocumentResults(document, kind.needsChecks);
    if (const Outcome drawable = cannotDraw(kind, results->source); !drawable)
        return drawable;
    QPrinter printer(QPrinter::HighResolution);
    const auto kept = chosenPapers().constFind(kind.objectName);
    if (kept != chosenPapers().constEnd())
        printer.setPageLayout(*kept);
    else
        SetDesignPage(printer, kind.design(results->source));
    printer.setDocName(kind.title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(kind.objectName);
    preview.setWindowTitle(kind.title);
    Outcome drawn;
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
            WorkProgress progress(parent, QStringLiteral("帳票を作成しています"));
            const Outcome outcome = kind.render(results->source, *target, progress.callback());
            if (WasCancelled(outcome))
                QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
            else if (!outcome)
                drawn = outcome;
        });
    preview.exec();
    chosenPapers().insert(kind.objectName, printer.pageLayout());
    return drawn;
}

QString SuggestedPdfName(const Document& document, const ResultDocument& kind)
{
    const QString base = QFileInfo(document.shownPath()).completeBaseName();
    return (base.isEmpty() ? kind.title : base + QStringLiteral("_") + kind.title) +
           QStringLiteral(".pdf");
}

Outcome SaveResultDocumentPdf(QWidget* parent, const Document& document, const ResultDocument& kind,
                              const std::function<QString()>& choosePath)
{
    if (const Outcome empty = nothingToPrint(document); !empty)
        return empty;
    const auto results = ComputeDocumentResults(document, kind.needsChecks);
    if (const Outcome drawable = cannotDraw(kind, results->source); !drawable)
        return drawable;
    const QString path = choosePath();
    if (path.isEmpty())
        return Outcome::success();
    WorkProgress progress(parent, QStringLiteral("帳票を作成しています"));
    const Outcome written = kind.writePdf(results->source, path, progress.callback());
    return WasCancelled(written) ? Outcome::success() : written;
}
