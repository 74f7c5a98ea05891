#include "networkparts.h"

#include <numeric>
#include <utility>

namespace {

class DisjointSets
{
public:
    explicit DisjointSets(int count) : parent_(size_t(count))
    {
        std::iota(parent_.begin(), parent_.end(), 0);
    }

    int root(int p)
    {
        while (parent_[size_t(p)] != p) {
            parent_[size_t(p)] = parent_[size_t(parent_[size_t(p)])]; // halve the path
            p = parent_[size_t(p)];
        }
        return p;
    }

    // The smaller number becomes the root, so a part is named by its first point.
    void join(int a, int b)
    {
        a = root(a);
        b = root(b);
        if (a == b)
            return;
        if (b < a)
            std::swap(a, b);
        parent_[size_t(b)] = a;
    }

private:
    std::vector<int> parent_;
};

} // namespace

std::vector<int> ConnectedParts(int pointCount, std::span<const Observation> observations)
{
    DisjointSets sets(pointCount);
    std::vector<char> reached(size_t(pointCount), 0);
    for (const Observation& o : observations) {
        sets.join(o.start, o.end);
        reached[size_t(o.start)] = reached[size_t(o.end)] = 1;
    }
    std::vector<int> part(size_t(pointCount), -1);
    for (int p = 0; p < pointCount; ++p)
        if (reached[size_t(p)])
            part[size_t(p)] = sets.root(p);
    return part;
}
