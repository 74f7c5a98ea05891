#pragma once

#include "grs80.h"

#include <QString>

// The import's conversion of a set-up's X, Y, Z to latitude and longitude, and the angle
// texts it stores.

enum class AngleKind : short {
    Latitude = 0,
    Longitude = 1,
    ForwardAzimuth = 2,
    BackwardAzimuth = 3,
    ForwardInclination = 4,
    BackwardInclination = 5,
};

// Geodetic latitude in radians by Bowring's closed formula (no iteration). A point on
// the polar axis gets ±90°.
double LatitudeFromXYZ(double x, double y, double z);

// Longitude in radians, east positive, west negative, from the quadrant of X and Y.
double LongitudeFromXY(double x, double y);

// The same longitude in degrees, computed as the one-argument arctangent converted to
// degrees with a half turn added in degrees: every point with Y > 0 thus gets exactly
// the text that surveyors' earlier documents show, down to the last digit.
double LongitudeDegreesFromXY(double x, double y);

// "36°06′20.44216″": sign, degrees, two-digit minutes, seconds with five decimals
// (latitude, longitude) or two (azimuths, inclinations). Negative azimuths are raised
// by 360°. Seconds that round to 60 carry into the minutes. Empty for a value that is
// not a finite number.
QString AngleText(double radians, AngleKind kind);
QString AngleTextFromDegrees(double degrees, AngleKind kind);

// The same form with `secondDecimals` decimals of seconds (0..12), for angles that must
// come back as they were: "35°39′29.12345678″". Empty for a value that is not a finite
// number.
QString DmsTextFromDegrees(double degrees, int secondDecimals);
