#pragma once

#include "geodeticcoordinates.h"

#include <Eigen/Core>

// Earth-centred X, Y, Z on GRS80 and the local north, east, up frame at a place, as the
// adjustment and the closures between known points compute with them: plain π and
// GeographicLib's exact conversions, not the angle texts of the baseline lists.

// R, whose rows are north, east and up at the latitude and longitude (degrees): R·ΔXYZ
// gives ΔN, ΔE, ΔU, and R·Q·Rᵀ turns a 3×3 cofactor into the local frame.
Eigen::Matrix3d NeuRotation(double latitude, double longitude);

Eigen::Vector3d GeocentricFromGeodetic(const GeodeticCoordinates& position);
GeodeticCoordinates GeodeticFromGeocentric(const Eigen::Vector3d& position);
