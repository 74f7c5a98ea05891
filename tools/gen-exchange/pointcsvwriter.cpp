#include "pointcsvwriter.h"

#include "truepoints.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// A field quoted only when it must be; the generator's names never need it.
QByteArray csvField(const QString& text)
{
    QByteArray field = text.toUtf8();
    if (!field.contains(',') && !field.contains('"') && !field.contains('\r') && !field.contains('\n'))
        return field;
    field.replace("\"", "\"\"");
    return '"' + field + '"';
}

QByteArray headerLine(const QString& names)
{
    return names.toUtf8() + "\r\n";
}

QByteArray csvLine(const QList<QByteArray>& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += fields[i];
    }
    return line + "\r\n";
}

// Tenths of a millimetre as metres, by integer arithmetic: exact.
QByteArray metresText(std::int64_t tenths)
{
    const std::int64_t magnitude = std::llabs(tenths);
    return (tenths < 0 ? "-" : "") + QByteArray::number(qlonglong(magnitude / 10000)) + '.'
           + QByteArray::number(qlonglong(magnitude % 10000)).rightJustified(4, '0');
}

// The shortest decimal text that reads back as the same double.
QByteArray shortestText(double value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return QByteArray(text, written.ptr - text);
}

// Degrees, two-digit minutes, two-digit seconds with six decimals, rounded once on the
// whole angle in millionths of a second so that nothing is left to carry.
QByteArray angleText(double degrees)
{
    constexpr std::int64_t perSecond = 1000000;
    constexpr std::int64_t perMinute = 60 * perSecond;
    constexpr std::int64_t perDegree = 60 * perMinute;
    const std::int64_t units = std::llround(std::fabs(degrees) * double(perDegree));
    const std::int64_t whole = units / perDegree;
    const std::int64_t minutes = units % perDegree / perMinute;
    const std::int64_t seconds = units % perMinute / perSecond;
    const std::int64_t fraction = units % perSecond;
    QString text = degrees < 0 && units > 0 ? u"-"_s : QString();
    text += QString::number(whole) + u'°';
    text += QString::number(minutes).rightJustified(2, u'0') + u'′';
    text += QString::number(seconds).rightJustified(2, u'0') + u'.';
    text += QString::number(fraction).rightJustified(6, u'0') + u'″';
    return text.toUtf8();
}

} // namespace

QByteArray truthCsvBytes(const SurveyPlan& plan)
{
    QByteArray out = headerLine(u"点番号,点名,X,Y,Z,緯度,経度,楕円体高"_s);
    for (const TruePoint& p : truePoints(plan))
        out += csvLine({csvField(p.number), csvField(p.name), metresText(p.position.x),
                        metresText(p.position.y), metresText(p.position.z), shortestText(p.latitude),
                        shortestText(p.longitude), shortestText(p.height)});
    return out;
}

QStringList controlPointNumbers(const SurveyPlan& plan)
{
    QStringList numbers;
    for (const PlannedPoint& p : plan.points)
        if (p.known)
            numbers.append(p.name);
    return numbers;
}

QByteArray knownPointsCsvBytes(const SurveyPlan& plan, const QStringList& numbers)
{
    const QList<TruePoint> points = truePoints(plan);
    QHash<QString, qsizetype> byNumber;
    for (qsizetype i = 0; i < points.size(); ++i)
        byNumber.insert(points[i].number, i);
    QByteArray out = "\xEF\xBB\xBF" + headerLine(u"点番号,点名,緯度,経度,楕円体高"_s);
    for (const QString& number : numbers) {
        const qsizetype i = byNumber.value(number, -1);
        if (i < 0)
            continue;
        const TruePoint& p = points[i];
        out += csvLine({csvField(p.number), csvField(p.name), angleText(p.latitude),
                        angleText(p.longitude), QByteArray::number(p.height, 'f', 4)});
    }
    return out;
}
