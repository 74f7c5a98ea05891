#include "adjustmentstatistics.h"

#include "geodesy/neuconversion.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

ErrorEllipse EllipseOf(double nn, double ne, double ee)
{
    const double mean = 0.5 * (nn + ee);
    const double half = 0.5 * (nn - ee);
    const double radius = std::hypot(half, ne);
    ErrorEllipse e;
    e.a = std::sqrt(std::max(0.0, mean + radius));
    e.b = std::sqrt(std::max(0.0, mean - radius));
    if (radius == 0)
        return e; // a circle: no axis stands out
    double azimuth = 0.5 * std::atan2(2.0 * ne, nn - ee) * 180.0 / std::numbers::pi;
    if (azimuth < 0)
        azimuth += 180.0;
    if (azimuth >= 180.0)
        azimuth -= 180.0;
    e.azimuth = azimuth;
    return e;
}

std::optional<Eigen::Vector3d> NormalisedResiduals(const Eigen::Vector3d& v,
                                                   const Eigen::Matrix3d& qvv, double sigma0)
{
    Eigen::Vector3d w = Eigen::Vector3d::Zero();
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        const double q = qvv(k, k);
        if (!(q > 0))
            continue;
        any = true;
        const double scale = sigma0 * std::sqrt(q);
        // σ₀ = 0 only when every residual is zero.
        w(k) = scale > 0 ? v(k) / scale : 0.0;
    }
    if (!any)
        return std::nullopt;
    return w;
}

NeuAxis LargestAxis(const Eigen::Vector3d& w)
{
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (std::abs(w(k)) > std::abs(w(axis)))
            axis = k;
    return NeuAxis(axis);
}

double ChiSquaredLimit(int dof)
{
    return boost::math::quantile(boost::math::chi_squared_distribution<double>(double(dof)), 0.95);
}

bool WithinRoundedLimit(double value, double limit)
{
    return std::fabs(my_round3(value)) <= my_round3(limit);
}
