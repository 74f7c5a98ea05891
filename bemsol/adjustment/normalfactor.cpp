#include "normalfactor.h"

#include <cholmod.h>

#include <algorithm>
#include <chrono>

namespace {

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One CHOLMOD workspace and factor, released however the work ends.
class Cholmod
{
public:
    Cholmod()
    {
        cholmod_start(&common);
        common.print = 0; // failures come back as values, not as text on stderr
        // N arrives already in a fill-reducing order of its points; a postorder could only
        // separate the coordinates of a point, which the block reading relies on.
        common.nmethods = 1;
        common.method[0].ordering = CHOLMOD_NATURAL;
        common.postorder = false;
        // The blocks of N are small and the fill is low: the supernodal method spends more
        // on its dense kernels than it saves.
        common.supernodal = CHOLMOD_SIMPLICIAL;
        common.final_ll = true;
    }
    ~Cholmod()
    {
        if (factor)
            cholmod_free_factor(&factor, &common);
        cholmod_finish(&common);
    }
    Cholmod(const Cholmod&) = delete;
    Cholmod& operator=(const Cholmod&) = delete;

    cholmod_common common;
    cholmod_factor* factor = nullptr;
};

Outcome libraryFailure(const cholmod_common& common)
{
    if (common.status == CHOLMOD_OUT_OF_MEMORY || common.status == CHOLMOD_TOO_LARGE)
        return Outcome::failure(QStringLiteral("網平均の正規方程式が大きすぎて、計算に必要なメモリを確保できません。"));
    return Outcome::failure(QStringLiteral("内部エラー: 正規方程式を分解できません (CHOLMOD %1)").arg(common.status));
}

Outcome unexpectedLayout()
{
    return Outcome::failure(QStringLiteral("内部エラー: 正規方程式の分解が想定と異なる形で返されました"));
}

// The first column, up to `limit`, whose pivot L_kk² is not clearly above rounding
// error of N_kk.
int firstWeakPivot(const NormalEquations& normals, const cholmod_factor& factor, int limit)
{
    const auto* lp = static_cast<const int*>(factor.p);
    const auto* lx = static_cast<const double*>(factor.x);
    for (int k = 0; k < limit; ++k) {
        const double pivot = lx[lp[k]];
        const double diagonal = normals.values[normals.columnStart[k + 1] - 1];
        if (!(pivot * pivot > relativePivotLimit * diagonal))
            return k;
    }
    return limit;
}

// L as 3×3 blocks. Column 3j+c of the factor holds rows 3j+c..3j+2, then the same three
// rows of every block below for all three columns; anything else is refused.
bool readBlocks(const cholmod_factor& factor, BlockColumns& blocks)
{
    const auto* lp = static_cast<const int*>(factor.p);
    const auto* li = static_cast<const int*>(factor.i);
    const auto* lnz = static_cast<const int*>(factor.nz);
    const auto* lx = static_cast<const double*>(factor.x);
    const int points = int(factor.n) / 3;
    blocks.start.assign(points + 1, 0);
    blocks.diagonal.resize(points);
    blocks.rows.clear();
    blocks.below.clear();
    const size_t belowCount = (size_t(lp[factor.n]) - 6 * size_t(points)) / 9;
    blocks.rows.reserve(belowCount);
    blocks.below.reserve(belowCount);
    for (int j = 0; j < points; ++j) {
        const int below = (lnz[3 * j] - 3) / 3;
        if (lnz[3 * j] != 3 + 3 * below)
            return false;
        blocks.start[j] = int(blocks.rows.size());
        Eigen::Matrix3d& d = blocks.diagonal[j];
        d.setZero();
        for (int c = 0; c < 3; ++c) {
            const int at = lp[3 * j + c];
            if (lnz[3 * j + c] != 3 - c + 3 * below)
                return false;
            for (int r = c; r < 3; ++r) {
                if (li[at + r - c] != 3 * j + r)
                    return false;
                d(r, c) = lx[at + r - c];
            }
        }
        int previous = j;
        for (int k = 0; k < below; ++k) {
            const int row = li[lp[3 * j] + 3 + 3 * k] / 3;
            if (row <= previous)
                return false;
            previous = row;
            Eigen::Matrix3d b;
            for (int c = 0; c < 3; ++c) {
                const int at = lp[3 * j + c] + 3 - c + 3 * k;
                for (int r = 0; r < 3; ++r) {
                    if (li[at + r] != 3 * row + r)
                        return false;
                    b(r, c) = lx[at + r];
                }
            }
            blocks.rows.push_back(row);
            blocks.below.push_back(b);
        }
    }
    blocks.start[points] = int(blocks.rows.size());
    return true;
}

} // namespace

Result<FactoredNormals> FactoriseAndSolve(const NormalEquations& normals,
                                          const std::function<QString(int block)>& notFixed)
{
    const int n = normals.size();
    FactoredNormals result;
    // The matrix and right-hand side are only read; CHOLMOD's structs want them writable.
    cholmod_sparse a{};
    a.nrow = a.ncol = size_t(n);
    a.nzmax = normals.values.size();
    a.p = const_cast<int*>(normals.columnStart.data());
    a.i = const_cast<int*>(normals.rowIndex.data());
    a.x = const_cast<double*>(normals.values.data());
    a.stype = 1; // the upper triangle
    a.itype = CHOLMOD_INT;
    a.xtype = CHOLMOD_REAL;
    a.dtype = CHOLMOD_DOUBLE;
    a.sorted = true;
    a.packed = true;

    Cholmod cholmod;
    auto clock = std::chrono::steady_clock::now();
    cholmod.factor = cholmod_analyze(&a, &cholmod.common);
    if (!cholmod.factor)
        return libraryFailure(cholmod.common);
    result.symbolicMs = msSince(clock);

    clock = std::chrono::steady_clock::now();
    cholmod_factorize(&a, cholmod.factor, &cholmod.common);
    const cholmod_factor& l = *cholmod.factor;
    if (cholmod.common.status < CHOLMOD_OK)
        return libraryFailure(cholmod.common);
    if (l.is_super || !l.is_ll || l.xtype != CHOLMOD_REAL || l.ordering != CHOLMOD_NATURAL)
        return unexpectedLayout();
    // CHOLMOD stops at a pivot that is not positive (minor < n); a positive one may still
    // be rounding error.
    const int failed = firstWeakPivot(normals, l, int(std::min<size_t>(l.minor, size_t(n))));
    if (failed < n)
        return Outcome::failure(notFixed(failed / 3));
    result.numericMs = msSince(clock);

    clock = std::chrono::steady_clock::now();
    cholmod_dense b{};
    b.nrow = b.nzmax = b.d = size_t(n);
    b.ncol = 1;
    b.x = const_cast<double*>(normals.rightHand.data());
    b.xtype = CHOLMOD_REAL;
    b.dtype = CHOLMOD_DOUBLE;
    cholmod_dense* x = cholmod_solve(CHOLMOD_A, cholmod.factor, &b, &cholmod.common);
    if (!x)
        return libraryFailure(cholmod.common);
    const auto* xx = static_cast<const double*>(x->x);
    result.solution.assign(xx, xx + n);
    cholmod_free_dense(&x, &cholmod.common);
    result.solveMs = msSince(clock);

    clock = std::chrono::steady_clock::now();
    if (!readBlocks(l, result.factor))
        return unexpectedLayout();
    result.blockReadMs = msSince(clock);
    return result;
}
