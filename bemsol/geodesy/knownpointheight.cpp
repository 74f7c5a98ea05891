#include "knownpointheight.h"

#include <cmath>

namespace {

// Heights are decimal metres: a sum or difference of two is kept to the nanometre, so
// that 518.972 + 38.512 is 557.484 and not the binary number beside it.
double decimalSum(double a, double b)
{
    return std::round((a + b) * 1e9) / 1e9;
}

} // namespace

KnownPointHeight ResolveKnownPointHeight(const KnownPoint& point, const GeoidHeightAt& geoid)
{
    KnownPointHeight h;
    if (point.geoidHeight) {
        h.geoidHeight = point.geoidHeight;
        h.geoidSource = HeightSource::Given;
    } else if (geoid && (point.elevation || point.ellipsoidalHeight)) {
        h.geoidHeight = geoid(point.latitude, point.longitude);
        if (h.geoidHeight)
            h.geoidSource = HeightSource::GeoidModel;
    }

    if (point.ellipsoidalHeight) {
        h.ellipsoidalHeight = point.ellipsoidalHeight;
        h.ellipsoidalSource = HeightSource::Given;
    } else if (point.elevation && h.geoidHeight) {
        h.ellipsoidalHeight = decimalSum(*point.elevation, *h.geoidHeight);
        h.ellipsoidalSource = HeightSource::Derived;
    }

    if (point.elevation) {
        h.elevation = point.elevation;
        h.elevationSource = HeightSource::Given;
    } else if (h.ellipsoidalHeight && h.geoidHeight) {
        h.elevation = decimalSum(*h.ellipsoidalHeight, -*h.geoidHeight);
        h.elevationSource = HeightSource::Derived;
    }

    // Published ellipsoidal height and elevation say what the geoid height was.
    if (!h.geoidHeight && point.ellipsoidalHeight && point.elevation) {
        h.geoidHeight = decimalSum(*point.ellipsoidalHeight, -*point.elevation);
        h.geoidSource = HeightSource::Derived;
    }

    if (!h.ellipsoidalHeight) {
        if (!point.elevation)
            h.reason = QStringLiteral("楕円体高も標高もありません");
        else if (!geoid)
            h.reason = QStringLiteral("ジオイド高がありません (ジオイドモデル未選択)");
        else
            h.reason = QStringLiteral("ジオイドモデルの範囲外です");
    }
    return h;
}
