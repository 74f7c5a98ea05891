#include "surveysettingsoptions.h"

#include "cliarguments.h"

QStringList SurveySettingsValueOptions()
{
    return {QStringLiteral("--class"), QStringLiteral("--method"), QStringLiteral("--weights"),
            QStringLiteral("--zone"), QStringLiteral("--fix")};
}

std::optional<SurveySettings> ApplySurveySettingsOptions(const CliArguments& cl,
                                                         SurveySettings settings)
{
    if (cl.has(QStringLiteral("--class"))) {
        const QString text = cl.value(QStringLiteral("--class"));
        if (text.size() != 1 || text[0] < u'1' || text[0] > u'4')
            return std::nullopt;
        settings.checks.surveyClass = SurveyClass(text.toInt());
    }
    if (cl.has(QStringLiteral("--method"))) {
        const QString text = cl.value(QStringLiteral("--method"));
        if (text == u"static")
            settings.checks.method = ObservationMethod::Static;
        else if (text == u"short-static")
            settings.checks.method = ObservationMethod::ShortStatic;
        else
            return std::nullopt;
    }
    AdjustmentSettings& a = settings.adjustment;
    if (cl.has(QStringLiteral("--weights"))) {
        const QString text = cl.value(QStringLiteral("--weights"));
        if (text == u"covariance")
            a.weights = AdjustmentWeights::Covariance;
        else if (text == u"fixed")
            a.weights = AdjustmentWeights::Fixed;
        else
            return std::nullopt;
    }
    if (cl.has(QStringLiteral("--zone"))) {
        bool ok = false;
        const int zone = cl.value(QStringLiteral("--zone")).toInt(&ok);
        if (!ok || zone < 1 || zone > 19)
            return std::nullopt;
        a.zone = zone;
    }
    if (cl.has(QStringLiteral("--fix")))
        a.fixedPoint = cl.value(QStringLiteral("--fix"));
    return settings;
}
