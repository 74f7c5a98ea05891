#include "gridtime.h"

#include "model/datetimetext.h"
#include "model/leapseconds.h"

#include <QDateTime>

namespace {

void appendTwoDigits(QString& out, int value)
{
    out.append(QChar(u'0' + value / 10 % 10));
    out.append(QChar(u'0' + value % 10));
}

} // namespace

QString gridTimeText(QStringView stored, TimeView view)
{
    const std::optional<qint64> gps = DateTimeTextKey(stored);
    if (!gps)
        return stored.toString();
    constexpr qint64 japanOffsetSeconds = 9 * 3600;
    const qint64 shown = UtcFromGpsSeconds(*gps) + (view == TimeView::Japan ? japanOffsetSeconds : 0);
    const QDateTime value = QDateTime::fromSecsSinceEpoch(shown, Qt::UTC);
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    out.reserve(17);
    appendTwoDigits(out, date.year() % 100);
    out.append(u'/');
    appendTwoDigits(out, date.month());
    out.append(u'/');
    appendTwoDigits(out, date.day());
    out.append(u' ');
    appendTwoDigits(out, time.hour());
    out.append(u':');
    appendTwoDigits(out, time.minute());
    out.append(u':');
    appendTwoDigits(out, time.second());
    return out;
}

QString timeColumnCaption(const QString& caption, TimeView view)
{
    return caption + (view == TimeView::Japan ? QStringLiteral("(日本時間)") : QStringLiteral("(UTC)"));
}
