// 結果出力: the adjustment as the project stands, written as the results report Dravel
// reads, and Dravel started on it when the user wants.

#include "mainwindow.h"

#include "userdialogs.h"

#include "document/document.h"
#include "document/documentresults.h"
#include "results/resultsreport.h"

#include <QDir>
#include <QGuiApplication>

void MainWindow::writeResultsReport()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto results = ComputeDocumentResults(document_, false);
    QGuiApplication::restoreOverrideCursor();
    if (!results->source.adjustment) {
        showOutcome(Outcome::failure(results->source.adjustmentProblem));
        return;
    }
    const QString folder = dialogs_.resultsReportFolder(this);
    if (folder.isEmpty())
        return;

    // A network of thousands of points is a second or two of pages.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome written = WriteResultsReport(results->source, folder);
    QGuiApplication::restoreOverrideCursor();
    if (!written) {
        showOutcome(written);
        return;
    }
    const QString frameSet = QDir(folder).filePath(resultsReportFrameSet);
    QString question = QStringLiteral("結果レポートを書き込みました。\n%1\n\n")
                           .arg(QDir::toNativeSeparators(frameSet));
    if (written.hasWarning())
        question += written.warning() + QStringLiteral("\n\n");
    question += QStringLiteral("数値成果ファイル出力 (Dravel) を起動しますか？");
    if (!dialogs_.askYesNo(this, question))
        return;
    if (const Outcome started = StartDravelOn(outputEnvironment_(), frameSet); !started)
        showOutcome(started);
}
