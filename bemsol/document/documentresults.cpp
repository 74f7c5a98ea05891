#include "documentresults.h"

#include "adjustment/runadjustment.h"
#include "checks/runchecks.h"
#include "document.h"

#include <QFileInfo>

std::unique_ptr<const DocumentResults> ComputeDocumentResults(const Document& document,
                                                              bool withChecks)
{
    auto results = std::make_unique<DocumentResults>();
    DocumentSource& source = results->source;
    source.model = &document.model();
    source.switchedOff = document.switchedOffBaselines();
    source.settings = document.surveySettings();
    source.sourceFile = QFileInfo(document.shownPath()).fileName();
    source.computed = QDate::currentDate();

    KnownPointPositions known;
    GeodesyModels models;
    if (document.knownPoints().isEmpty()) {
        source.adjustmentProblem = QStringLiteral("既知点が指定されていません");
    } else if (Result<GeodesyModels> m = document.geodesyModels(); !m) {
        source.adjustmentProblem = m.message();
    } else if (Result<KnownPointPositions> k = ResolveKnownPointPositions(document.knownPoints(), *m);
               !k) {
        source.adjustmentProblem = k.message();
    } else {
        models = *m;
        known = std::move(*k);
    }

    if (withChecks) {
        if (Result<CheckResult> checked =
                RunChecks(document.model(), source.switchedOff, source.settings.checks, known))
            results->checks = std::move(*checked);
    }
    if (source.adjustmentProblem.isEmpty()) {
        Result<AdjustmentResult> adjusted =
            RunAdjustment(document.model(), source.switchedOff, known, source.settings.adjustment,
                          source.settings.checks.surveyClass, models);
        if (adjusted)
            results->adjustment = std::move(*adjusted);
        else
            source.adjustmentProblem = adjusted.message();
    }
    source.checks = results->checks ? &*results->checks : nullptr;
    source.adjustment = results->adjustment ? &*results->adjustment : nullptr;
    return results;
}
