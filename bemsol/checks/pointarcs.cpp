#include "pointarcs.h"

PointArcs::PointArcs(const QList<LoopEdge>& edges, int pointCount)
    : first_(size_t(pointCount) + 1, 0)
{
    for (const LoopEdge& e : edges) {
        ++first_[size_t(e.start) + 1];
        ++first_[size_t(e.end) + 1];
    }
    for (size_t p = 1; p < first_.size(); ++p)
        first_[p] += first_[p - 1];
    arcs_.resize(size_t(first_.back()));
    std::vector<int> fill(first_.begin(), first_.end() - 1);
    for (int i = 0; i < int(edges.size()); ++i) {
        const LoopEdge& e = edges[i];
        // From the start point the way toward the end travels the edge forwards.
        arcs_[size_t(fill[size_t(e.start)]++)] = {e.end, i, e.session, false};
        arcs_[size_t(fill[size_t(e.end)]++)] = {e.start, i, e.session, true};
    }
}
