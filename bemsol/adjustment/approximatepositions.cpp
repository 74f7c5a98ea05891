#include "approximatepositions.h"

std::vector<std::optional<Eigen::Vector3d>>
ApproximatePositions(int pointCount, std::span<const Observation> observations,
                     std::span<const int> used,
                     std::span<const std::pair<int, Eigen::Vector3d>> held)
{
    // The observations at each point, as a compressed list.
    std::vector<int> first(size_t(pointCount) + 1, 0);
    for (const int i : used) {
        ++first[size_t(observations[size_t(i)].start) + 1];
        ++first[size_t(observations[size_t(i)].end) + 1];
    }
    for (size_t p = 1; p < first.size(); ++p)
        first[p] += first[p - 1];
    std::vector<int> at(size_t(first.back()));
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (const int i : used) {
        at[size_t(fill[size_t(observations[size_t(i)].start)]++)] = i;
        at[size_t(fill[size_t(observations[size_t(i)].end)]++)] = i;
    }

    std::vector<std::optional<Eigen::Vector3d>> position(static_cast<size_t>(pointCount));
    std::vector<int> queue;
    queue.reserve(size_t(pointCount));
    for (const auto& [point, p] : held) {
        if (position[size_t(point)])
            continue;
        position[size_t(point)] = p;
        queue.push_back(point);
    }
    for (size_t next = 0; next < queue.size(); ++next) {
        const int point = queue[next];
        const Eigen::Vector3d here = *position[size_t(point)];
        for (int k = first[size_t(point)]; k < first[size_t(point) + 1]; ++k) {
            const Observation& o = observations[size_t(at[size_t(k)])];
            const bool forwards = o.start == point;
            const int other = forwards ? o.end : o.start;
            if (position[size_t(other)])
                continue;
            position[size_t(other)] =
                forwards ? Eigen::Vector3d(here + o.vector) : Eigen::Vector3d(here - o.vector);
            queue.push_back(other);
        }
    }
    return position;
}
