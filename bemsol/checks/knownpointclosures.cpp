#include "knownpointclosures.h"

#include "closureroutes.h"
#include "vectorcheck.h"

#include "model/texthash.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace {

// The known points of the network that have a position, in the list's order, each
// number once, with their points in the network.
struct NetworkKnownPoint
{
    const KnownPointPosition* known;
    int point;
};

QList<NetworkKnownPoint> knownInNetwork(const CheckNetwork& network,
                                        const KnownPointPositions& knownPoints)
{
    TextNumbers pointNumbered;
    pointNumbered.reserve(network.points.size());
    for (int p = 0; p < int(network.points.size()); ++p)
        pointNumbered.insert(TextKey{network.points[p]}, p);
    QList<NetworkKnownPoint> found;
    QSet<int> taken;
    for (const KnownPointPosition& k : knownPoints) {
        const auto it = pointNumbered.constFind(TextKey{k.number()});
        if (it == pointNumbered.cend() || !k.usable() || taken.contains(it.value()))
            continue;
        taken.insert(it.value());
        found.append({&k, it.value()});
    }
    return found;
}

KnownPointClosure closureOf(const CheckNetwork& network, const NetworkKnownPoint& from,
                            const NetworkKnownPoint& to, const QList<LoopStep>& route,
                            const CheckSettings& settings)
{
    KnownPointClosure c;
    c.from = from.known->number();
    c.to = to.known->number();
    const Eigen::Vector3d difference = to.known->position - from.known->position;
    c.knownDifference = {difference.x(), difference.y(), difference.z()};
    if (route.isEmpty())
        return c;
    c.path.reserve(route.size());
    for (const LoopStep& step : route) {
        const int baseline = network.baselines[step.edge].baseline;
        c.path.append(step.backwards ? -baseline : baseline);
    }
    c.routeSum = RouteSum(network, route);
    const Vector3 misclosure{c.routeSum.x - difference.x(), c.routeSum.y - difference.y(),
                             c.routeSum.z - difference.z()};
    const double root = std::sqrt(double(route.size()));
    const GeodeticCoordinates& at = from.known->current;
    c.closure = JudgeVectorAt(misclosure, at.latitude, at.longitude,
                              settings.closureBaseNE + settings.closurePerSideNE * root,
                              settings.closureBaseU + settings.closurePerSideU * root);
    return c;
}

} // namespace

QList<KnownPointClosure> CheckKnownPointClosures(const CheckNetwork& network,
                                                 const KnownPointPositions& knownPoints,
                                                 const CheckSettings& settings)
{
    const QList<NetworkKnownPoint> known = knownInNetwork(network, knownPoints);
    QList<std::pair<int, int>> pairs;
    for (int i = 0; i < int(known.size()); ++i)
        for (int j = i + 1; j < int(known.size()); ++j)
            pairs.append({known[i].point, known[j].point});
    const QList<QList<LoopStep>> routes =
        FindClosureRoutes(LoopEdgesOf(network), int(network.points.size()), pairs);

    QList<KnownPointClosure> closures;
    closures.reserve(pairs.size());
    int k = 0;
    for (int i = 0; i < int(known.size()); ++i)
        for (int j = i + 1; j < int(known.size()); ++j)
            closures.append(closureOf(network, known[i], known[j], routes[k++], settings));
    return closures;
}
