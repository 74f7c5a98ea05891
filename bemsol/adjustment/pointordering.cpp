#include "pointordering.h"

#include <amd.h>

#include <algorithm>
#include <numeric>

PointGraph BuildPointGraph(int points, std::span<const BaselineEquation> equations)
{
    const auto joins = [](const BaselineEquation& e) { return e.from >= 0 && e.to >= 0 && e.from != e.to; };
    std::vector<int> count(points + 1, 0);
    for (const BaselineEquation& e : equations) {
        if (joins(e)) {
            ++count[e.from + 1];
            ++count[e.to + 1];
        }
    }
    std::partial_sum(count.begin(), count.end(), count.begin());
    std::vector<int> all(count[points]);
    std::vector<int> next(count.begin(), count.end() - 1);
    for (const BaselineEquation& e : equations) {
        if (joins(e)) {
            all[next[e.from]++] = e.to;
            all[next[e.to]++] = e.from;
        }
    }
    // Repeated baselines and both directions list a neighbour more than once.
    PointGraph graph;
    graph.start.resize(points + 1);
    graph.neighbours.reserve(all.size());
    for (int p = 0; p < points; ++p) {
        graph.start[p] = int(graph.neighbours.size());
        const auto first = all.begin() + count[p];
        const auto last = all.begin() + count[p + 1];
        std::sort(first, last);
        std::unique_copy(first, last, std::back_inserter(graph.neighbours));
    }
    graph.start[points] = int(graph.neighbours.size());
    return graph;
}

std::vector<int> OrderPoints(const PointGraph& graph)
{
    const int n = graph.points();
    std::vector<int> order(n);
    double control[AMD_CONTROL];
    double info[AMD_INFO];
    amd_defaults(control);
    // The pattern is sorted and free of duplicates, as AMD wants it; should AMD still
    // refuse (out of memory), the order given is a valid if slower one.
    if (n == 0 || amd_order(n, graph.start.data(), graph.neighbours.data(), order.data(), control, info) != AMD_OK)
        std::iota(order.begin(), order.end(), 0);
    return order;
}
