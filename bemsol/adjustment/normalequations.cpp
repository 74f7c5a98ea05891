#include "normalequations.h"

#include <algorithm>

namespace {

// The upper block pattern in elimination order: for each block column the block rows
// above the diagonal, in increasing order.
struct UpperPattern
{
    std::vector<int> start;
    std::vector<int> rows;
};

UpperPattern upperPattern(const PointGraph& graph, std::span<const int> rank)
{
    const int n = graph.points();
    UpperPattern upper;
    upper.start.assign(n + 1, 0);
    for (int p = 0; p < n; ++p)
        for (int k = graph.start[p]; k < graph.start[p + 1]; ++k)
            if (rank[graph.neighbours[k]] < rank[p])
                ++upper.start[rank[p] + 1];
    for (int j = 0; j < n; ++j)
        upper.start[j + 1] += upper.start[j];
    upper.rows.resize(upper.start[n]);
    for (int p = 0; p < n; ++p) {
        int at = upper.start[rank[p]];
        for (int k = graph.start[p]; k < graph.start[p + 1]; ++k)
            if (rank[graph.neighbours[k]] < rank[p])
                upper.rows[at++] = rank[graph.neighbours[k]];
        std::sort(upper.rows.begin() + upper.start[rank[p]], upper.rows.begin() + at);
    }
    return upper;
}

} // namespace

NormalEquations AssembleNormals(const PointGraph& graph, std::span<const int> rank,
                                std::span<const BaselineEquation> equations)
{
    const UpperPattern upper = upperPattern(graph, rank);
    const int points = graph.points();
    NormalEquations normals;
    // Column 3j+c holds three rows for each block above, then the diagonal block's rows
    // 3j..3j+c.
    normals.columnStart.resize(3 * points + 1);
    int next = 0;
    for (int j = 0; j < points; ++j) {
        const int above = upper.start[j + 1] - upper.start[j];
        for (int c = 0; c < 3; ++c) {
            normals.columnStart[3 * j + c] = next;
            next += 3 * above + c + 1;
        }
    }
    normals.columnStart[3 * points] = next;
    normals.rowIndex.resize(next);
    normals.values.assign(next, 0.0);
    normals.rightHand.assign(3 * points, 0.0);
    for (int j = 0; j < points; ++j) {
        for (int c = 0; c < 3; ++c) {
            int at = normals.columnStart[3 * j + c];
            for (int k = upper.start[j]; k < upper.start[j + 1]; ++k)
                for (int r = 0; r < 3; ++r)
                    normals.rowIndex[at++] = 3 * upper.rows[k] + r;
            for (int r = 0; r <= c; ++r)
                normals.rowIndex[at++] = 3 * j + r;
        }
    }

    double* values = normals.values.data();
    const auto addDiagonal = [&](int j, const Eigen::Matrix3d& p) {
        const int above = 3 * (upper.start[j + 1] - upper.start[j]);
        for (int c = 0; c < 3; ++c) {
            double* column = values + normals.columnStart[3 * j + c] + above;
            for (int r = 0; r <= c; ++r)
                column[r] += p(r, c);
        }
    };
    for (const BaselineEquation& e : equations) {
        const int from = e.from >= 0 ? rank[e.from] : -1;
        const int to = e.to >= 0 ? rank[e.to] : -1;
        if (from == to)
            continue; // both ends fixed, or the same point: x drops out of the equation
        const Eigen::Vector3d pl = e.weight * e.observed;
        if (to >= 0) {
            addDiagonal(to, e.weight);
            for (int r = 0; r < 3; ++r)
                normals.rightHand[3 * to + r] += pl(r);
        }
        if (from >= 0) {
            addDiagonal(from, e.weight);
            for (int r = 0; r < 3; ++r)
                normals.rightHand[3 * from + r] -= pl(r);
        }
        if (from >= 0 && to >= 0) {
            // x_to and x_from meet with −P; the block sits in the column eliminated last.
            const int row = std::min(from, to);
            const int column = std::max(from, to);
            const auto first = upper.rows.begin() + upper.start[column];
            const int slot = int(std::lower_bound(first, upper.rows.begin() + upper.start[column + 1], row) - first);
            for (int c = 0; c < 3; ++c) {
                double* block = values + normals.columnStart[3 * column + c] + 3 * slot;
                for (int r = 0; r < 3; ++r)
                    block[r] -= e.weight(r, c);
            }
        }
    }
    return normals;
}
