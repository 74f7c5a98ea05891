#include "adjustcommand.h"

#include "cliarguments.h"
#include "knownpointinput.h"
#include "surveysettingsoptions.h"

#include "adjustment/adjustmentjson.h"
#include "adjustment/adjustmenttexts.h"
#include "adjustment/runadjustment.h"
#include "document/document.h"

#include <QFileInfo>

#include <optional>

namespace {

int usage(const QString& problem = {})
{
    if (!problem.isEmpty())
        PrintError(problem);
    PrintError(
        QStringLiteral("usage: bemsol-cli adjust INPUT --known FILE.csv [--names FILE|--no-names] "
                       "[--off LIST] [--weights covariance|fixed] [--semidynamic FILE.par] "
                       "[--geoid FILE] [--zone N] [--fix NUMBER] [--class 1|2|3|4] [--json]"));
    return exitUsage;
}

} // namespace

int RunAdjustCommand(const QStringList& arguments)
{
    const CliArguments cl = ParseCliArguments(
        arguments,
        {QStringLiteral("--names"), QStringLiteral("--off"), QStringLiteral("--known"),
         QStringLiteral("--weights"), QStringLiteral("--semidynamic"), QStringLiteral("--geoid"),
         QStringLiteral("--zone"), QStringLiteral("--fix"), QStringLiteral("--class")},
        {QStringLiteral("--no-names"), QStringLiteral("--json")}, {QStringLiteral("--off")});
    if (!cl.valid || cl.positional.size() != 1)
        return usage();
    // Checked before the input is read: a slip of the line costs no import.
    if (!ApplySurveySettingsOptions(cl, {}))
        return usage();

    Document document;
    const CliInput input = OpenCliInputWithOff(document, cl);
    if (!input)
        return input.exitCode;
    if (!cl.has(QStringLiteral("--known")) && document.knownPoints().isEmpty())
        return usage(QStringLiteral("既知点のファイルを --known で指定してください"));
    const SurveySettings settings = *ApplySurveySettingsOptions(cl, document.surveySettings());
    if (const Outcome valid = ValidateAdjustmentSettings(settings.adjustment); !valid) {
        PrintError(valid.message);
        return exitRefused;
    }

    const Result<KnownPointInput> known = ReadKnownPointInput(cl, document);
    if (!known) {
        PrintError(known.message());
        return exitRefused;
    }
    const Result<AdjustmentResult> result =
        RunAdjustment(document.model(), input.off, known->positions, settings.adjustment,
                      settings.checks.surveyClass, known->models);
    if (!result) {
        PrintError(result.message());
        return exitRefused;
    }
    if (cl.has(QStringLiteral("--json")))
        PrintOutput(AdjustmentResultToJson(*result));
    else
        PrintOutput(
            AdjustmentSummaryText(*result, QFileInfo(cl.positional.first()).fileName()).toUtf8());
    EndProcessKeepingProject(exitDone);
}
