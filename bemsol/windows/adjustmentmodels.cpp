/*
 * Turns an adjustment result into the text, verdicts and baselines of the four tables of the
 * adjustment window, and builds the rows of what was left out. Each AdjustmentTableModel is fixed
 * to one Table when it is built and reads only the parts of the shared result that table needs.
 * setResult swaps the result and the left-out rows inside a model reset, so attached views query
 * everything again. The LeftOut table draws only on the list given to setResult, while the other
 * three read the result, and a null result gives them no rows. Row baselines are reported as
 * baseline numbers, not indices.
 */
#include "adjustmentmodels.h"

#include "adjustment/adjustmenttexts.h"
#include "checks/checktexts.h"
#include "geodesy/geodetictext.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The headers fix each table's column order. pointText, baselineText and text switch on the same
// column numbers, so a header added or moved here must move there too.
QStringList headersOf(AdjustmentTableModel::Table table)
{
    using T = AdjustmentTableModel::Table;
    switch (table) {
    case T::Points:
        return {QStringLiteral("点番号"), QStringLiteral("点名"),     QStringLiteral("区分"),
                QStringLiteral("緯度"),   QStringLiteral("経度"),     QStringLiteral("楕円体高"),
                QStringLiteral("ｼﾞｵｲﾄﾞ高"), QStringLiteral("標高"),   QStringLiteral("X座標"),
                QStringLiteral("Y座標"),  QStringLiteral("σN"),       QStringLiteral("σE"),
                QStringLiteral("σU"),     QStringLiteral("σH"),       QStringLiteral("判定")};
    case T::Baselines:
        return {QStringLiteral("基線"), QStringLiteral("始点"),   QStringLiteral("終点"),
                QStringLiteral("vN"),   QStringLiteral("vE"),     QStringLiteral("vU"),
                QStringLiteral("斜距離の残差"), QStringLiteral("冗長度 r"), QStringLiteral("w"),
                QStringLiteral("検定"), QStringLiteral("判定")};
    case T::Hypothesis:
        return {QStringLiteral("既知点"), QStringLiteral("点名"), QStringLiteral("dN"),
                QStringLiteral("dE"),     QStringLiteral("dU"),   QStringLiteral("固定点からの距離")};
    case T::LeftOut:
        return {QStringLiteral("区分"), QStringLiteral("基線・点"), QStringLiteral("理由")};
    }
    return {};
}

// Points columns 3 to 13 run from latitude to σH. In Baselines, column 0 is the baseline's number
// and 3 to 8 run from vN to w. Hypothesis is numeric from dN on. Numbers of points, names, tests
// and verdicts are text.
bool numericIn(AdjustmentTableModel::Table table, int column)
{
    using T = AdjustmentTableModel::Table;
    switch (table) {
    case T::Points: return column >= 3 && column <= 13;
    case T::Baselines: return column == 0 || (column >= 3 && column <= 8);
    case T::Hypothesis: return column >= 2;
    case T::LeftOut: return false;
    }
    return false;
}

QString metresText(double metres)
{
    // Three decimals of a metre value, so millimetres: 12.34567 gives "12.346".
    return QString::number(metres, 'f', 3);
}

QString optionalMetresText(const std::optional<double>& metres)
{
    // No value gives an empty cell rather than a zero.
    return metres ? metresText(*metres) : QString();
}

// The usable baselines of `network` that end at each point named in `points`.
QHash<QString, QList<int>> baselinesEndingAt(const CheckNetwork& network, const QStringList& points)
{
    // Keyed by point number. A point that no baseline reaches gets no entry, and value() on it
    // then gives an empty list.
    QHash<QString, QList<int>> found;
    // With no points asked for, the pass over every baseline is skipped.
    if (points.isEmpty())
        return found;
    const QSet<QString> wanted(points.begin(), points.end());
    // network.points is indexed by each baseline's start and end. Each end that is wanted adds the
    // baseline's number to that point's list.
    for (const NetworkBaseline& b : network.baselines)
        for (const int end : {b.start, b.end})
            if (const QString& point = network.points[end]; wanted.contains(point))
                found[point] << b.baseline;
    return found;
}

} // namespace

// The rows come in a fixed order: unusable baselines as the result lists them, switched-off ones
// by rising number, then undetermined points, then unused known points. Only the undetermined
// points are marked failing.
QList<LeftOutRow> LeftOutRows(const AdjustmentResult& result, const CheckNetwork& network, const QSet<int>& off)
{
    QList<LeftOutRow> rows;
    for (const UnusableBaseline& u : result.unusable)
        rows << LeftOutRow{QStringLiteral("使用できない基線"), QString::number(u.baseline), u.reason, {u.baseline}};
    // The set has no order, so it is sorted: off = {12, 3} gives the row for 3 and then the row
    // for 12.
    QList<int> switchedOff(off.begin(), off.end());
    std::sort(switchedOff.begin(), switchedOff.end());
    for (const int b : switchedOff)
        rows << LeftOutRow{QStringLiteral("出力しない基線 (×)"), QString::number(b),
                           QStringLiteral("グリッドで出力スイッチを × にしています"), {b}};
    // Both kinds of named point share one pass over the network's baselines.
    QStringList named = result.undetermined;
    for (const UnusedKnownPoint& k : result.knownUnused)
        named << k.number;
    const QHash<QString, QList<int>> ending = baselinesEndingAt(network, named);
    for (const QString& point : result.undetermined)
        rows << LeftOutRow{QStringLiteral("位置の決まらない点"), point,
                           QStringLiteral("固定する既知点に基線で結ばれていません"), ending.value(point), true};
    for (const UnusedKnownPoint& k : result.knownUnused)
        rows << LeftOutRow{QStringLiteral("使用しない既知点"), k.number, k.reason, ending.value(k.number)};
    return rows;
}

AdjustmentTableModel::AdjustmentTableModel(Table table, QObject* parent)
    : VerdictTableModel(parent), table_(table)
{
}

QStringList AdjustmentTableModel::columnHeaders() const
{
    return headersOf(table_);
}

bool AdjustmentTableModel::numericColumn(int column) const
{
    return numericIn(table_, column);
}

// The result is shared with the window and the other models. The reset makes attached views drop
// every cached row and header at once.
void AdjustmentTableModel::setResult(std::shared_ptr<const AdjustmentResult> result, QList<LeftOutRow> leftOut)
{
    beginResetModel();
    result_ = std::move(result);
    leftOut_ = std::move(leftOut);
    endResetModel();
}

int AdjustmentTableModel::rowCount(const QModelIndex& parent) const
{
    // This is a flat table, so only the invisible root has rows.
    if (parent.isValid())
        return 0;
    // The left-out rows stand apart from the result, so this table counts them even when the
    // result is null.
    if (table_ == Table::LeftOut)
        return int(leftOut_.size());
    if (!result_)
        return 0;
    switch (table_) {
    case Table::Points: return int(result_->points.size());
    case Table::Baselines: return int(result_->baselines.size());
    // Without a hypothesis network the table is empty, which lets text and baselinesAt read
    // hypothesis without a check.
    case Table::Hypothesis: return result_->hypothesis ? int(result_->hypothesis->differences.size()) : 0;
    case Table::LeftOut: break;
    }
    return 0;
}



QString AdjustmentTableModel::pointText(const AdjustedPoint& p, int column) const
{
    // A point held fixed has nothing to judge: its σ are nought by definition.
    const auto sigma = [&p](const std::optional<double>& s) {
        // A fixed point shows a dash in every σ column, whatever value the result holds.
        return p.fixed ? QStringLiteral("－") : RoundedMetresText(s);
    };
    switch (column) {
    case 0: return p.number;
    case 1: return p.name;
    // The class is decided in this order: fixed, then averaged known point, then a number found
    // among knownUnused, and otherwise a new point.
    case 2:
        if (p.fixed)
            return QStringLiteral("既知点 (固定)");
        if (p.known)
            return QStringLiteral("既知点 (平均)");
        // A known point that could not be one (no ellipsoidal height, say) is adjusted as
        // a new point; the left-out tab says why.
        return std::any_of(result_->knownUnused.begin(), result_->knownUnused.end(),
                           [&p](const UnusedKnownPoint& k) { return k.number == p.number; })
                   ? QStringLiteral("既知点 (使用しない)")
                   : QStringLiteral("新点");
    case 3: return AngleTextFromDegrees(p.reference.latitude, AngleKind::Latitude);
    case 4: return AngleTextFromDegrees(p.reference.longitude, AngleKind::Longitude);
    case 5: return metresText(p.reference.height);
    case 6: return optionalMetresText(p.geoidHeight);
    case 7: return optionalMetresText(p.elevation);
    case 8: return metresText(p.x);
    case 9: return metresText(p.y);
    case 10: return sigma(p.sigmaN);
    case 11: return sigma(p.sigmaE);
    case 12: return sigma(p.sigmaU);
    case 13: return sigma(p.sigmaH);
    // A fixed point has no verdict, and failing() likewise never marks it.
    case 14: return p.fixed ? QStringLiteral("－") : VerdictText(p.pass);
    }
    return {};
}

QString AdjustmentTableModel::baselineText(const AdjustedBaseline& b, int column) const
{
    switch (column) {
    case 0: return QString::number(b.baseline);
    // from and to index result_->points, so the start and end are shown by point number.
    case 1: return result_->points[b.from].number;
    case 2: return result_->points[b.to].number;
    case 3: return RoundedMetresText(b.residualNeu.x());
    case 4: return RoundedMetresText(b.residualNeu.y());
    case 5: return RoundedMetresText(b.residualNeu.z());
    case 6: return RoundedMetresText(b.slopeResidual);
    case 7: return StatisticText(b.redundancy);
    // w and its axis are joined by a space. With no w the cell stays empty.
    case 8: return b.w ? QStringLiteral("%1 %2").arg(StatisticText(b.w), NeuAxisText(b.wAxis)) : QString();
    case 9:
        // The suspect mark is checked before w, so the suspect baseline always reads as suspect
        // here. Otherwise a baseline without w is marked as untestable, and a tested one is left
        // blank.
        if (result_->suspect == b.baseline)
            return QStringLiteral("疑わしい基線 (w > %1)").arg(suspectCriticalValue);
        return b.w ? QString() : QStringLiteral("検定できない");
    case 10: return VerdictText(b.pass);
    }
    return {};
}

QString AdjustmentTableModel::text(int row, int column) const
{
    switch (table_) {
    case Table::Points: return pointText(result_->points[row], column);
    case Table::Baselines: return baselineText(result_->baselines[row], column);
    case Table::Hypothesis: {
        const HypothesisDifference& d = result_->hypothesis->differences[row];
        switch (column) {
        case 0: return d.number;
        // QList::value gives a default point for an index out of range, so the name cell is then
        // empty.
        case 1: return result_->points.value(d.point).name;
        case 2: return RoundedMetresText(d.dN);
        case 3: return RoundedMetresText(d.dE);
        case 4: return RoundedMetresText(d.dU);
        case 5: return metresText(d.distance);
        }
        return {};
    }
    case Table::LeftOut: {
        const LeftOutRow& r = leftOut_[row];
        switch (column) {
        case 0: return r.kind;
        case 1: return r.subject;
        case 2: return r.reason;
        }
        return {};
    }
    }
    return {};
}

bool AdjustmentTableModel::failing(int row) const
{
    // rowCount also covers a null result, giving no rows for the three result tables, so the
    // indexing below is reached only when there is data.
    if (row < 0 || row >= rowCount())
        return false;
    switch (table_) {
    case Table::Points: return !result_->points[row].fixed && !result_->points[row].pass;
    case Table::Baselines: return !result_->baselines[row].pass;
    // The differences are shown for judging by eye; nothing is set against them.
    case Table::Hypothesis: return false;
    case Table::LeftOut: return leftOut_[row].fails;
    }
    return false;
}

bool AdjustmentTableModel::suspect(int row) const
{
    // result_->suspect is compared with the baseline's number. With no suspect the comparison is
    // false for every row.
    return table_ == Table::Baselines && row >= 0 && row < rowCount() &&
           result_->suspect == result_->baselines[row].baseline;
}

QList<int> AdjustmentTableModel::baselinesOfPoint(int point) const
{
    QList<int> numbers;
    // The result's baselinesAt gives indices into baselines. They are turned into baseline
    // numbers, the form every row of these tables reports.
    for (const int i : result_->baselinesAt(point))
        numbers << result_->baselines[i].baseline;
    return numbers;
}

QList<int> AdjustmentTableModel::baselinesAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    switch (table_) {
    case Table::Points: return baselinesOfPoint(row);
    case Table::Baselines: return {result_->baselines[row].baseline};
    // A difference row names its point by index, so it reports the baselines of that point.
    case Table::Hypothesis: return baselinesOfPoint(result_->hypothesis->differences[row].point);
    case Table::LeftOut: return leftOut_[row].baselines;
    }
    return {};
}

