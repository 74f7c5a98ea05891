#pragma once

#include <QtGlobal>

// GPS time against UTC. The receivers keep GPS time, which has run on without the leap
// seconds UTC inserted since the GPS epoch (1980-01-06): it is 18 s ahead since
// 2017-01-01. Instants here are seconds since 1970-01-01 00:00 on the clock named, the
// way the date-time texts are read (DateTimeTextKey).

// GPS time minus UTC at the GPS instant `gpsSeconds`, in seconds; 0 before the first leap.
int GpsMinusUtcSeconds(qint64 gpsSeconds);

// The UTC reading of the GPS instant `gpsSeconds`. The inserted second itself (23:59:60,
// which a date-time cannot show) reads as the first second of the next day.
qint64 UtcFromGpsSeconds(qint64 gpsSeconds);
