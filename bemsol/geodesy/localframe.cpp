#include "localframe.h"

#include "grs80.h"

#include <GeographicLib/Geocentric.hpp>

#include <cmath>
#include <numbers>

namespace {

const GeographicLib::Geocentric& earth()
{
    static const GeographicLib::Geocentric grs80(Grs80::a, Grs80::f);
    return grs80;
}

} // namespace

Eigen::Matrix3d NeuRotation(double latitude, double longitude)
{
    const double phi = latitude * std::numbers::pi / 180.0;
    const double lambda = longitude * std::numbers::pi / 180.0;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double sinLambda = std::sin(lambda);
    const double cosLambda = std::cos(lambda);
    Eigen::Matrix3d r;
    r << -sinPhi * cosLambda, -sinPhi * sinLambda, cosPhi, //
        -sinLambda, cosLambda, 0.0,                        //
        cosPhi * cosLambda, cosPhi * sinLambda, sinPhi;
    return r;
}

Eigen::Vector3d GeocentricFromGeodetic(const GeodeticCoordinates& p)
{
    Eigen::Vector3d xyz;
    earth().Forward(p.latitude, p.longitude, p.height, xyz.x(), xyz.y(), xyz.z());
    return xyz;
}

GeodeticCoordinates GeodeticFromGeocentric(const Eigen::Vector3d& xyz)
{
    GeodeticCoordinates p;
    earth().Reverse(xyz.x(), xyz.y(), xyz.z(), p.latitude, p.longitude, p.height);
    return p;
}
