/*
 * Supplies the columns, cell texts, failing flags and baselines of the six check tables over one
 * shared CheckResult. setResult swaps the result inside a model reset and, for the unchecked table
 * only, indexes the conditions by baseline number so unchecked rows can show their points and
 * session. text, failing and baselinesAt then read the result row by row by table kind, and all of
 * them give nothing while no result is set. Headers and right alignment come from two lookup
 * functions keyed on the same table kind, so their column numbers must agree with text().
 */
#include "checkmodels.h"

#include "checks/checktexts.h"


#include <cstdlib>

namespace {

// Each list's order is the column numbering that text() and numericIn use: for Loops, ΔN is column
// 4, which text() hands to vectorColumn as 0.
QStringList headersOf(CheckTableModel::Table table)
{
    using T = CheckTableModel::Table;
    switch (table) {
    case T::Loops:
        return {QStringLiteral("環"), QStringLiteral("辺数"), QStringLiteral("基線"),
                QStringLiteral("点"), QStringLiteral("ΔN"), QStringLiteral("ΔE"),
                QStringLiteral("ΔU"), QStringLiteral("許容 ΔN,ΔE"), QStringLiteral("許容 ΔU"),
                QStringLiteral("判定")};
    case T::Repeats:
        return {QStringLiteral("基線"), QStringLiteral("比較基線"), QStringLiteral("向き"),
                QStringLiteral("始点"), QStringLiteral("終点"), QStringLiteral("ΔN"),
                QStringLiteral("ΔE"), QStringLiteral("ΔU"), QStringLiteral("許容 ΔN,ΔE"),
                QStringLiteral("許容 ΔU"), QStringLiteral("判定")};
    case T::Conditions:
        return {QStringLiteral("基線"), QStringLiteral("始点"), QStringLiteral("終点"),
                QStringLiteral("ｾｯｼｮﾝ"), QStringLiteral("観測時間(分)"), QStringLiteral("間隔(秒)"),
                QStringLiteral("衛星数"), QStringLiteral("最低高度角"), QStringLiteral("不適合")};
    case T::Unchecked:
        return {QStringLiteral("基線"), QStringLiteral("始点"), QStringLiteral("終点"),
                QStringLiteral("ｾｯｼｮﾝ")};
    case T::Unusable:
        return {QStringLiteral("基線"), QStringLiteral("理由")};
    case T::Closures:
        return {QStringLiteral("既知点"), QStringLiteral("辺数"), QStringLiteral("経路 (基線)"),
                QStringLiteral("ΔN"), QStringLiteral("ΔE"), QStringLiteral("ΔU"),
                QStringLiteral("許容 ΔN,ΔE"), QStringLiteral("許容 ΔU"), QStringLiteral("判定")};
    }
    // Reached only for a value outside the enumeration, since every enumerator returns above.
    return {};
}

// Numbers are right-aligned; point names stay left even when they are digits.
bool numericIn(CheckTableModel::Table table, int column)
{
    using T = CheckTableModel::Table;
    switch (table) {
    // Loops: the loop number, side count and the five metre columns 4–8; the path, points and the
    // verdict in column 9 stay left.
    case T::Loops: return column <= 1 || (column >= 4 && column <= 8);
    // Repeats: both baseline numbers and columns 5–9; the direction, the two point names and the
    // verdict in column 10 stay left.
    case T::Repeats: return column <= 1 || (column >= 5 && column <= 9);
    case T::Conditions: return column == 0 || (column >= 4 && column <= 7);
    case T::Unchecked:
    case T::Unusable: return column == 0;
    // Closures: the side count and the metre columns 3–7; the pair at 0 and the route at 2 are
    // text.
    case T::Closures: return column == 1 || (column >= 3 && column <= 7);
    }
    return false;
}

} // namespace

CheckTableModel::CheckTableModel(Table table, QObject* parent)
    : VerdictTableModel(parent), table_(table)
{
}

QStringList CheckTableModel::columnHeaders() const
{
    return headersOf(table_);
}

bool CheckTableModel::numericColumn(int column) const
{
    return numericIn(table_, column);
}

void CheckTableModel::setResult(std::shared_ptr<const CheckResult> result)
{
    // The reset brackets the swap, and the lookup is cleared and rebuilt from the new result
    // because it holds pointers into the conditions of whatever result_ holds.
    beginResetModel();
    result_ = std::move(result);
    conditionOfBaseline_.clear();
    // Only the unchecked table reads the lookup. If two conditions carry the same baseline number,
    // insert keeps the later one.
    if (result_ && table_ == Table::Unchecked) {
        for (const ConditionCheck& c : result_->conditions)
            conditionOfBaseline_.insert(c.baseline, &c);
    }
    endResetModel();
}

int CheckTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no children, and no result means no rows.
    if (parent.isValid() || !result_)
        return 0;
    switch (table_) {
    case Table::Loops: return int(result_->loops.size());
    case Table::Repeats: return int(result_->repeats.size());
    case Table::Conditions: return int(result_->conditions.size());
    case Table::Unchecked: return int(result_->unchecked.size());
    case Table::Unusable: return int(result_->unusable.size());
    case Table::Closures: return int(result_->closures.size());
    }
    return 0;
}



// Null when the baseline has no condition entry, since QHash::value returns a default-constructed
// pointer.
const ConditionCheck* CheckTableModel::conditionOf(int baseline) const
{
    return conditionOfBaseline_.value(baseline);
}

QString CheckTableModel::text(int row, int column) const
{
    // The six trailing columns shared by loops, repeats and closures: three differences, two
    // tolerances, then the verdict. Callers subtract their first vector column, so Repeats column
    // 7 becomes 2 and shows dU.
    const auto vectorColumn = [](const VectorCheck& v, int c) -> QString {
        switch (c) {
        case 0: return MetresText(v.dN);
        case 1: return MetresText(v.dE);
        case 2: return MetresText(v.dU);
        case 3: return MetresText(v.limitNE);
        case 4: return MetresText(v.limitU);
        case 5: return VerdictText(v.pass);
        }
        return {};
    };
    switch (table_) {
    case Table::Loops: {
        const LoopCheck& l = result_->loops[row];
        switch (column) {
        // Rows count from 0; the loop number shown counts from 1.
        case 0: return QString::number(row + 1);
        case 1: return QString::number(l.sideCount());
        case 2: return PathText(l);
        case 3: return LoopPointsText(l);
        default: return vectorColumn(l.closure, column - 4);
        }
    }
    case Table::Repeats: {
        const RepeatCheck& r = result_->repeats[row];
        switch (column) {
        case 0: return QString::number(r.first);
        case 1: return QString::number(r.other);
        case 2: return r.reversed ? QStringLiteral("逆") : QStringLiteral("同");
        case 3: return r.startPoint;
        case 4: return r.endPoint;
        default: return vectorColumn(r.difference, column - 5);
        }
    }
    case Table::Conditions: {
        const ConditionCheck& c = result_->conditions[row];
        switch (column) {
        case 0: return QString::number(c.baseline);
        case 1: return c.startPoint;
        case 2: return c.endPoint;
        case 3: return c.session;
        case 4: return MinutesText(c.minutes);
        case 5: return PlainNumberText(c.interval);
        case 6: return QString::number(c.satellites);
        case 7: return PlainNumberText(c.elevation);
        case 8: return ProblemsText(c);
        }
        return {};
    }
    case Table::Unchecked: {
        // The unchecked list holds only baseline numbers; the start, end and session come from the
        // condition lookup and stay blank when that baseline has no condition.
        const int b = result_->unchecked[row];
        const ConditionCheck* c = conditionOf(b);
        switch (column) {
        case 0: return QString::number(b);
        case 1: return c ? c->startPoint : QString();
        case 2: return c ? c->endPoint : QString();
        case 3: return c ? c->session : QString();
        }
        return {};
    }
    case Table::Unusable: {
        const UnusableBaseline& u = result_->unusable[row];
        return column == 0 ? QString::number(u.baseline) : u.reason;
    }
    case Table::Closures: {
        const KnownPointClosure& c = result_->closures[row];
        switch (column) {
        case 0: return QStringLiteral("%1 → %2").arg(c.from, c.to);
        case 1: return QString::number(c.sideCount());
        case 2: return ClosurePathText(c);
        default:
            // A pair no route joins has nothing to judge.
            if (!c.routed())
                return column == 8 ? QStringLiteral("－") : QString();
            return vectorColumn(c.closure, column - 3);
        }
    }
    }
    return {};
}

bool CheckTableModel::failing(int row) const
{
    if (!result_ || row < 0 || row >= rowCount())
        return false;
    switch (table_) {
    case Table::Loops: return !result_->loops[row].closure.pass;
    case Table::Repeats: return !result_->repeats[row].difference.pass;
    case Table::Conditions: return !result_->conditions[row].pass();
    // An unchecked baseline fails the checks; an unusable one is only listed.
    case Table::Unchecked: return true;
    case Table::Unusable: return false;
    // A pair with no route never fails, matching the "－" its verdict column shows.
    case Table::Closures: return result_->closures[row].routed() && !result_->closures[row].closure.pass;
    }
    return false;
}

QList<int> CheckTableModel::baselinesAt(int row) const
{
    if (!result_ || row < 0 || row >= rowCount())
        return {};
    switch (table_) {
    case Table::Loops: return result_->loops[row].baselines();
    case Table::Repeats: return {result_->repeats[row].first, result_->repeats[row].other};
    case Table::Conditions: return {result_->conditions[row].baseline};
    case Table::Unchecked: return {result_->unchecked[row]};
    case Table::Unusable: return {result_->unusable[row].baseline};
    case Table::Closures: {
        QList<int> baselines;
        // Route entries are signed; the sign is dropped so each gives a plain baseline number,
        // e.g. -12 gives 12.
        for (const int b : result_->closures[row].path)
            baselines << std::abs(b);
        return baselines;
    }
    }
    return {};
}

