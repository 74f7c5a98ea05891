#pragma once

#include "loopfinder.h"

#include <QList>

#include <vector>

// The routes of the closures between known points: for each pair (from, to), the way
// from `from` to `to` over the fewest edges, and among equally short ones the one whose
// edge indices, sorted, come first (the loops' rule). Steps run from `from` to `to`; an
// empty list where no way joins them (or from = to).
//
// One breadth-first search and one pass over its layers per target point: the best way
// to the target from every point follows from the best ways of its neighbours one layer
// nearer, since adding the same edge to two sorted lists keeps their order.
QList<QList<LoopStep>> FindClosureRoutes(const QList<LoopEdge>& edges, int pointCount,
                                         const QList<std::pair<int, int>>& pairs);
