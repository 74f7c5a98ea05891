#include "numericdataoptions.h"

QString workCategoryText(WorkCategory category)
{
    switch (category) {
    case WorkCategory::New:
        return QStringLiteral("新設");
    case WorkCategory::ConversionByRecalculation:
        return QStringLiteral("改算による座標変換");
    case WorkCategory::ConversionByResurvey:
        return QStringLiteral("改測による座標変換");
    }
    Q_UNREACHABLE();
}

std::optional<WorkCategory> workCategoryFromText(const QString& text)
{
    for (WorkCategory c : {WorkCategory::New, WorkCategory::ConversionByRecalculation,
                           WorkCategory::ConversionByResurvey}) {
        if (workCategoryText(c) == text)
            return c;
    }
    return std::nullopt;
}

namespace {

constexpr int zoneCount = 19;

// 0 to 9 for a half-width or full-width digit, else -1.
int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'\uFF10' && c <= u'\uFF19')
        return c.unicode() - 0xFF10;
    return -1;
}

} // namespace

std::optional<QString> zoneFromText(const QString& text)
{
    const QString typed = text.trimmed(); // ideographic blanks as well
    if (typed.isEmpty())
        return QString();
    if (typed.size() > 2)
        return std::nullopt;
    int zone = 0;
    for (QChar c : typed) {
        const int digit = digitValue(c);
        if (digit < 0)
            return std::nullopt;
        zone = zone * 10 + digit;
    }
    if (zone < 1 || zone > zoneCount)
        return std::nullopt;
    return QString::number(zone);
}

QString zoneRefusedMessage(const QString& text)
{
    return QStringLiteral("平面直角座標系には系の番号 1 から 19 を入力してください (第IX系なら 9)。"
                          "空欄のままでもかまいません。\n入力: %1")
        .arg(text);
}
