#include "regionalmesh.h"

namespace {

// The meshes' sides in seconds of arc.
constexpr long long firstLatitude = 2400;  // 40′
constexpr long long firstLongitude = 3600; // 1°
constexpr long long secondLatitude = 300;  // 5′
constexpr long long secondLongitude = 450; // 7′30″
constexpr long long thirdLatitude = 30;
constexpr long long thirdLongitude = 45;
constexpr long long firstLongitudeDegrees = 100;

} // namespace

std::optional<int> ThirdMeshCode(long long latitudeSeconds, long long longitudeSeconds)
{
    if (latitudeSeconds < 0 || longitudeSeconds < firstLongitudeDegrees * firstLongitude)
        return std::nullopt;
    const long long first = latitudeSeconds / firstLatitude;
    const long long degrees = longitudeSeconds / firstLongitude - firstLongitudeDegrees;
    if (first > 99 || degrees > 99)
        return std::nullopt;
    const long long northInFirst = latitudeSeconds % firstLatitude;
    const long long eastInFirst = longitudeSeconds % firstLongitude;
    const long long secondNorth = northInFirst / secondLatitude;
    const long long secondEast = eastInFirst / secondLongitude;
    const long long thirdNorth = northInFirst % secondLatitude / thirdLatitude;
    const long long thirdEast = eastInFirst % secondLongitude / thirdLongitude;
    return int(first * 1000000 + degrees * 10000 + secondNorth * 1000 + secondEast * 100 +
               thirdNorth * 10 + thirdEast);
}

std::optional<MeshCorner> ThirdMeshCorner(int code)
{
    if (code < 0 || code > 99999999)
        return std::nullopt;
    const long long first = code / 1000000;
    const long long degrees = code / 10000 % 100;
    const long long secondNorth = code / 1000 % 10;
    const long long secondEast = code / 100 % 10;
    const long long thirdNorth = code / 10 % 10;
    const long long thirdEast = code % 10;
    if (secondNorth > 7 || secondEast > 7)
        return std::nullopt;
    return MeshCorner{
        .latitudeSeconds =
            first * firstLatitude + secondNorth * secondLatitude + thirdNorth * thirdLatitude,
        .longitudeSeconds = (degrees + firstLongitudeDegrees) * firstLongitude +
                            secondEast * secondLongitude + thirdEast * thirdLongitude,
    };
}
