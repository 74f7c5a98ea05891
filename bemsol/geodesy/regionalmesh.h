#pragma once

#include <optional>

// The standard regional mesh (標準地域メッシュ) in whole arc-seconds, so that no corner
// falls into its neighbour by a rounding of degrees:
//   第1次地域区画  40′ of latitude × 1° of longitude; digits 1-2 the latitude in 40′
//                  units, digits 3-4 the longitude's degrees − 100;
//   第2次地域区画  the first divided 8 × 8 (5′ × 7′30″); digit 5 latitude, 6 longitude;
//   第3次地域区画  the second divided 10 × 10 (30″ × 45″); digit 7 latitude, 8 longitude.
// Codes exist for latitudes 0° to 66°40′ and longitudes 100° to 200°.

struct MeshCorner
{
    long long latitudeSeconds = 0;  // of arc, north of the equator
    long long longitudeSeconds = 0; // of arc, east of Greenwich

    bool operator==(const MeshCorner&) const = default;
};

// The eight-digit code of the third-order mesh holding the point at those seconds (its
// south-west corner, or inside it), or nothing outside the meshes.
std::optional<int> ThirdMeshCode(long long latitudeSeconds, long long longitudeSeconds);

// The south-west corner of a third-order mesh code, or nothing when the number is not
// one (negative, more than eight digits, a second-order digit above 7).
std::optional<MeshCorner> ThirdMeshCorner(int code);
