#include "adjustmentobservations.h"

#include "checks/checknetwork.h"
#include "geodesy/decimaltext.h"
#include "geodesy/localframe.h"

#include <Eigen/Cholesky>

#include <optional>

namespace {

// A pivot below this part of its diagonal entry means a covariance that is singular but
// for rounding: its inverse would weight a direction the baseline never measured.
constexpr double covariancePivotLimit = 1e-12;

std::optional<Eigen::Matrix3d> startFrameOf(const PointData& start)
{
    const std::optional<double> x = ReadDecimalText(start.posX);
    const std::optional<double> y = ReadDecimalText(start.posY);
    const std::optional<double> z = ReadDecimalText(start.posZ);
    // The earth's centre is no place on the ground: an end written as zeros is unread.
    if (!x || !y || !z || (*x == 0 && *y == 0 && *z == 0))
        return std::nullopt;
    const GeodeticCoordinates p = GeodeticFromGeocentric(Eigen::Vector3d(*x, *y, *z));
    return NeuRotation(p.latitude, p.longitude);
}

} // namespace

CovarianceReading ReadCovariance(const VectorData& v)
{
    CovarianceReading reading;
    const std::optional<double> xx = ReadDecimalText(v.CovXX);
    const std::optional<double> yx = ReadDecimalText(v.CovYX);
    const std::optional<double> yy = ReadDecimalText(v.CovYY);
    const std::optional<double> zx = ReadDecimalText(v.CovZX);
    const std::optional<double> zy = ReadDecimalText(v.CovZY);
    const std::optional<double> zz = ReadDecimalText(v.CovZZ);
    if (!xx || !yx || !yy || !zx || !zy || !zz) {
        reading.reason = QStringLiteral("基線ベクトルの分散・共分散が読めません");
        return reading;
    }
    Eigen::Matrix3d& s = reading.covariance;
    s << *xx, *yx, *zx, //
        *yx, *yy, *zy,  //
        *zx, *zy, *zz;
    const Eigen::LLT<Eigen::Matrix3d> llt(s);
    bool definite = llt.info() == Eigen::Success;
    for (int k = 0; definite && k < 3; ++k) {
        const double pivot = llt.matrixLLT()(k, k);
        definite = s(k, k) > 0 && pivot * pivot > covariancePivotLimit * s(k, k);
    }
    if (!definite) {
        reading.reason = QStringLiteral("基線ベクトルの分散・共分散行列が正定値ではありません");
        return reading;
    }
    reading.weight = llt.solve(Eigen::Matrix3d::Identity());
    reading.weight = (0.5 * (reading.weight + reading.weight.transpose())).eval();
    return reading;
}

void FixedWeight(const Eigen::Matrix3d& r, const AdjustmentSettings& settings,
                 Eigen::Matrix3d& covariance, Eigen::Matrix3d& weight)
{
    const Eigen::Vector3d variance(settings.fixedSigmaN * settings.fixedSigmaN,
                                   settings.fixedSigmaE * settings.fixedSigmaE,
                                   settings.fixedSigmaU * settings.fixedSigmaU);
    covariance = r.transpose() * variance.asDiagonal() * r;
    weight = r.transpose() * variance.cwiseInverse().asDiagonal() * r;
}

ObservationSet ReadObservations(const ProjectModel& model, const QSet<int>& off,
                                const AdjustmentSettings& settings)
{
    ObservationSet set;
    set.observations.reserve(size_t(model.baselineCount()));
    const bool fixed = settings.weights == AdjustmentWeights::Fixed;
    // The weight is read in the same pass as the vector, while the record is at hand.
    const auto weigh = [&](const BaselineRecord& record, const NetworkBaseline& b) -> QString {
        Observation o;
        o.baseline = b.baseline;
        o.start = b.start;
        o.end = b.end;
        o.vector = Eigen::Vector3d(b.vector.x, b.vector.y, b.vector.z);
        if (fixed) {
            const std::optional<Eigen::Matrix3d> frame = startFrameOf(record.startPoint);
            if (!frame)
                return QStringLiteral("始点の座標が読めません (固定値の重みに必要です)");
            FixedWeight(*frame, settings, o.covariance, o.weight);
        } else {
            CovarianceReading reading = ReadCovariance(record.vector);
            if (!reading.reason.isEmpty())
                return reading.reason;
            o.covariance = reading.covariance;
            o.weight = reading.weight;
        }
        set.observations.push_back(o);
        return {};
    };
    CheckNetwork network = BuildCheckNetwork(model, off, weigh);
    set.points = std::move(network.points);
    set.unusable = std::move(network.unusable);
    set.switchedOff = network.switchedOff;
    return set;
}
