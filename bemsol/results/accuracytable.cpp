#include "accuracytable.h"

#include "adjustment/adjustmentstatistics.h"
#include "adjustment/adjustmenttexts.h"
#include "checks/checktexts.h"
#include "model/pdffile.h"
#include "reports/formpainter.h"

#include <QMap>
#include <QPdfWriter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace formstyle;

namespace {

// The largest of a kind of check against its own tolerance: the one nearest its limit,
// so that the line's verdict is the verdict of every check of the kind.
struct Largest
{
    double value = 0;
    double limit = 0;
    QString where;
    bool found = false;

    void offer(double v, double l, const QString& at)
    {
        if (l <= 0)
            return;
        if (!found || std::fabs(v) / l > std::fabs(value) / limit) {
            value = v;
            limit = l;
            where = at;
            found = true;
        }
    }
    bool pass() const { return !found || std::fabs(value) <= limit; }
};

// One receiver or antenna, by its name and serial number.
struct Instrument
{
    QString kind;
    QString name;
    QString serial;
    QSet<QString> points;
};

class AccuracyTable
{
public:
    AccuracyTable(const DocumentSource& source, FormSheet& sheet)
        : src_(source), s_(sheet), w_(sheet.width())
    {
    }

    // Each part, in order; the progress follows them.
    QList<std::function<void()>> parts()
    {
        return {[this] { drawTitle(); },      [this] { drawHeader(); },
                [this] { drawChecks(); },     [this] { drawConditions(); },
                [this] { drawAdjustment(); }, [this] { drawEquipment(); },
                [this] { drawVerdict(); }};
    }

private:
    double at(double part) const { return part * w_; }
    double span(double from, double to) const { return (to - from) * w_; }

    void need(double h)
    {
        if (!s_.fits(h))
            newPage();
    }

    // The running title beside the page header, for pages that come apart.
    void drawPageTop()
    {
        const double keep = s_.y;
        s_.y = 0;
        s_.text(0, w_ * 0.7, AccuracyTableTitle() + QStringLiteral("  ") + src_.sourceFile, left,
                FormPainter::headerFont(), 6);
        s_.y = keep;
    }

    void newPage()
    {
        s_.nextPage();
        drawPageTop();
    }

    void drawTitle()
    {
        drawPageTop();
        s_.text(0, w_, AccuracyTableTitle(), centre, FormPainter::titleFont(), titleH);
        s_.y += titleH;
        s_.text(0, w_, QStringLiteral("(GNSS測量による基準点測量)"), centre,
                FormPainter::labelFont());
        s_.y += rowH + gap;
    }

    // A ruled row of label and value pairs across the page.
    void headerRow(const QList<std::pair<QString, QString>>& pairs)
    {
        const QFont label = FormPainter::labelFont();
        const double cell = w_ / double(pairs.size());
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            const double x = cell * double(i);
            s_.text(x + 1.5, 26, pairs[i].first, left, label, rowH + 1);
            s_.text(x + 29, cell - 30, pairs[i].second, left, label, rowH + 1);
        }
        s_.y += rowH + 1;
        s_.hline(0, w_, s_.y, 0.15);
    }

    void drawHeader()
    {
        const WorkFields& f = src_.settings.work;
        s_.hline(0, w_, s_.y, 0.4);
        headerRow({{QStringLiteral("作業名"), f.workName}});
        headerRow({{QStringLiteral("地区名"), f.areaName}});
        headerRow({{QStringLiteral("計画機関"), f.planningOrganisation},
                   {QStringLiteral("作業機関"), f.surveyingOrganisation}});
        headerRow(
            {{QStringLiteral("期間"), f.period}, {QStringLiteral("主任技術者"), f.chiefEngineer}});
        const CheckSettings& c = src_.checks ? src_.checks->settings : src_.settings.checks;
        headerRow({{QStringLiteral("測量の級"), SurveyClassText(c.surveyClass)},
                   {QStringLiteral("観測方法"), ObservationMethodText(c.method)}});
        headerRow(
            {{QStringLiteral("観測ﾃﾞｰﾀ"), src_.sourceFile},
             {QStringLiteral("計算日"), src_.computed.toString(QStringLiteral("yyyy/MM/dd"))}});
        s_.hline(0, w_, s_.y, 0.4);
        s_.y += gap;
    }

    void heading(const QString& text)
    {
        need(headingH + 3 * rowH);
        s_.y += 2;
        s_.text(0, w_, text, left, strong(FormPainter::labelFont()), headingH - 2);
        s_.y += headingH - 2;
        s_.hline(0, w_, s_.y, 0.4);
        s_.y += 0.5;
    }

    void note(const QString& text, bool bold = false)
    {
        need(rowH);
        s_.text(at(0.02), span(0.02, 1.0), text, left, bold ? strong(tableFont()) : tableFont());
        s_.y += rowH;
    }

    // The columns of the lines judged against a tolerance.
    void judgedRow(const QString& item, const QString& count, const QString& component,
                   const QString& value, const QString& limit, const QString& where,
                   const QString& verdict, bool bad = false)
    {
        need(rowH);
        const QFont f = tableFont();
        s_.text(at(0.01), span(0.01, 0.25), item, left, f);
        s_.text(at(0.25), span(0.25, 0.33), count, right, f);
        s_.text(at(0.35), span(0.35, 0.41), component, centre, f);
        s_.text(at(0.41), span(0.41, 0.52), value, right, bad ? strong(f) : f);
        s_.text(at(0.53), span(0.53, 0.66), limit, right, f);
        s_.text(at(0.68), span(0.68, 0.90), where, left, f);
        s_.text(at(0.90), span(0.90, 1.0), verdict, centre, bad ? strong(f) : f);
        s_.y += rowH;
    }

    void judgedHeader(const QString& value = QStringLiteral("最大値(m)"),
                      const QString& limit = QStringLiteral("許容範囲(m)"))
    {
        judgedRow(QStringLiteral("項目"), QStringLiteral("数"), QStringLiteral("成分"), value,
                  limit, QStringLiteral("箇所"), QStringLiteral("判定"));
        s_.hline(0, w_, s_.y, 0.15);
    }

    // Three lines, ΔN ΔE ΔU, of the largest of a kind of vector check.
    void vectorLines(const QString& item, const QString& count,
                     const QList<const VectorCheck*>& checks, const QStringList& places)
    {
        Largest n, e, u;
        int unread = 0;
        for (qsizetype i = 0; i < checks.size(); ++i) {
            const VectorCheck& v = *checks[i];
            if (!v.dN) {
                ++unread;
                continue;
            }
            n.offer(*v.dN, v.limitNE, places[i]);
            e.offer(*v.dE, v.limitNE, places[i]);
            u.offer(*v.dU, v.limitU, places[i]);
        }
        if (checks.isEmpty()) {
            judgedRow(item, count, QString(), QStringLiteral("なし"), QString(), QString(),
                      QStringLiteral("－"));
            return;
        }
        const QList<std::pair<QString, const Largest*>> lines{
            {QStringLiteral("ΔN"), &n}, {QStringLiteral("ΔE"), &e}, {QStringLiteral("ΔU"), &u}};
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const Largest& l = *lines[k].second;
            const bool pass = l.pass() && unread == 0;
            judgedRow(k == 0 ? item : QString(), k == 0 ? count : QString(), lines[k].first,
                      l.found ? MetresText(l.value) : QString(),
                      l.found ? MetresText(l.limit) : QString(), l.where, VerdictText(pass), !pass);
        }
        if (unread > 0)
            note(QStringLiteral("緯度・経度が読めず ΔN ΔE ΔU を求められないもの %1").arg(unread),
                 true);
    }

    void drawChecks()
    {
        heading(QStringLiteral("1. 観測値の点検"));
        const CheckResult* r = src_.checks;
        if (!r) {
            note(QStringLiteral("点検計算の結果がありません。"), true);
            return;
        }
        judgedHeader();
        QList<const VectorCheck*> checks;
        QStringList places;
        for (qsizetype i = 0; i < r->loops.size(); ++i) {
            checks << &r->loops[i].closure;
            places << QStringLiteral("環 %1 (N=%2)").arg(i + 1).arg(r->loops[i].sideCount());
        }
        vectorLines(QStringLiteral("環閉合差"), QStringLiteral("%1 環").arg(r->loops.size()),
                    checks, places);
        s_.hline(0, w_, s_.y, 0.1);
        checks.clear();
        places.clear();
        for (const RepeatCheck& c : r->repeats) {
            checks << &c.difference;
            places << QStringLiteral("%1 - %2").arg(c.startPoint, c.endPoint);
        }
        vectorLines(QStringLiteral("重複基線ﾍﾞｸﾄﾙの較差"),
                    QStringLiteral("%1 組").arg(r->repeats.size()), checks, places);
        s_.hline(0, w_, s_.y, 0.1);
        if (!r->closuresChecked) {
            judgedRow(QStringLiteral("既知点間の閉合差"), QString(), QString(),
                      QStringLiteral("既知点なし"), QString(), QString(), QStringLiteral("－"));
        } else {
            checks.clear();
            places.clear();
            int unrouted = 0;
            for (const KnownPointClosure& c : r->closures) {
                if (!c.routed()) {
                    ++unrouted;
                    continue;
                }
                checks << &c.closure;
                places << QStringLiteral("%1 - %2 (N=%3)").arg(c.from, c.to).arg(c.sideCount());
            }
            vectorLines(QStringLiteral("既知点間の閉合差"),
                        QStringLiteral("%1 組").arg(checks.size()), checks, places);
            if (unrouted > 0)
                note(QStringLiteral("使用できる基線で結ばれていない既知点の組 %1 (判定しない)")
                         .arg(unrouted));
        }
        s_.hline(0, w_, s_.y, 0.1);
        judgedRow(QStringLiteral("点検されていない基線"),
                  QStringLiteral("%1 基線").arg(r->unchecked.size()), QString(), QString(),
                  QString(), QString(), VerdictText(r->unchecked.isEmpty()),
                  !r->unchecked.isEmpty());
        s_.y += gap;
    }

    void drawConditions()
    {
        heading(QStringLiteral("2. 観測条件"));
        const CheckResult* r = src_.checks;
        if (!r) {
            note(QStringLiteral("点検計算の結果がありません。"), true);
            return;
        }
        judgedRow(QStringLiteral("項目"), QStringLiteral("数"), QString(),
                  QStringLiteral("最も厳しい値"), QStringLiteral("基準"), QStringLiteral("箇所"),
                  QStringLiteral("判定"));
        s_.hline(0, w_, s_.y, 0.15);
        // The baseline nearest its own limit, for each condition.
        const ConditionCheck* shortest = nullptr;
        const ConditionCheck* widest = nullptr;
        const ConditionCheck* fewest = nullptr;
        bool timeFails = false, intervalFails = false, satellitesFails = false;
        for (const ConditionCheck& c : r->conditions) {
            timeFails = timeFails || c.timeFails;
            intervalFails = intervalFails || c.intervalFails;
            satellitesFails = satellitesFails || c.satellitesFails;
            if (c.minutes && c.minMinutes > 0 &&
                (!shortest ||
                 *c.minutes / c.minMinutes < *shortest->minutes / shortest->minMinutes))
                shortest = &c;
            if (c.interval && c.maxInterval > 0 &&
                (!widest || *c.interval / c.maxInterval > *widest->interval / widest->maxInterval))
                widest = &c;
            if (!fewest ||
                c.satellites - c.minSatellites < fewest->satellites - fewest->minSatellites)
                fewest = &c;
        }
        const auto where = [](const ConditionCheck* c) {
            return c ? QStringLiteral("基線 %1 (%2 - %3)")
                           .arg(c->baseline)
                           .arg(c->startPoint, c->endPoint)
                     : QString();
        };
        const QString count = QStringLiteral("%1 基線").arg(r->conditions.size());
        judgedRow(QStringLiteral("観測時間"), count, QString(),
                  shortest ? MinutesText(shortest->minutes) + QStringLiteral(" 分")
                           : (timeFails ? QStringLiteral("時刻が読めない") : QString()),
                  shortest ? QStringLiteral("%1 分以上").arg(shortest->minMinutes) : QString(),
                  where(shortest), VerdictText(!timeFails), timeFails);
        judgedRow(QStringLiteral("ﾃﾞｰﾀ取得間隔"), QString(), QString(),
                  widest ? PlainNumberText(widest->interval) + QStringLiteral(" 秒") : QString(),
                  widest ? QStringLiteral("%1 秒以下").arg(widest->maxInterval) : QString(),
                  where(widest), VerdictText(!intervalFails), intervalFails);
        judgedRow(QStringLiteral("衛星数"), QString(), QString(),
                  fewest ? QString::number(fewest->satellites) : QString(),
                  fewest ? QStringLiteral("%1 以上").arg(fewest->minSatellites) : QString(),
                  where(fewest), VerdictText(!satellitesFails), satellitesFails);
        if (r->failedConditions() > 0)
            note(QStringLiteral("観測条件を満たさない基線 %1 (点検計算簿に一覧)")
                     .arg(r->failedConditions()),
                 true);
        s_.y += gap;
    }

    void drawAdjustment()
    {
        heading(QStringLiteral("3. 網平均計算"));
        const AdjustmentResult* a = src_.adjustment;
        if (!a) {
            note(QStringLiteral("網平均計算は行われていません。"), true);
            if (!src_.adjustmentProblem.isEmpty())
                note(src_.adjustmentProblem);
            s_.y += gap;
            return;
        }
        const QFont f = tableFont();
        const auto pairLine = [&](const QString& label, const QString& value) {
            need(rowH);
            s_.text(at(0.01), span(0.01, 0.25), label, left, f);
            s_.text(at(0.25), span(0.25, 1.0), value, left, f);
            s_.y += rowH;
        };
        pairLine(QStringLiteral("平均計算"), AdjustmentKindText(*a));
        pairLine(QStringLiteral("重量"), WeightsText(a->settings));
        pairLine(QStringLiteral("観測方程式・未知数"),
                 QStringLiteral("観測方程式 %1   未知数 %2   自由度 %3")
                     .arg(a->summary.observations)
                     .arg(a->summary.unknowns)
                     .arg(a->summary.dof));
        s_.y += 1;
        judgedHeader(QStringLiteral("値"));
        const AdjustmentSummary& sum = a->summary;
        judgedRow(QStringLiteral("単位重量当たりの標準偏差"), QString(), QStringLiteral("σ₀"),
                  sum.sigma0 ? QString::number(*sum.sigma0, 'f', 3) : QStringLiteral("－"),
                  sum.chi2Limit ? QStringLiteral("χ² %1").arg(*sum.chi2Limit, 0, 'f', 3)
                                : QString(),
                  QStringLiteral("vPv %1").arg(sum.vPv, 0, 'f', 3),
                  sum.globalTest
                      ? (*sum.globalTest ? QStringLiteral("棄却されない") : QStringLiteral("棄却"))
                      : QStringLiteral("－"),
                  sum.globalTest && !*sum.globalTest);
        const AdjustmentSettings& limits = a->settings;
        if (const AdjustedBaseline* b = a->largestSlopeResidual()) {
            const bool pass = WithinRoundedLimit(b->slopeResidual, limits.slopeResidualLimit);
            judgedRow(QStringLiteral("斜距離の残差"),
                      QStringLiteral("%1 基線").arg(a->baselines.size()), QStringLiteral("最大"),
                      RoundedMetresText(b->slopeResidual), MetresText(limits.slopeResidualLimit),
                      QStringLiteral("基線 %1 (%2 - %3)")
                          .arg(b->baseline)
                          .arg(a->points.value(b->from).number, a->points.value(b->to).number),
                      VerdictText(pass), !pass);
        }
        const int adjusted = int(std::count_if(a->points.begin(), a->points.end(),
                                               [](const AdjustedPoint& p) { return !p.fixed; }));
        const auto sigmaLine = [&](const QString& item, const QString& component,
                                   const AdjustedPoint* p, const std::optional<double>& value,
                                   double limit, bool first) {
            if (!p || !value) {
                judgedRow(item, first ? QStringLiteral("%1 点").arg(adjusted) : QString(),
                          component, QStringLiteral("－"), MetresText(limit),
                          QStringLiteral("σ₀ が求まらない (自由度 0)"), VerdictText(false), true);
                return;
            }
            const bool pass = WithinRoundedLimit(*value, limit);
            judgedRow(item, first ? QStringLiteral("%1 点").arg(adjusted) : QString(), component,
                      RoundedMetresText(*value), MetresText(limit),
                      p->number + (p->name.isEmpty() ? QString() : QStringLiteral(" ") + p->name),
                      VerdictText(pass), !pass);
        };
        const AdjustedPoint* h = a->largestSigmaH();
        const AdjustedPoint* u = a->largestSigmaU();
        sigmaLine(QStringLiteral("新点の位置の標準偏差"), QStringLiteral("σH"), h,
                  h ? h->sigmaH : std::nullopt, limits.horizontalSigmaLimit, true);
        sigmaLine(QString(), QStringLiteral("σU"), u, u ? u->sigmaU : std::nullopt,
                  limits.heightSigmaLimit, false);
        if (!a->undetermined.isEmpty())
            note(QStringLiteral("固定点のない部分の点 (求まらない): %1")
                     .arg(a->undetermined.join(QStringLiteral(", "))),
                 true);
        s_.y += gap;
    }

    QList<Instrument> instruments() const
    {
        QMap<QString, Instrument> found; // by kind, name and serial, in that order
        const ProjectModel* m = src_.model;
        if (!m)
            return {};
        const auto add = [&](const QString& kind, const QString& name, const QString& serial,
                             const QString& point) {
            if (name.isEmpty() && serial.isEmpty())
                return;
            const QString key = kind + QChar(0) + name + QChar(0) + serial;
            Instrument& i = found[key];
            i.kind = kind;
            i.name = name;
            i.serial = serial;
            i.points.insert(point);
        };
        for (int b = 1; b <= m->baselineCount(); ++b) {
            if (src_.switchedOff.contains(b))
                continue;
            for (const OccupationRecord* o :
                 {&m->startOccupationOf(m->baselines[b]), &m->endOccupationOf(m->baselines[b])}) {
                add(QStringLiteral("受信機"), o->receiverName, o->receiverSN, o->pointName);
                add(QStringLiteral("ｱﾝﾃﾅ"), o->antennaName, o->antennaSN, o->pointName);
            }
        }
        return found.values();
    }

    void drawEquipment()
    {
        heading(QStringLiteral("4. 使用機器"));
        const QList<Instrument> list = instruments();
        if (list.isEmpty()) {
            note(QStringLiteral("受信機・ｱﾝﾃﾅの記録がありません。"));
            return;
        }
        const QFont f = tableFont();
        const auto row = [&](const QString& kind, const QString& name, const QString& serial,
                             const QString& points) {
            s_.text(at(0.01), span(0.01, 0.12), kind, left, f);
            s_.text(at(0.12), span(0.12, 0.50), name, left, f);
            s_.text(at(0.50), span(0.50, 0.72), serial, left, f);
            s_.text(at(0.72), span(0.72, 1.0), points, left, f);
            s_.y += rowH;
        };
        need(2 * rowH);
        row(QStringLiteral("種別"), QStringLiteral("名称"), QStringLiteral("製造番号"),
            QStringLiteral("使用した観測点"));
        s_.hline(0, w_, s_.y, 0.15);
        for (const Instrument& i : list) {
            if (!s_.fits(rowH)) {
                newPage();
                row(QStringLiteral("種別"), QStringLiteral("名称"), QStringLiteral("製造番号"),
                    QStringLiteral("使用した観測点"));
                s_.hline(0, w_, s_.y, 0.15);
            }
            QStringList points = i.points.values();
            points.sort();
            QString shown = points.join(QStringLiteral(", "));
            if (points.size() > 6)
                shown = QStringList(points.mid(0, 5)).join(QStringLiteral(", ")) +
                        QStringLiteral(" ほか %1 点").arg(points.size() - 5);
            row(i.kind, i.name, i.serial, shown);
        }
        s_.y += gap;
    }

    void drawVerdict()
    {
        need(headingH + 3 * (rowH + 1) + 2); // the verdict is never parted from its heading
        heading(QStringLiteral("5. 総合判定"));
        const QFont f = strong(FormPainter::labelFont());
        const auto line = [&](const QString& label, const QString& verdict) {
            need(rowH + 1);
            s_.text(at(0.02), span(0.02, 0.40), label, left, f, rowH + 1);
            s_.text(at(0.40), span(0.40, 0.55), verdict, centre, f, rowH + 1);
            s_.y += rowH + 1;
        };
        line(QStringLiteral("観測値の点検・観測条件"),
             src_.checks ? VerdictText(src_.checks->pass()) : QStringLiteral("－"));
        line(QStringLiteral("網平均計算"),
             src_.adjustment ? VerdictText(src_.adjustment->pass()) : QStringLiteral("未計算"));
        const bool pass =
            src_.checks && src_.checks->pass() && src_.adjustment && src_.adjustment->pass();
        line(QStringLiteral("総合"), VerdictText(pass));
    }

    const DocumentSource& src_;
    FormSheet& s_;
    double w_;
};

// Draws every part; false when the user cancelled through `progress`.
bool drawAll(const DocumentSource& source, FormPainter& page, const ProgressCallback& progress)
{
    FormSheet sheet(page, page.y);
    AccuracyTable table(source, sheet);
    const QList<std::function<void()>> parts = table.parts();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (progress && !progress(i, parts.size()))
            return false;
        parts[i]();
    }
    return !progress || progress(parts.size(), parts.size());
}

} // namespace

QString AccuracyTableTitle()
{
    return QStringLiteral("精度管理表");
}

Outcome RenderAccuracyTable(const DocumentSource& source, QPagedPaintDevice& device,
                            const ProgressCallback& progress)
{
    FormPainter counter{FormDesign{}};
    counter.numberPages(0);
    counter.startPage();
    drawAll(source, counter, {});

    FormPainter page(device);
    if (!page.isActive())
        return Outcome::failure(QStringLiteral("精度管理表を描けません"));
    page.numberPages(counter.pageCount());
    page.startPage();
    if (!drawAll(source, page, progress))
        return CancelledOutcome();
    if (!page.finish())
        return Outcome::failure(QStringLiteral("精度管理表を書き出せません"));
    return Outcome::success();
}

Outcome WriteAccuracyTablePdf(const DocumentSource& source, const QString& pdfPath,
                              const ProgressCallback& progress)
{
    return WritePdfFile(pdfPath, AccuracyTableTitle(), [&](QPdfWriter& writer) {
        SetDesignPage(writer);
        return RenderAccuracyTable(source, writer, progress);
    });
}
