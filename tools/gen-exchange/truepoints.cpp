#include "truepoints.h"

#include "ellipsoid.h"

#include <cmath>

namespace {

constexpr double degree = 3.141592653589793 / 180.0;

struct Geodetic
{
    double latitude = 0; // radians
    double longitude = 0;
    double height = 0;
};

// The planned position is rounded to the tenth of a millimetre, so its latitude and
// height are found again from it rather than taken from the plan. Fixed-point iteration
// of the latitude; each step shrinks the error by about e², so a handful reach the last bit.
Geodetic geodeticOf(double x, double y, double z)
{
    using namespace grs80;
    const double p = std::hypot(x, y);
    double latitude = std::atan2(z, p * (1.0 - eccentricity2));
    for (int i = 0; i < 30; ++i) {
        const double s = std::sin(latitude);
        const double n = semiMajor / std::sqrt(1.0 - eccentricity2 * s * s);
        const double next = std::atan2(z + eccentricity2 * n * s, p);
        const bool settled = std::fabs(next - latitude) < 1e-16;
        latitude = next;
        if (settled)
            break;
    }
    const double s = std::sin(latitude), c = std::cos(latitude);
    // Height along the normal, well conditioned at every latitude.
    const double height = p * c + z * s - semiMajor * std::sqrt(1.0 - eccentricity2 * s * s);
    return {latitude, std::atan2(y, x), height};
}

} // namespace

QList<TruePoint> truePoints(const SurveyPlan& plan)
{
    QList<TruePoint> points;
    points.reserve(plan.points.size());
    for (const PlannedPoint& p : plan.points) {
        TruePoint t;
        t.number = p.name;
        t.name = p.code;
        t.known = p.known;
        t.position = p.position;
        t.x = double(p.position.x) / 1e4; // the double nearest to the decimal
        t.y = double(p.position.y) / 1e4;
        t.z = double(p.position.z) / 1e4;
        const Geodetic g = geodeticOf(t.x, t.y, t.z);
        t.latitude = g.latitude / degree;
        t.longitude = g.longitude / degree;
        t.height = g.height;
        points.append(t);
    }
    return points;
}
