#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// A known point (既知点) of the survey as its published result gives it: the number the
// set-ups name it by, its name, latitude and longitude at the reference epoch (元期,
// JGD2011) and its height as given — an ellipsoidal height, or an elevation with or
// without the geoid height under it.
struct KnownPoint
{
    QString number; // matched exactly against the set-ups' pointName
    QString name;
    double latitude = 0;  // degrees north
    double longitude = 0; // degrees east
    std::optional<double> ellipsoidalHeight; // metres
    std::optional<double> elevation;         // metres
    std::optional<double> geoidHeight;       // metres

    bool operator==(const KnownPoint&) const = default;
};

using KnownPointList = QList<KnownPoint>;

// The numbers of `points`, for matching the set-ups against them; a point not numbered
// yet matches nothing.
inline QSet<QString> KnownPointNumbers(const KnownPointList& points)
{
    QSet<QString> numbers;
    for (const KnownPoint& p : points)
        if (!p.number.isEmpty())
            numbers.insert(p.number);
    return numbers;
}
