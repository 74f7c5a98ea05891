#pragma once

#include <QString>
#include <QStringView>

// The two ways the grid shows a stored date-time text ("2004/10/12 9:05:30", or the
// date alone at midnight), which is GPS time: as UTC, the GPS time less the leap seconds
// in force then, or as Japanese time, nine hours after UTC.
enum class TimeView { Utc = 0, Japan = 1 };

// "yy/MM/dd HH:mm:ss" of the stored text in the chosen view. A text that cannot be read
// as a date and time (an empty one included) is shown unchanged in both views, so the
// user sees what the project holds rather than an invented time.
QString gridTimeText(QStringView stored, TimeView view);

// The caption of a time column naming the view it shows: "開始日時(UTC)",
// "開始日時(日本時間)".
QString timeColumnCaption(const QString& caption, TimeView view);
