#include "adjustmentdocumentpreview.h"

#include "document/document.h"
#include "document/documentinputs.h"
#include "reports/formpainter.h"
#include "results/adjustmentbook.h"
#include "results/resultstable.h"
#include "workprogress.h"

#include <QApplication>
#include <QHash>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <optional>

namespace {

QString titleOf(AdjustmentDocument which)
{
    return which == AdjustmentDocument::Book ? AdjustmentBookTitle() : ResultsTableTitle();
}

Outcome render(AdjustmentDocument which, const DocumentSource& source, QPrinter& printer,
               const ProgressCallback& progress)
{
    return which == AdjustmentDocument::Book ? RenderAdjustmentBook(source, printer, progress)
                                             : RenderResultsTable(source, printer, progress);
}

// The paper last chosen in each document's preview, while the program runs.
QHash<int, QPageLayout>& chosenPapers()
{
    static QHash<int, QPageLayout> papers;
    return papers;
}

} // namespace

Outcome ShowAdjustmentDocumentPreview(QWidget* parent, const Document& document,
                                      AdjustmentDocument which)
{
    if (document.model().baselineCount() <= 0)
        return Outcome::success();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<std::shared_ptr<const DocumentInputs>> inputs = PrepareDocumentInputs(document);
    QApplication::restoreOverrideCursor();
    if (!inputs)
        return Outcome::failure(inputs.message(), titleOf(which));

    QPrinter printer(QPrinter::HighResolution);
    const auto kept = chosenPapers().constFind(int(which));
    if (kept != chosenPapers().constEnd())
        printer.setPageLayout(*kept);
    else
        SetDesignPage(printer, which == AdjustmentDocument::Book ? FormDesign{} : ResultsTableDesign());
    printer.setDocName(titleOf(which));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QString::fromLatin1(which == AdjustmentDocument::Book ? adjustmentBookPreviewName
                                                                                : resultsTablePreviewName));
    preview.setWindowTitle(titleOf(which));
    Outcome drawn;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        WorkProgress progress(parent, QStringLiteral("帳票を作成しています"));
        const Outcome outcome = render(which, (*inputs)->source, *target, progress.callback());
        // A cancelled drawing closes the preview without a message.
        if (WasCancelled(outcome))
            QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
        else if (!outcome)
            drawn = outcome;
    });
    preview.exec();
    chosenPapers().insert(int(which), printer.pageLayout());
    return drawn;
}
