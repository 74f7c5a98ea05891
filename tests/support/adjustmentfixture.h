#pragma once

// Networks for the adjustment built in code: points placed in metres north, east and up
// of a place in Japan, baselines whose vectors are the true differences plus whatever
// error a test plants, each with the covariance it is to be weighted by, and known
// points at their true positions. The geodesy here is written out by hand (the textbook
// formulas for GRS80), apart from the program's own, so a test that compares the two
// compares two computations.

#include "geodesy/knownpointposition.h"
#include "model/projectmodel.h"

#include <Eigen/Dense>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace fixture {

inline constexpr double a = 6378137.0;
inline constexpr double f = 1.0 / 298.257222101;
inline constexpr double e2 = f * (2.0 - f);

inline double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Latitude, longitude (degrees) and ellipsoidal height to X, Y, Z.
inline Eigen::Vector3d geocentric(double latitude, double longitude, double height)
{
    const double phi = radians(latitude);
    const double lambda = radians(longitude);
    const double n = a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
    return {(n + height) * std::cos(phi) * std::cos(lambda),
            (n + height) * std::cos(phi) * std::sin(lambda),
            (n * (1.0 - e2) + height) * std::sin(phi)};
}

// X, Y, Z to latitude, longitude (degrees) and height, by iterating on the latitude.
inline Eigen::Vector3d geodetic(const Eigen::Vector3d& xyz)
{
    const double p = std::hypot(xyz.x(), xyz.y());
    double phi = std::atan2(xyz.z(), p * (1.0 - e2));
    double h = 0;
    for (int i = 0; i < 20; ++i) {
        const double n = a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
        h = p / std::cos(phi) - n;
        phi = std::atan2(xyz.z(), p * (1.0 - e2 * n / (n + h)));
    }
    return {phi * 180.0 / std::numbers::pi, std::atan2(xyz.y(), xyz.x()) * 180.0 / std::numbers::pi,
            h};
}

// Rows north, east, up at the latitude and longitude (degrees).
inline Eigen::Matrix3d neu(double latitude, double longitude)
{
    const double sp = std::sin(radians(latitude)), cp = std::cos(radians(latitude));
    const double sl = std::sin(radians(longitude)), cl = std::cos(radians(longitude));
    Eigen::Matrix3d r;
    r << -sp * cl, -sp * sl, cp, -sl, cl, 0, cp * cl, cp * sl, sp;
    return r;
}

inline Eigen::Matrix3d neuAt(const Eigen::Vector3d& xyz)
{
    const Eigen::Vector3d g = geodetic(xyz);
    return neu(g.x(), g.y());
}

inline QString text(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The baseline's covariance as the exchange file's six texts.
inline void setCovariance(VectorData& vector, const Eigen::Matrix3d& c)
{
    vector.CovXX = text(c(0, 0));
    vector.CovYX = text(c(1, 0));
    vector.CovYY = text(c(1, 1));
    vector.CovZX = text(c(2, 0));
    vector.CovZY = text(c(2, 1));
    vector.CovZZ = text(c(2, 2));
}

} // namespace fixture

class AdjustmentNetwork
{
public:
    // The place the points are laid out around (degrees, metres).
    explicit AdjustmentNetwork(double latitude = 36.0, double longitude = 140.0,
                               double height = 50.0)
        : origin_(fixture::geocentric(latitude, longitude, height)),
          frame_(fixture::neu(latitude, longitude))
    {
        model.common.interval = QStringLiteral("30");
    }

    ProjectModel model;

    // A point `north`, `east`, `up` metres from the place.
    void place(const QString& point, double north, double east, double up)
    {
        positions_[point] = origin_ + frame_.transpose() * Eigen::Vector3d(north, east, up);
        names_[point] = QStringLiteral("点") + point;
    }
    Eigen::Vector3d position(const QString& point) const { return positions_.value(point); }

    // A baseline from `from` to `to` weighted by `covariance` (m², X Y Z), its vector the
    // true difference plus `error` (X Y Z). Returns its number.
    int baseline(const QString& from, const QString& to, const Eigen::Matrix3d& covariance,
                 const Eigen::Vector3d& error = Eigen::Vector3d::Zero())
    {
        const Eigen::Vector3d v = positions_.value(to) - positions_.value(from) + error;
        BaselineRecord r;
        r.session = QStringLiteral("A");
        r.startOccupation = occupation(from);
        r.endOccupation = occupation(to);
        const Eigen::Vector3d s = positions_.value(from);
        r.startPoint.posX = fixture::text(s.x());
        r.startPoint.posY = fixture::text(s.y());
        r.startPoint.posZ = fixture::text(s.z());
        r.vector.dx = fixture::text(v.x());
        r.vector.dy = fixture::text(v.y());
        r.vector.dz = fixture::text(v.z());
        fixture::setCovariance(r.vector, covariance);
        model.baselines.append(r);
        return model.baselineCount();
    }

    // The same with the error given in north, east, up at the start point.
    int baselineNeu(const QString& from, const QString& to, const Eigen::Matrix3d& covariance,
                    const Eigen::Vector3d& errorNeu)
    {
        return baseline(from, to, covariance,
                        fixture::neuAt(positions_.value(from)).transpose() * errorNeu);
    }

    // A known point at the true position of `point`, with its ellipsoidal height given.
    KnownPointPosition known(const QString& point, const QString& number = {}) const
    {
        const Eigen::Vector3d xyz = positions_.value(point);
        const Eigen::Vector3d g = fixture::geodetic(xyz);
        KnownPointPosition k;
        k.given.number = number.isEmpty() ? point : number;
        k.given.name = QStringLiteral("既知") + point;
        k.given.latitude = g.x();
        k.given.longitude = g.y();
        k.given.ellipsoidalHeight = g.z();
        k.ellipsoidalHeight = g.z();
        k.reference = {g.x(), g.y(), g.z()};
        k.current = k.reference;
        k.position = xyz;
        return k;
    }

    // Σ = σ²·I.
    static Eigen::Matrix3d isotropic(double sigma)
    {
        return Eigen::Matrix3d::Identity() * sigma * sigma;
    }

    QString nameOf(const QString& point) const { return names_.value(point); }

private:
    int occupation(const QString& point)
    {
        OccupationRecord o;
        o.pointName = point;
        o.ptCode = names_.value(point);
        model.occupations.append(o);
        return model.occupationCount();
    }

    Eigen::Vector3d origin_;
    Eigen::Matrix3d frame_;
    QHash<QString, Eigen::Vector3d> positions_;
    QHash<QString, QString> names_;
};
