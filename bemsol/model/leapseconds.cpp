#include "leapseconds.h"

#include <array>

namespace {

struct LeapStep
{
    int year;
    int month;        // the step is at 00:00 UTC on the first of this month
    int gpsMinusUtc;  // from then on
};

// The steps of UTC since the GPS epoch, from the IERS Bulletin C announcements: TAI - UTC
// went from 19 s to 20 s on 1981-07-01 and to 37 s on 2017-01-01 (Bulletin C 52, July
// 2016), and GPS time is TAI - 19 s. Every Bulletin C since has announced no step; one
// that announces a step adds a row here.
constexpr std::array<LeapStep, 18> leapSteps{{
    {1981, 7, 1},  {1982, 7, 2},  {1983, 7, 3},  {1985, 7, 4},  {1988, 1, 5},  {1990, 1, 6},
    {1991, 1, 7},  {1992, 7, 8},  {1993, 7, 9},  {1994, 7, 10}, {1996, 1, 11}, {1997, 7, 12},
    {1999, 1, 13}, {2006, 1, 14}, {2009, 1, 15}, {2012, 7, 16}, {2015, 7, 17}, {2017, 1, 18},
}};

constexpr qint64 secondsPerDay = 86400;

// Days since 1970-01-01 of the first of a month (H. Hinnant's days-from-civil).
constexpr qint64 daysOfFirst(int year, int month)
{
    const qint64 y = year - (month <= 2 ? 1 : 0);
    const qint64 era = y / 400; // the years here are positive
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

static_assert(daysOfFirst(1970, 1) == 0);
static_assert(daysOfFirst(2017, 1) == 17167);

} // namespace

int GpsMinusUtcSeconds(qint64 gpsSeconds)
{
    // The step to n seconds happened at the UTC instant T, which GPS time reads as T + n.
    for (auto step = leapSteps.crbegin(); step != leapSteps.crend(); ++step) {
        const qint64 utcOfStep = daysOfFirst(step->year, step->month) * secondsPerDay;
        if (gpsSeconds - step->gpsMinusUtc >= utcOfStep)
            return step->gpsMinusUtc;
    }
    return 0;
}

qint64 UtcFromGpsSeconds(qint64 gpsSeconds)
{
    return gpsSeconds - GpsMinusUtcSeconds(gpsSeconds);
}
