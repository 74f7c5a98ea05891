#pragma once

#include "loopfinder.h"

#include <QList>

#include <span>
#include <vector>

// The sides of the network as seen from each point: every edge twice, once from each of
// its ends, stored point after point so that a search walks a point's sides without
// looking at any other.
class PointArcs
{
public:
    struct Arc
    {
        int to;
        int edge;
        int session;
        bool backwards; // travelled from the edge's end to its start
    };

    PointArcs(const QList<LoopEdge>& edges, int pointCount);

    std::span<const Arc> around(int point) const
    {
        return {arcs_.data() + first_[size_t(point)],
                size_t(first_[size_t(point) + 1] - first_[size_t(point)])};
    }

private:
    std::vector<int> first_; // arcs of point p: first_[p] .. first_[p + 1]
    std::vector<Arc> arcs_;
};
