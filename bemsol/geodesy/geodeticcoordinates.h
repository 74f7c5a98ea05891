#pragma once

// A position on GRS80: latitude and longitude in degrees (north, east), height above
// the ellipsoid (楕円体高) in metres.
struct GeodeticCoordinates
{
    double latitude = 0;
    double longitude = 0;
    double height = 0;

    bool operator==(const GeodeticCoordinates&) const = default;
};
