#pragma once

#include <Eigen/Core>

#include <vector>

// A sparse symmetric or lower-triangular matrix of 3×3 blocks, stored by block columns:
// each column's diagonal block and the blocks below it, their rows in increasing order.
// The Cholesky factor of the normal matrix and its selected inverse share this form.
struct BlockColumns
{
    std::vector<int> start; // per block column, into rows and below; one more at the end
    std::vector<int> rows;  // block rows below the diagonal
    std::vector<Eigen::Matrix3d> diagonal;
    std::vector<Eigen::Matrix3d> below;

    int blocks() const { return int(diagonal.size()); }

    // Index into `below` of the block at (row, column), row > column; −1 outside the pattern.
    int find(int row, int column) const;
};
