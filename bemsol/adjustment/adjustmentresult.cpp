#include "adjustmentresult.h"

#include <algorithm>
#include <cmath>

const AdjustedBaseline* AdjustmentResult::baselineNumbered(int baseline) const
{
    const auto it =
        std::lower_bound(baselines.begin(), baselines.end(), baseline,
                         [](const AdjustedBaseline& b, int n) { return b.baseline < n; });
    return it != baselines.end() && it->baseline == baseline ? &*it : nullptr;
}

int AdjustmentResult::pointIndex(const QString& number) const
{
    if (pointIndex_.size() == points.size())
        return pointIndex_.value(TextKey{number}, -1);
    for (int i = 0; i < int(points.size()); ++i)
        if (points[i].number == number)
            return i;
    return -1;
}

QList<int> AdjustmentResult::baselinesAt(int point) const
{
    QList<int> found;
    for (int i = 0; i < int(baselines.size()); ++i)
        if (baselines[i].from == point || baselines[i].to == point)
            found.append(i);
    return found;
}

const AdjustedBaseline* AdjustmentResult::largestSlopeResidual() const
{
    const AdjustedBaseline* largest = nullptr;
    for (const AdjustedBaseline& b : baselines)
        if (!largest || std::abs(b.slopeResidual) > std::abs(largest->slopeResidual))
            largest = &b;
    return largest;
}

namespace {

const AdjustedPoint* largestOf(const QList<AdjustedPoint>& points,
                               std::optional<double> AdjustedPoint::*sigma)
{
    const AdjustedPoint* largest = nullptr;
    for (const AdjustedPoint& p : points)
        if (!p.fixed && p.*sigma && (!largest || *(p.*sigma) > *(largest->*sigma)))
            largest = &p;
    return largest;
}

} // namespace

const AdjustedPoint* AdjustmentResult::largestSigmaH() const
{
    return largestOf(points, &AdjustedPoint::sigmaH);
}

const AdjustedPoint* AdjustmentResult::largestSigmaU() const
{
    return largestOf(points, &AdjustedPoint::sigmaU);
}

void AdjustmentResult::indexPoints()
{
    pointIndex_.clear();
    pointIndex_.reserve(points.size());
    for (int i = 0; i < int(points.size()); ++i)
        pointIndex_.insert(TextKey{points[i].number}, i);
}

QString NeuAxisText(NeuAxis axis)
{
    switch (axis) {
    case NeuAxis::North:
        return QStringLiteral("N");
    case NeuAxis::East:
        return QStringLiteral("E");
    case NeuAxis::Up:
        return QStringLiteral("U");
    }
    return {};
}
