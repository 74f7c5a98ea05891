// 結果出力: the adjustment as the project stands, written as the results report Dravel
// reads, and Dravel started on it when the user wants.

#include "mainwindow.h"

#include "userdialogs.h"

#include "adjustment/runadjustment.h"
#include "document/document.h"
#include "results/resultsreport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The adjustment of the project with its known points, models and settings, or why it
// cannot run.
Result<AdjustmentResult> adjustProject(const Document& document)
{
    const Result<KnownPointPositions> known = document.knownPointPositions();
    if (!known)
        return known.outcome();
    if (known->isEmpty())
        return Outcome::failure(QStringLiteral("既知点がないため網平均計算ができません。\n"
                                               "帳票出力の「既知点」で既知点を入力してください。"));
    const Result<GeodesyModels> models = document.geodesyModels();
    if (!models)
        return models.outcome();
    const SurveySettings& settings = document.surveySettings();
    return RunAdjustment(document.model(), document.switchedOffBaselines(), *known,
                         settings.adjustment, settings.checks.surveyClass, *models);
}

} // namespace

void MainWindow::writeResultsReport()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<AdjustmentResult> adjustment = adjustProject(document_);
    QGuiApplication::restoreOverrideCursor();
    if (!adjustment) {
        showOutcome(adjustment.outcome());
        return;
    }
    const QString folder = dialogs_.resultsReportFolder(this);
    if (folder.isEmpty())
        return;

    DocumentSource source;
    source.model = &document_.model();
    source.switchedOff = document_.switchedOffBaselines();
    source.adjustment = &*adjustment;
    source.settings = document_.surveySettings();
    source.sourceFile = QFileInfo(document_.shownPath()).fileName();
    source.computed = QDate::currentDate();
    // A network of thousands of points is a second or two of pages.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome written = WriteResultsReport(source, folder);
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
