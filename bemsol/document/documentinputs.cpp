#include "documentinputs.h"

#include "document.h"

#include "adjustment/runadjustment.h"
#include "checks/runchecks.h"

#include <QFileInfo>

Result<std::shared_ptr<const DocumentInputs>> PrepareDocumentInputs(const Document& document,
                                                                    const QDate& computed)
{
    if (document.knownPoints().isEmpty())
        return Outcome::failure(QStringLiteral("既知点がありません。\n既知点を入力してから網平均計算を行ってください。"));
    const Result<GeodesyModels> models = document.geodesyModels();
    if (!models)
        return Outcome::failure(models.message());
    const Result<KnownPointPositions> known = document.knownPointPositions();
    if (!known)
        return Outcome::failure(known.message());
    const SurveySettings& settings = document.surveySettings();
    Result<AdjustmentResult> adjusted =
        RunAdjustment(document.model(), document.switchedOffBaselines(), *known, settings.adjustment,
                      settings.checks.surveyClass, *models);
    if (!adjusted)
        return Outcome::failure(adjusted.message());
    Result<CheckResult> checked =
        RunChecks(document.model(), document.switchedOffBaselines(), settings.checks, *known);
    if (!checked)
        return Outcome::failure(checked.message());

    auto inputs = std::make_shared<DocumentInputs>();
    inputs->adjustment = std::move(*adjusted);
    inputs->checks = std::move(*checked);
    DocumentSource& s = inputs->source;
    s.model = &document.model();
    s.switchedOff = document.switchedOffBaselines();
    s.adjustment = &inputs->adjustment;
    s.checks = &inputs->checks;
    s.settings = settings;
    s.sourceFile = QFileInfo(document.shownPath()).fileName();
    s.computed = computed;
    return std::shared_ptr<const DocumentInputs>(std::move(inputs));
}
