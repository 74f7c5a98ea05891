#include "documenttable.h"

#include "checks/checkbookform.h"
#include "diagram/diagramform.h"
#include "diagram/diagramlayout.h"
#include "reports/outputrows.h"
#include "reports/reportdatabase.h"
#include "reports/reportjob.h"
#include "results/accuracytable.h"
#include "results/adjustmentbook.h"
#include "results/networkdiagram.h"
#include "results/resultsreport.h"
#include "results/resultstable.h"

#include <QDir>

namespace {

// The field book and the record through a report database of their own, so a batch run
// never disturbs the desktop's.
Outcome writeReport(const DocumentSource& s, ReportKind kind, const QString& database,
                    const QString& path)
{
    ReportDatabase db;
    if (Outcome opened = db.open(database); !opened)
        return opened;
    return WriteReportPdf(db, kind, *s.model,
                          OutputRowsInBaselineOrder(s.model->baselineCount(), s.switchedOff), path);
}

Outcome writeCheckBook(const DocumentSource& s, const QString& path)
{
    const CheckBookHeader header{s.sourceFile, s.model->swProgram,
                                 s.computed.toString(QStringLiteral("yyyy/MM/dd"))};
    return WriteCheckBookPdf(*s.checks, header, path);
}

Outcome writeDiagram(const DocumentSource& s, const QSet<QString>& known, const QString& path)
{
    const int zone = s.settings.adjustment.zone;
    const Result<DiagramLayout> layout = BuildDiagramLayout(
        *s.model, s.switchedOff, zone > 0 ? std::optional<int>(zone) : std::nullopt, known);
    if (!layout)
        return layout.outcome();
    return WriteDiagramPdf(*layout, path);
}

} // namespace

QList<DocumentRow> DocumentRows(const DocumentContext& context)
{
    const QDir scratch(context.scratchFolder);
    const QString fieldBookDb = scratch.filePath(QStringLiteral("fieldbook.db"));
    const QString recordDb = scratch.filePath(QStringLiteral("record.db"));
    const QSet<QString> known = context.knownNumbers;
    return {
        {QStringLiteral("fieldbook.pdf"), QStringLiteral("観測手簿"), DocumentNeeds::Project,
         [fieldBookDb](const DocumentSource& s, const QString& path) {
             return writeReport(s, ReportKind::FieldBookAll, fieldBookDb, path);
         }},
        {QStringLiteral("record.pdf"), QStringLiteral("観測記簿"), DocumentNeeds::Project,
         [recordDb](const DocumentSource& s, const QString& path) {
             return writeReport(s, ReportKind::Record, recordDb, path);
         }},
        {QStringLiteral("checkbook.pdf"), QStringLiteral("点検計算簿"), DocumentNeeds::Checks,
         writeCheckBook},
        {QStringLiteral("diagram.pdf"), QStringLiteral("観測図"), DocumentNeeds::Project,
         [known](const DocumentSource& s, const QString& path) { return writeDiagram(s, known, path); }},
        {QStringLiteral("adjustmentbook.pdf"), QStringLiteral("三次元網平均計算簿"),
         DocumentNeeds::Adjustment,
         [](const DocumentSource& s, const QString& path) { return WriteAdjustmentBookPdf(s, path); }},
        {QStringLiteral("resultstable.pdf"), QStringLiteral("成果表"), DocumentNeeds::Adjustment,
         [](const DocumentSource& s, const QString& path) { return WriteResultsTablePdf(s, path); }},
        // The 精度管理表 prints the checks even when the adjustment could not run.
        {QStringLiteral("accuracytable.pdf"), QStringLiteral("精度管理表"), DocumentNeeds::Checks,
         [](const DocumentSource& s, const QString& path) { return WriteAccuracyTablePdf(s, path); }},
        {QStringLiteral("networkdiagram.pdf"), QStringLiteral("網図"), DocumentNeeds::Adjustment,
         [](const DocumentSource& s, const QString& path) { return WriteNetworkDiagramPdf(s, path); }},
        {QStringLiteral("results-report"), QStringLiteral("結果レポート (Dravel が読む HTML)"),
         DocumentNeeds::Adjustment, WriteResultsReport},
    };
}
