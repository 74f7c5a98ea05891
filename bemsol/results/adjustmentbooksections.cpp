/*
 * Draws the numbered sections of the adjustment book on a DocumentSheet, one method per section,
 * in the order fixed by draw(). The constructor gathers pointers to the points that are not fixed
 * into adjusted_. The approximate, toReference, deviations and summary sections read that list.
 * Those pointers point into r_.points, so the result must outlive this object unchanged. Each
 * table row lambda that draws several lines moves s_.y down and then back to the row's first line.
 * The second argument to s_.table always matches the number of lines that lambda draws.
 */
#include "adjustmentbooksections.h"

#include "documentsheet.h"
#include "resulttexts.h"

#include "adjustment/adjustmenttexts.h"
#include "checks/checktexts.h"

#include <QStringList>

#include <cmath>

namespace {

// Labels are drawn left-aligned and numbers right-aligned, both centred vertically.
constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
constexpr double rowH = DocumentSheet::rowH;

// The value columns of the point and baseline tables: three of them, right-aligned.
constexpr double valueFrom[3] = {0.40, 0.60, 0.80};
// Each value column ends 0.01 of the width before the next one begins. The last one ends at 0.99.
// All of these are fractions passed to s_.at and s_.span.
constexpr double valueTo[3] = {0.59, 0.79, 0.99};

QString metres(double value)
{
    return LengthText(value, 4);
}

} // namespace

// Keeps references to the result and the sheet; neither is owned.
AdjustmentBookSections::AdjustmentBookSections(const AdjustmentResult& result, DocumentSheet& sheet)
    : r_(result), s_(sheet)
{
    // Keeps the order of r_.points, so every table of new points lists them in the same order.
    for (const AdjustedPoint& p : r_.points)
        if (!p.fixed)
            adjusted_.append(&p);
}

// This order sets the section numbers. hypothesis and leftOut may draw nothing, and they are last.
void AdjustmentBookSections::draw()
{
    knownPoints();
    approximate();
    vectors();
    residuals();
    adjusted();
    toReference();
    deviations();
    summary();
    hypothesis();
    leftOut();
}

// The pre-increment makes the first heading "1.". hypothesis and leftOut call this only after
// their early returns, so a skipped section leaves no gap in the numbering.
QString AdjustmentBookSections::numbered(const QString& title)
{
    return QStringLiteral("%1. %2").arg(++section_).arg(title);
}

// Number, name and label occupy 0–0.15, 0.15–0.31 and 0.31–0.40 of the width. They end where the
// first value column begins.
void AdjustmentBookSections::pointColumns(const QString& number, const QString& name,
                                          const QString& label)
{
    const QFont f = DocumentSheet::tableFont();
    s_.text(0, s_.span(0, 0.15), number, left, f);
    s_.text(s_.at(0.15), s_.span(0.15, 0.31), name, left, f);
    s_.text(s_.at(0.31), s_.span(0.31, 0.40), label, left, f);
}

void AdjustmentBookSections::threeValues(const QString& a, const QString& b, const QString& c,
                                         bool boldB)
{
    const QFont f = DocumentSheet::tableFont();
    const QString texts[3] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        s_.text(s_.at(valueFrom[i]), s_.span(valueFrom[i], valueTo[i]), texts[i], right,
                boldB && i == 1 ? DocumentSheet::strong(f) : f);
}

void AdjustmentBookSections::placeValues(const GeodeticCoordinates& at)
{
    threeValues(LatitudeText(at.latitude), LongitudeText(at.longitude), metres(at.height));
}

// Draws three lines: the starting epoch, the correction, and the other epoch. Known points go 元期 →
// 今期 (fromReference true), new points 今期 → 元期. In both directions the same correction values of
// the point are printed.
template <class Point>
void AdjustmentBookSections::epochRows(const QString& number, const QString& name, const Point& p,
                                       bool fromReference)
{
    const QString reference = QStringLiteral("元期");
    const QString current = QStringLiteral("今期");
    pointColumns(number, name, fromReference ? reference : current);
    placeValues(fromReference ? p.reference : p.current);
    s_.y += rowH;
    pointColumns(QString(), QString(), QStringLiteral("補正量"));
    threeValues(SecondsText(p.correctionLatitudeSeconds()) + QStringLiteral("″"),
                SecondsText(p.correctionLongitudeSeconds()) + QStringLiteral("″"),
                metres(p.correctionHeight()));
    s_.y += rowH;
    pointColumns(QString(), QString(), fromReference ? current : reference);
    placeValues(fromReference ? p.current : p.reference);
    // Returns y to the first line, so the table moves over all three lines.
    s_.y -= 2 * rowH;
}

// The number is right-aligned in 0–0.05, and the start and end points fill 0.07–0.31. This leaves
// the 0.31–0.40 label column free, as in pointColumns.
void AdjustmentBookSections::baselineColumns(const QString& number, const QString& from,
                                             const QString& to)
{
    const QFont f = DocumentSheet::tableFont();
    s_.text(0, s_.span(0, 0.05), number, right, f);
    s_.text(s_.at(0.07), s_.span(0.07, 0.19), from, left, f);
    s_.text(s_.at(0.19), s_.span(0.19, 0.31), to, left, f);
}

void AdjustmentBookSections::knownPoints()
{
    s_.heading(numbered(QStringLiteral("既知点 (元期と今期)")));
    s_.note(r_.semiDynamicFile.isEmpty()
                ? QStringLiteral("セミ・ダイナミック補正なし: 今期の座標は元期の座標と同じです。")
                : QStringLiteral("セミ・ダイナミック補正 (元期 → 今期): %1  %2")
                      .arg(r_.semiDynamicFile, r_.semiDynamicTitle)
                      .trimmed());
    // Without known points, only the note is drawn and no table is made.
    if (r_.knownPoints.isEmpty()) {
        s_.note(QStringLiteral("既知点がありません。"));
        return;
    }
    s_.table(
        int(r_.knownPoints.size()), 3,
        [&] {
            pointColumns(QStringLiteral("点番号"), QStringLiteral("点名"), QString());
            threeValues(QStringLiteral("緯度"), QStringLiteral("経度"), QStringLiteral("楕円体高 (m)"));
        },
        [&](int i) {
            const KnownPointPosition& k = r_.knownPoints[i];
            // An unusable known point gets a single line: 元期 and its reason, spanning the value
            // columns to the right edge. The rest of its three-line slot stays blank.
            if (!k.usable()) {
                pointColumns(k.number(), k.given.name, QStringLiteral("元期"));
                s_.text(s_.at(valueFrom[0]), s_.span(valueFrom[0], 1.0), k.reason, left,
                        DocumentSheet::tableFont());
                return;
            }
            epochRows(k.number(), k.given.name, k, true);
        });
}

void AdjustmentBookSections::approximate()
{
    s_.heading(numbered(QStringLiteral("新点の概算座標 (今期)")));
    // Empty when every point is fixed or there are no points.
    if (adjusted_.isEmpty()) {
        s_.note(QStringLiteral("平均する点がありません。"));
        return;
    }
    s_.table(
        int(adjusted_.size()), 1,
        [&] {
            pointColumns(QStringLiteral("点番号"), QStringLiteral("点名"), QString());
            threeValues(QStringLiteral("X (m)"), QStringLiteral("Y (m)"), QStringLiteral("Z (m)"));
        },
        [&](int i) {
            const AdjustedPoint& p = *adjusted_[i];
            pointColumns(p.number, p.name, PointKindText(p));
            threeValues(metres(p.approximate.x()), metres(p.approximate.y()), metres(p.approximate.z()));
        });
}

void AdjustmentBookSections::vectors()
{
    s_.heading(numbered(QStringLiteral("基線ベクトルと分散・共分散")));
    if (r_.baselines.isEmpty()) {
        s_.note(QStringLiteral("平均に使用した基線がありません。"));
        return;
    }
    const QFont f = DocumentSheet::tableFont();
    // Writes the row kind into the 0.31–0.40 label column.
    const auto label = [&](const QString& text) {
        s_.text(s_.at(0.31), s_.span(0.31, 0.40), text, left, f);
    };
    s_.table(
        int(r_.baselines.size()), 3,
        [&] {
            baselineColumns(QStringLiteral("基線"), QStringLiteral("始点"), QStringLiteral("終点"));
            threeValues(QStringLiteral("ΔX / σ²X / σXY"), QStringLiteral("ΔY / σ²Y / σXZ"),
                        QStringLiteral("ΔZ / σ²Z / σYZ"));
        },
        [&](int i) {
            const AdjustedBaseline& b = r_.baselines[i];
            // The diagonal of c fills the variance line. The entries (0,1), (0,2) and (1,2) fill
            // the covariance line, matching σXY, σXZ and σYZ in the header.
            const Eigen::Matrix3d& c = b.covariance;
            // b.from and b.to are used as indices into r_.points.
            baselineColumns(QString::number(b.baseline), r_.points[b.from].number, r_.points[b.to].number);
            label(QStringLiteral("ﾍﾞｸﾄﾙ (m)"));
            threeValues(metres(b.observed.x()), metres(b.observed.y()), metres(b.observed.z()));
            s_.y += rowH;
            label(QStringLiteral("分散 (m²)"));
            threeValues(CovarianceText(c(0, 0)), CovarianceText(c(1, 1)), CovarianceText(c(2, 2)));
            s_.y += rowH;
            label(QStringLiteral("共分散"));
            threeValues(CovarianceText(c(0, 1)), CovarianceText(c(0, 2)), CovarianceText(c(1, 2)));
            s_.y -= 2 * rowH;
        });
}

void AdjustmentBookSections::residuals()
{
    s_.heading(numbered(QStringLiteral("残差 (単位 m)")));
    // The note is drawn even when there are no baselines, so the limit and the critical value
    // always appear.
    s_.note(QStringLiteral("斜距離の残差の許容範囲 %1m,  w は標準化残差 (%2 を超える最大のものが疑わしい基線)")
                .arg(MetresText(r_.settings.slopeResidualLimit))
                .arg(suspectCriticalValue));
    if (r_.baselines.isEmpty())
        return;
    const QFont f = DocumentSheet::tableFont();
    // Eight boundaries make seven cells. Cell c spans cols[c] to cols[c + 1], less 1 as a gap; for
    // example, 判定 takes 0.935–1.0.
    const double cols[] = {0.40, 0.50, 0.60, 0.70, 0.80, 0.87, 0.935, 1.0};
    const auto cell = [&](int c, const QString& text, const QFont& font) {
        s_.text(s_.at(cols[c]), s_.span(cols[c], cols[c + 1]) - 1, text, right, font);
    };
    s_.table(
        int(r_.baselines.size()), 2,
        [&] {
            baselineColumns(QStringLiteral("基線"), QStringLiteral("始点"), QStringLiteral("終点"));
            const QStringList titles{QStringLiteral("vX / vN"), QStringLiteral("vY / vE"),
                                     QStringLiteral("vZ / vU"), QStringLiteral("斜距離"),
                                     QStringLiteral("r"), QStringLiteral("w"), QStringLiteral("判定")};
            for (int c = 0; c < titles.size(); ++c)
                cell(c, titles[c], f);
        },
        [&](int i) {
            const AdjustedBaseline& b = r_.baselines[i];
            // Only the baseline whose number equals r_.suspect gets the asterisk and a bold w.
            const bool suspect = r_.suspect == b.baseline;
            baselineColumns(QString::number(b.baseline), r_.points[b.from].number, r_.points[b.to].number);
            s_.text(s_.at(0.31), s_.span(0.31, 0.40), QStringLiteral("XYZ"), left, f);
            for (int k = 0; k < 3; ++k)
                cell(k, RoundedMetresText(b.residual[k]), f);
            // The slope residual and the verdict are bold when the baseline fails.
            cell(3, RoundedMetresText(b.slopeResidual), b.pass ? f : DocumentSheet::strong(f));
            cell(4, StatisticText(b.redundancy), f);
            // When b.w tests false a dash is printed; otherwise the statistic is followed by its
            // axis text.
            QString w = b.w ? StatisticText(b.w) + NeuAxisText(b.wAxis) : QStringLiteral("－");
            if (suspect)
                w += u'*';
            cell(5, w, suspect ? DocumentSheet::strong(f) : f);
            cell(6, VerdictText(b.pass), b.pass ? f : DocumentSheet::strong(f));
            s_.y += rowH;
            s_.text(s_.at(0.31), s_.span(0.31, 0.40), QStringLiteral("NEU"), left, f);
            for (int k = 0; k < 3; ++k)
                cell(k, RoundedMetresText(b.residualNeu[k]), f);
            // Back to the XYZ line, so this entry takes two lines.
            s_.y -= rowH;
        });
    if (r_.suspect)
        s_.note(QStringLiteral("疑わしい基線 (*): %1").arg(*r_.suspect));
}

void AdjustmentBookSections::adjusted()
{
    s_.heading(numbered(QStringLiteral("平均計算結果 (今期)")));
    // Without points the section is just its heading.
    if (r_.points.isEmpty())
        return;
    s_.table(
        int(r_.points.size()), 2,
        [&] {
            pointColumns(QStringLiteral("点番号"), QStringLiteral("点名"), QStringLiteral("種別"));
            threeValues(QStringLiteral("緯度 / X (m)"), QStringLiteral("経度 / Y (m)"),
                        QStringLiteral("楕円体高 / Z (m)"));
        },
        [&](int i) {
            const AdjustedPoint& p = r_.points[i];
            pointColumns(p.number, p.name, PointKindText(p));
            // The first line holds the 今期 geodetic coordinates and the second the Cartesian
            // position. This matches the "緯度 / X" style of the header.
            placeValues(p.current);
            s_.y += rowH;
            pointColumns(QString(), QString(), QString());
            threeValues(metres(p.position.x()), metres(p.position.y()), metres(p.position.z()));
            s_.y -= rowH;
        });
}

void AdjustmentBookSections::toReference()
{
    s_.heading(numbered(QStringLiteral("新点の元期への補正")));
    // Unlike the known-point note, this one names only the file, without its title.
    s_.note(r_.semiDynamicFile.isEmpty()
                ? QStringLiteral("セミ・ダイナミック補正なし: 元期の座標は今期の座標と同じです。")
                : QStringLiteral("セミ・ダイナミック補正 (今期 → 元期): %1").arg(r_.semiDynamicFile));
    if (adjusted_.isEmpty())
        return;
    s_.table(
        int(adjusted_.size()), 3,
        [&] {
            pointColumns(QStringLiteral("点番号"), QStringLiteral("点名"), QString());
            threeValues(QStringLiteral("緯度"), QStringLiteral("経度"), QStringLiteral("楕円体高 (m)"));
        },
        [&](int i) {
            const AdjustedPoint& p = *adjusted_[i];
            // fromReference false prints 今期 first and 元期 on the third line.
            epochRows(p.number, p.name, p, false);
        });
}

void AdjustmentBookSections::deviations()
{
    s_.heading(numbered(QStringLiteral("新点の標準偏差 (単位 m)")));
    s_.note(QStringLiteral("許容範囲: 水平位置の標準偏差 σH %1m,  標高の標準偏差 σU %2m")
                .arg(MetresText(r_.settings.horizontalSigmaLimit), MetresText(r_.settings.heightSigmaLimit)));
    if (adjusted_.isEmpty())
        return;
    const QFont f = DocumentSheet::tableFont();
    // Nine boundaries make eight cells, starting at 0.31. The 0.31–0.40 label column is covered by
    // the first cell, so pointColumns is given an empty label.
    const double cols[] = {0.31, 0.39, 0.47, 0.55, 0.63, 0.71, 0.79, 0.88, 1.0};
    const auto cell = [&](int c, const QString& text, const QFont& font) {
        s_.text(s_.at(cols[c]), s_.span(cols[c], cols[c + 1]) - 1, text, right, font);
    };
    s_.table(
        int(adjusted_.size()), 1,
        [&] {
            pointColumns(QStringLiteral("点番号"), QStringLiteral("点名"), QString());
            const QStringList titles{QStringLiteral("σN"), QStringLiteral("σE"), QStringLiteral("σU"),
                                     QStringLiteral("σH"), QStringLiteral("楕円 a"), QStringLiteral("b"),
                                     QStringLiteral("方位角"), QStringLiteral("判定")};
            for (int c = 0; c < titles.size(); ++c)
                cell(c, titles[c], f);
        },
        [&](int i) {
            const AdjustedPoint& p = *adjusted_[i];
            pointColumns(p.number, p.name, QString());
            const QFont bad = DocumentSheet::strong(f);
            // A sigma counts as failing only when it is present and strictly over its limit. With
            // a limit of 0.02, a σH of 0.0201 is bold and 0.02 is not.
            const bool hFails = p.sigmaH && *p.sigmaH > r_.settings.horizontalSigmaLimit;
            const bool uFails = p.sigmaU && *p.sigmaU > r_.settings.heightSigmaLimit;
            cell(0, RoundedMetresText(p.sigmaN), f);
            cell(1, RoundedMetresText(p.sigmaE), f);
            cell(2, RoundedMetresText(p.sigmaU), uFails ? bad : f);
            cell(3, RoundedMetresText(p.sigmaH), hFails ? bad : f);
            // Without an ellipse, cells 4 to 6 stay empty.
            if (p.ellipse) {
                const QString a = RoundedMetresText(p.ellipse->a);
                const QString b = RoundedMetresText(p.ellipse->b);
                cell(4, a, f);
                cell(5, b, f);
                const QString azimuth = EllipseAzimuthText(*p.ellipse, a, b);
                // A dash from EllipseAzimuthText gets no degree sign.
                cell(6, azimuth == u"－" ? azimuth : azimuth + QStringLiteral("°"), f);
            }
            // The verdict comes from p.pass, not from hFails or uFails, which only choose the bold
            // font.
            cell(7, VerdictText(p.pass), p.pass ? f : bad);
        });
}

void AdjustmentBookSections::summary()
{
    const AdjustmentSummary& m = r_.summary;
    s_.heading(numbered(QStringLiteral("単位重量当たりの標準偏差と判定")));
    const double half = s_.width() / 2;
    // Draws one or two pairs on a line, indented by 0.03 of the width. When there is a second
    // pair, the first ends at the half. Room of rowH + 1 is requested before drawing.
    const auto line = [&](const QString& label, const QString& value, const QString& label2 = {},
                          const QString& value2 = {}) {
        s_.need(rowH + 1);
        s_.pair(s_.at(0.03), (label2.isEmpty() ? s_.width() : half) - s_.at(0.03), label, value);
        if (!label2.isEmpty())
            s_.pair(half, half, label2, value2);
        s_.y += rowH + 1;
    };
    line(QStringLiteral("観測方程式の数"), QString::number(m.observations), QStringLiteral("未知数の数"),
         QString::number(m.unknowns));
    line(QStringLiteral("自由度"), QString::number(m.dof), QStringLiteral("vPv"), QString::number(m.vPv, 'f', 4));
    // σ₀ is absent when there are no degrees of freedom, and a dash is printed instead.
    line(QStringLiteral("σ₀"), m.sigma0 ? QString::number(*m.sigma0, 'f', 4) : QStringLiteral("－ (自由度 0)"));
    // This line assumes globalTest is set whenever chi2Limit is, since it is dereferenced
    // unchecked.
    if (m.chi2Limit)
        line(QStringLiteral("χ²検定 (95%)"),
             QStringLiteral("vPv %1 ≦ %2  %3")
                 .arg(QString::number(m.vPv, 'f', 3), QString::number(*m.chi2Limit, 'f', 3),
                      *m.globalTest ? QStringLiteral("棄却されない") : QStringLiteral("棄却")));
    // Baseline failures are counted over all used baselines, but point failures only over
    // adjusted_, so fixed points never count. For example, 20 baselines with 2 failing print "20
    // 基線中 不合格 2".
    int failedBaselines = 0;
    for (const AdjustedBaseline& b : r_.baselines)
        failedBaselines += b.pass ? 0 : 1;
    int failedPoints = 0;
    for (const AdjustedPoint* p : adjusted_)
        failedPoints += p->pass ? 0 : 1;
    line(QStringLiteral("斜距離の残差"),
         QStringLiteral("%1 基線中 不合格 %2").arg(r_.baselines.size()).arg(failedBaselines),
         QStringLiteral("標準偏差"),
         QStringLiteral("%1 点中 不合格 %2").arg(adjusted_.size()).arg(failedPoints));
    line(QStringLiteral("疑わしい基線"), r_.suspect ? QString::number(*r_.suspect) : QStringLiteral("なし"));
    // The overall verdict is drawn bold after 1 unit of extra space, and a section gap follows it.
    s_.need(rowH + 2);
    s_.y += 1;
    s_.pair(s_.at(0.03), half - s_.at(0.03), QStringLiteral("判定"), VerdictText(r_.pass()), true);
    s_.y += rowH + DocumentSheet::gap;
}

void AdjustmentBookSections::hypothesis()
{
    // Without a hypothesis network, no heading is drawn and no section number is used.
    if (!r_.hypothesis)
        return;
    const HypothesisNetwork& h = *r_.hypothesis;
    s_.heading(numbered(QStringLiteral("仮定三次元網平均: 既知点との差 (固定点 %1)").arg(h.fixed)));
    s_.note(QStringLiteral("平均計算で求めた位置 − 既知点の位置 (今期),  単位 m"));
    if (h.differences.isEmpty()) {
        s_.note(QStringLiteral("比べる既知点がありません。"));
        return;
    }
    const QFont f = DocumentSheet::tableFont();
    s_.table(
        int(h.differences.size()), 1,
        [&] {
            pointColumns(QStringLiteral("点番号"), QString(), QString());
            const QStringList titles{QStringLiteral("dN"), QStringLiteral("dE"), QStringLiteral("dU"),
                                     QStringLiteral("固定点からの距離")};
            // The header and the rows use the same boundaries: four cells, the last ending at
            // 0.85.
            const double cols[] = {0.31, 0.43, 0.55, 0.67, 0.85};
            for (int c = 0; c < titles.size(); ++c)
                s_.text(s_.at(cols[c]), s_.span(cols[c], cols[c + 1]) - 1, titles[c], right, f);
        },
        [&](int i) {
            const HypothesisDifference& d = h.differences[i];
            // QList::value gives a default point for an index out of range, so the name is then
            // empty.
            pointColumns(d.number, r_.points.value(d.point).name, QString());
            const QStringList values{RoundedMetresText(d.dN), RoundedMetresText(d.dE),
                                     RoundedMetresText(d.dU), QString::number(d.distance, 'f', 3)};
            const double cols[] = {0.31, 0.43, 0.55, 0.67, 0.85};
            for (int c = 0; c < values.size(); ++c)
                s_.text(s_.at(cols[c]), s_.span(cols[c], cols[c + 1]) - 1, values[c], right, f);
        });
}

void AdjustmentBookSections::leftOut()
{
    // The whole section, heading included, is skipped when all three lists are empty.
    if (r_.unusable.isEmpty() && r_.undetermined.isEmpty() && r_.knownUnused.isEmpty())
        return;
    s_.heading(numbered(QStringLiteral("平均に使用しなかったもの")));
    const QFont f = DocumentSheet::tableFont();
    // The table is drawn only for unusable baselines. Undetermined points are joined into one
    // note, and each unused known point gets its own note.
    if (!r_.unusable.isEmpty())
        s_.table(
            int(r_.unusable.size()), 1,
            [&] {
                s_.text(0, s_.span(0, 0.06), QStringLiteral("基線"), right, f);
                s_.text(s_.at(0.08), s_.span(0.08, 1.0), QStringLiteral("使用できない理由"), left, f);
            },
            [&](int i) {
                s_.text(0, s_.span(0, 0.06), QString::number(r_.unusable[i].baseline), right, f);
                s_.text(s_.at(0.08), s_.span(0.08, 1.0), r_.unusable[i].reason, left, f);
            });
    if (!r_.undetermined.isEmpty())
        s_.note(QStringLiteral("位置の決まらない点 (既知点に結ばれていません): %1")
                    .arg(r_.undetermined.join(QStringLiteral(", "))));
    for (const UnusedKnownPoint& k : r_.knownUnused)
        s_.note(QStringLiteral("使用しない既知点 %1: %2").arg(k.number, k.reason));
}
