#include "vectorcheck.h"

#include "geodesy/localframe.h"
#include "geodesy/neuconversion.h"

#include <cmath>

namespace {

// A zero is shown and written without a sign, whatever the sum's sign was.
double rounded(double value)
{
    const double r = my_round3(value);
    return r == 0 ? 0.0 : r;
}

bool within(double value, double limit)
{
    return std::fabs(value) <= limit;
}

VectorCheck judged(const Vector3& sum, const std::optional<NeuVector>& neu, double limitNE, double limitU)
{
    VectorCheck check;
    check.dX = rounded(sum.x);
    check.dY = rounded(sum.y);
    check.dZ = rounded(sum.z);
    check.limitNE = rounded(limitNE);
    check.limitU = rounded(limitU);
    if (!neu) {
        check.pass = false;
        return check;
    }
    check.dN = rounded(neu->n);
    check.dE = rounded(neu->e);
    check.dU = rounded(neu->u);
    check.pass = within(*check.dN, check.limitNE) && within(*check.dE, check.limitNE) &&
                 within(*check.dU, check.limitU);
    return check;
}

} // namespace

VectorCheck JudgeVector(const Vector3& sum, const PointData& reference, double limitNE,
                        double limitU)
{
    return judged(sum, ConvertToNEU(reference.posN, reference.posE, sum.x, sum.y, sum.z), limitNE, limitU);
}

VectorCheck JudgeVectorAt(const Vector3& sum, double latitude, double longitude, double limitNE,
                          double limitU)
{
    const Eigen::Vector3d neu = NeuRotation(latitude, longitude) * Eigen::Vector3d(sum.x, sum.y, sum.z);
    return judged(sum, NeuVector{neu.x(), neu.y(), neu.z()}, limitNE, limitU);
}
