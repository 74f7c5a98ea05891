#include "dmstext.h"

#include "decimaltext.h"

#include <QString>

namespace {

// A piece between two signs: digits with an optional decimal point; signs inside the
// pieces are not part of the format.
std::optional<double> readUnsigned(QStringView piece)
{
    const QStringView s = piece.trimmed();
    if (s.isEmpty() || s.front() == u'+' || s.front() == u'-')
        return std::nullopt;
    return ReadDecimalText(s);
}

struct DmsPieces
{
    bool negative = false;
    QStringView degrees;
    QStringView minutes;
    QStringView seconds;
    QStringView rest; // after the seconds' sign
};

std::optional<DmsPieces> splitDms(QStringView text)
{
    const qsizetype degreeSign = text.indexOf(u'°');
    if (degreeSign < 0)
        return std::nullopt;
    const QStringView afterDegrees = text.mid(degreeSign + 1);
    const qsizetype minuteSign = afterDegrees.indexOf(u'′');
    if (minuteSign < 0)
        return std::nullopt;
    const QStringView afterMinutes = afterDegrees.mid(minuteSign + 1);
    const qsizetype secondSign = afterMinutes.indexOf(u'″');
    if (secondSign < 0)
        return std::nullopt;

    DmsPieces pieces;
    pieces.degrees = text.first(degreeSign).trimmed();
    pieces.negative = pieces.degrees.startsWith(u'-');
    if (pieces.negative)
        pieces.degrees = pieces.degrees.mid(1);
    pieces.minutes = afterDegrees.first(minuteSign);
    pieces.seconds = afterMinutes.first(secondSign);
    pieces.rest = afterMinutes.mid(secondSign + 1);
    return pieces;
}

// The sign belongs to the whole angle: "-0°34′22.65″" is below zero.
double angleOf(bool negative, double degrees, double minutes, double seconds)
{
    const double magnitude = degrees + minutes / 60.0 + seconds / 3600.0;
    return negative ? -magnitude : magnitude;
}

bool allDigits(QStringView s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

std::optional<double> ParseDmsText(QStringView text)
{
    const std::optional<DmsPieces> p = splitDms(text);
    if (!p)
        return std::nullopt;
    const auto degrees = readUnsigned(p->degrees);
    const auto minutes = readUnsigned(p->minutes);
    const auto seconds = readUnsigned(p->seconds);
    if (!degrees || !minutes || !seconds)
        return std::nullopt;
    return angleOf(p->negative, *degrees, *minutes, *seconds);
}

std::optional<double> ReadTypedDmsText(QStringView text)
{
    QString normal = text.toString();
    normal.replace(u'\'', u'′').replace(u'"', u'″');
    const std::optional<DmsPieces> p = splitDms(normal);
    // Nothing may follow the seconds but blanks.
    if (!p || !p->rest.trimmed().isEmpty())
        return std::nullopt;
    const QStringView degreesText = p->degrees.trimmed();
    if (degreesText.isEmpty() || degreesText.size() > 3 || !allDigits(degreesText))
        return std::nullopt;
    const auto degrees = readUnsigned(degreesText);
    const auto minutes = readUnsigned(p->minutes);
    const auto seconds = readUnsigned(p->seconds);
    if (!degrees || !minutes || !seconds || *minutes >= 60 || *minutes != double(int(*minutes)) ||
        *seconds >= 60)
        return std::nullopt;
    return angleOf(p->negative, *degrees, *minutes, *seconds);
}

std::optional<double> ReadPackedDmsText(QStringView text)
{
    QStringView s = text.trimmed();
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    const qsizetype point = s.indexOf(u'.');
    const QStringView whole = point < 0 ? s : s.first(point);
    const QStringView fraction = point < 0 ? QStringView() : s.mid(point + 1);
    if (whole.isEmpty() || whole.size() > 3 || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    // Digits counted from the point: "35.3" is 35°30′, as the number 35.30 is.
    QString digits = fraction.toString();
    if (digits.size() < 4)
        digits += QString(4 - digits.size(), u'0');
    const int minutes = digits.first(2).toInt();
    const QString secondsText = digits.mid(2, 2) + u'.' + (digits.size() > 4 ? digits.mid(4) : QStringLiteral("0"));
    const std::optional<double> seconds = ReadDecimalText(secondsText);
    if (!seconds || minutes >= 60 || *seconds >= 60)
        return std::nullopt;
    return angleOf(negative, whole.toInt(), minutes, *seconds);
}
