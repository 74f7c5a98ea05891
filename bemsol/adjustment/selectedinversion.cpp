#include "selectedinversion.h"

#include <Eigen/Dense>

namespace {

// The inverse of a lower-triangular 3×3 block with a positive diagonal, written out: the
// general triangular solver costs many times more at this size.
Eigen::Matrix3d lowerInverse(const Eigen::Matrix3d& l)
{
    Eigen::Matrix3d m = Eigen::Matrix3d::Zero();
    m(0, 0) = 1.0 / l(0, 0);
    m(1, 1) = 1.0 / l(1, 1);
    m(2, 2) = 1.0 / l(2, 2);
    m(1, 0) = -l(1, 0) * m(0, 0) * m(1, 1);
    m(2, 1) = -l(2, 1) * m(1, 1) * m(2, 2);
    m(2, 0) = -(l(2, 0) * m(0, 0) + l(2, 1) * m(1, 0)) * m(2, 2);
    return m;
}

} // namespace

// The Takahashi recurrences, a block column of three coordinates at a time, from the last
// column back. With K the column's block and R its rows below, W = L_RK·L_KK⁻¹:
//   Z_RK = −Z_RR·W,   Z_KK = L_KK⁻ᵀ·L_KK⁻¹ − Z_RKᵀ·W.
// Z_RR lies in columns eliminated later, already done, and inside the pattern: the rows of
// a column of L form a clique of the filled graph.
bool InvertOnPattern(BlockColumns& factor)
{
    std::vector<Eigen::Matrix3d> w;
    std::vector<Eigen::Matrix3d> z;
    for (int j = factor.blocks() - 1; j >= 0; --j) {
        const int first = factor.start[j];
        const int count = factor.start[j + 1] - first;
        const Eigen::Matrix3d inverse = lowerInverse(factor.diagonal[j]);
        w.resize(count);
        z.assign(count, Eigen::Matrix3d::Zero());
        for (int k = 0; k < count; ++k)
            w[k].noalias() = factor.below[first + k] * inverse;
        for (int l = 0; l < count; ++l) {
            const int column = factor.rows[first + l];
            z[l].noalias() -= factor.diagonal[column] * w[l];
            // The rows of this column below it that are also rows of column j: both lists
            // are sorted, and the second is a subset of the first.
            int at = factor.start[column];
            const int end = factor.start[column + 1];
            for (int k = l + 1; k < count; ++k) {
                const int row = factor.rows[first + k];
                while (at < end && factor.rows[at] < row)
                    ++at;
                if (at == end || factor.rows[at] != row)
                    return false;
                const Eigen::Matrix3d& zkl = factor.below[at];
                z[k].noalias() -= zkl * w[l];
                z[l].noalias() -= zkl.transpose() * w[k];
            }
        }
        Eigen::Matrix3d zkk = inverse.transpose() * inverse;
        for (int k = 0; k < count; ++k) {
            zkk.noalias() -= z[k].transpose() * w[k];
            factor.below[first + k] = z[k];
        }
        factor.diagonal[j] = 0.5 * (zkk + zkk.transpose());
    }
    return true;
}
