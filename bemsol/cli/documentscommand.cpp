#include "documentscommand.h"

#include "cliarguments.h"
#include "documenttable.h"
#include "knownpointinput.h"
#include "surveysettingsoptions.h"

#include "adjustment/adjustmenttexts.h"
#include "adjustment/runadjustment.h"
#include "checks/checksettings.h"
#include "checks/checktexts.h"
#include "checks/runchecks.h"
#include "document/document.h"
#include "project/workfieldsfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace {

int usage(const QString& problem = {})
{
    if (!problem.isEmpty())
        PrintError(problem);
    PrintError(QStringLiteral(
        "usage: bemsol-cli documents INPUT OUTDIR [--known FILE.csv] [--names FILE|--no-names] "
        "[--off LIST] [--class 1|2|3|4] [--method static|short-static] [--weights covariance|fixed] "
        "[--semidynamic FILE.par] [--geoid FILE] [--zone N] [--fix NUMBER] [--fields FILE]"));
    return exitUsage;
}

QString oneLine(const QString& text)
{
    QString line = text;
    line.replace(u'\n', QStringLiteral(" / "));
    return line;
}

// What the checks or the adjustment gave, or why it could not be run.
template <class T>
struct Run
{
    std::optional<T> value;
    QString reason;
};

Run<CheckResult> runChecks(const Document& document, const QSet<int>& off,
                           const SurveySettings& settings, const KnownPointPositions& known)
{
    if (const Outcome valid = ValidateCheckSettings(settings.checks); !valid)
        return {std::nullopt, valid.message};
    Result<CheckResult> result = RunChecks(document.model(), off, settings.checks, known);
    if (!result)
        return {std::nullopt, result.message()};
    return {std::move(*result), {}};
}

Run<AdjustmentResult> runAdjustment(const Document& document, const QSet<int>& off,
                                    const SurveySettings& settings,
                                    const Result<KnownPointInput>& known)
{
    if (!known)
        return {std::nullopt, known.message()};
    if (known->positions.isEmpty())
        return {std::nullopt, QStringLiteral("既知点がありません (--known FILE.csv で指定してください)")};
    if (const Outcome valid = ValidateAdjustmentSettings(settings.adjustment); !valid)
        return {std::nullopt, valid.message};
    Result<AdjustmentResult> result =
        RunAdjustment(document.model(), off, known->positions, settings.adjustment,
                      settings.checks.surveyClass, known->models);
    if (!result)
        return {std::nullopt, result.message()};
    return {std::move(*result), {}};
}

QString adjustmentLine(const AdjustmentResult& r)
{
    return QStringLiteral("網平均計算: %1  %2  自由度 %3  σ0 %4\n")
        .arg(VerdictText(r.pass()), AdjustmentKindText(r))
        .arg(r.summary.dof)
        .arg(StatisticText(r.summary.sigma0));
}

} // namespace

int RunDocumentsCommand(const QStringList& arguments)
{
    const CliArguments cl = ParseCliArguments(
        arguments,
        SurveySettingsValueOptions()
            << QStringLiteral("--names") << QStringLiteral("--off") << QStringLiteral("--known")
            << QStringLiteral("--semidynamic") << QStringLiteral("--geoid") << QStringLiteral("--fields"),
        {QStringLiteral("--no-names")}, {QStringLiteral("--off")});
    if (!cl.valid || cl.positional.size() != 2)
        return usage();
    // Checked before the input is read: a slip of the line costs no import.
    if (!ApplySurveySettingsOptions(cl, {}))
        return usage();
    // A bad fields file is refused before anything is written; its fields go over the
    // project's own below.
    if (cl.has(QStringLiteral("--fields"))) {
        const Result<WorkFields> read = ReadWorkFieldsFile(cl.value(QStringLiteral("--fields")));
        if (!read) {
            PrintError(read.message());
            return exitRefused;
        }
    }
    const QString outDir = cl.positional[1];
    if (!QDir().mkpath(outDir)) {
        PrintError(QStringLiteral("出力フォルダを作成できません: %1").arg(QDir::toNativeSeparators(outDir)));
        return exitRefused;
    }

    Document document;
    const CliInput input = OpenCliInputWithOff(document, cl);
    if (!input)
        return input.exitCode;
    SurveySettings settings = *ApplySurveySettingsOptions(cl, document.surveySettings());
    if (cl.has(QStringLiteral("--fields")))
        settings.work = *ReadWorkFieldsFile(cl.value(QStringLiteral("--fields")), settings.work);

    const Result<KnownPointInput> known = ReadKnownPointInput(cl, document);
    const KnownPointPositions positions = known ? known->positions : KnownPointPositions();
    const Run<CheckResult> checks = runChecks(document, input.off, settings, positions);
    const Run<AdjustmentResult> adjustment = runAdjustment(document, input.off, settings, known);

    DocumentSource source;
    source.model = &document.model();
    source.switchedOff = input.off;
    source.checks = checks.value ? &*checks.value : nullptr;
    source.adjustment = adjustment.value ? &*adjustment.value : nullptr;
    source.adjustmentProblem = adjustment.reason;
    source.settings = settings;
    source.sourceFile = QFileInfo(cl.positional.first()).fileName();
    source.computed = QDate::currentDate();

    QString out;
    out += checks.value ? QStringLiteral("点検計算: %1\n").arg(VerdictText(checks.value->pass()))
                        : QStringLiteral("点検計算: 実行できません: %1\n").arg(oneLine(checks.reason));
    out += adjustment.value
               ? adjustmentLine(*adjustment.value)
               : QStringLiteral("網平均計算: 実行できません: %1\n").arg(oneLine(adjustment.reason));
    PrintOutput(out.toUtf8());

    QTemporaryDir scratch;
    DocumentContext context{scratch.path(), {}};
    for (const KnownPointPosition& k : positions)
        context.knownNumbers.insert(k.number());
    bool allWritten = true;
    for (const DocumentRow& row : DocumentRows(context)) {
        Outcome written;
        QElapsedTimer clock;
        clock.start();
        if (row.needs == DocumentNeeds::Checks && !source.checks)
            written = Outcome::failure(QStringLiteral("点検計算ができないため作成できません"));
        else if (row.needs == DocumentNeeds::Adjustment && !source.adjustment)
            written = Outcome::failure(QStringLiteral("網平均計算ができないため作成できません"));
        else
            written = row.write(source, QDir(outDir).filePath(row.fileName));
        allWritten = allWritten && written.ok;
        QString line = QStringLiteral("%1  %2  %3")
                           .arg(written ? QStringLiteral("作成") : QStringLiteral("作成できません"),
                                row.fileName, row.label);
        if (!written)
            line += QStringLiteral(": ") + oneLine(written.message);
        else // a large project's documents take minutes: the time says which
            line += QStringLiteral("  (%1 秒)").arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1);
        PrintOutput((line + u'\n').toUtf8());
        if (written.hasWarning())
            PrintError(QStringLiteral("%1: %2").arg(row.fileName, written.warning()));
    }
    EndProcessKeepingProject(allWritten ? exitDone : exitRefused);
}
