#include "closureroutes.h"

#include "pointarcs.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

constexpr int unreached = std::numeric_limits<int>::max();

using Arc = PointArcs::Arc;

class RouteSearch
{
public:
    RouteSearch(const QList<LoopEdge>& edges, int pointCount);

    // The best ways to `target` from the points of `sources`.
    void searchTo(int target, const std::vector<int>& sources);
    QList<LoopStep> routeFrom(int source) const;

private:
    void distances(int target);
    void chooseWays();

    PointArcs arcs_;
    std::vector<int> distance_;
    std::vector<int> layered_; // points in order of distance, as far as needed
    // Per point: the step it takes toward the target, and the sorted edges of its way.
    std::vector<const Arc*> step_;
    std::vector<std::vector<int>> way_;
    std::vector<int> candidate_;
};

RouteSearch::RouteSearch(const QList<LoopEdge>& edges, int pointCount)
    : arcs_(edges, pointCount), distance_(size_t(pointCount), unreached),
      step_(size_t(pointCount), nullptr), way_(size_t(pointCount))
{
}

// Breadth-first from the target over the whole of its part.
void RouteSearch::distances(int target)
{
    for (const int p : layered_)
        distance_[size_t(p)] = unreached;
    layered_.clear();
    distance_[size_t(target)] = 0;
    layered_.push_back(target);
    for (size_t next = 0; next < layered_.size(); ++next) {
        const int p = layered_[next];
        for (const Arc& arc : arcs_.around(p)) {
            const int q = arc.to;
            if (distance_[size_t(q)] != unreached)
                continue;
            distance_[size_t(q)] = distance_[size_t(p)] + 1;
            layered_.push_back(q);
        }
    }
}

// Layer by layer away from the target: each point's best way is one step to a point a
// layer nearer plus that point's best way.
void RouteSearch::chooseWays()
{
    way_[size_t(layered_.front())].clear();
    step_[size_t(layered_.front())] = nullptr;
    for (size_t i = 1; i < layered_.size(); ++i) {
        const int p = layered_[i];
        const int nearer = distance_[size_t(p)] - 1;
        std::vector<int>& best = way_[size_t(p)];
        const Arc* chosen = nullptr;
        for (const Arc& arc : arcs_.around(p)) {
            if (distance_[size_t(arc.to)] != nearer)
                continue;
            const std::vector<int>& rest = way_[size_t(arc.to)];
            candidate_.assign(rest.begin(), rest.end());
            candidate_.insert(std::upper_bound(candidate_.begin(), candidate_.end(), arc.edge),
                              arc.edge);
            if (!chosen || candidate_ < best) {
                best.swap(candidate_);
                chosen = &arc;
            }
        }
        step_[size_t(p)] = chosen;
    }
}

void RouteSearch::searchTo(int target, const std::vector<int>& sources)
{
    distances(target);
    int needed = 0;
    for (const int s : sources)
        if (distance_[size_t(s)] != unreached)
            needed = std::max(needed, distance_[size_t(s)]);
    // Only the layers up to the farthest source need their ways chosen.
    const auto end = std::find_if(layered_.begin(), layered_.end(),
                                  [&](int p) { return distance_[size_t(p)] > needed; });
    const std::vector<int> beyond(end, layered_.end());
    layered_.erase(end, layered_.end());
    chooseWays();
    for (const int p : beyond)
        distance_[size_t(p)] = unreached;
}

QList<LoopStep> RouteSearch::routeFrom(int source) const
{
    QList<LoopStep> route;
    if (distance_[size_t(source)] == unreached)
        return route;
    for (int p = source; distance_[size_t(p)] > 0;) {
        const Arc* arc = step_[size_t(p)];
        route.append({arc->edge, arc->backwards});
        p = arc->to;
    }
    return route;
}

} // namespace

QList<QList<LoopStep>> FindClosureRoutes(const QList<LoopEdge>& edges, int pointCount,
                                         const QList<std::pair<int, int>>& pairs)
{
    QList<QList<LoopStep>> routes(pairs.size());
    if (pairs.isEmpty())
        return routes;
    // The pairs grouped by their target, each target searched once.
    QHash<int, std::vector<int>> pairsTo;
    QList<int> targets;
    for (int i = 0; i < int(pairs.size()); ++i) {
        auto it = pairsTo.find(pairs[i].second);
        if (it == pairsTo.end()) {
            it = pairsTo.insert(pairs[i].second, {});
            targets.append(pairs[i].second);
        }
        it->push_back(i);
    }
    RouteSearch search(edges, pointCount);
    for (const int target : std::as_const(targets)) {
        const std::vector<int>& ofTarget = pairsTo[target];
        std::vector<int> sources;
        for (const int i : ofTarget)
            sources.push_back(pairs[i].first);
        search.searchTo(target, sources);
        for (const int i : ofTarget)
            if (pairs[i].first != target)
                routes[i] = search.routeFrom(pairs[i].first);
    }
    return routes;
}
