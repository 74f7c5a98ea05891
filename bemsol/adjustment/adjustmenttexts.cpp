#include "adjustmenttexts.h"

#include "checks/checksettings.h"
#include "checks/checktexts.h"
#include "geodesy/geodetictext.h"
#include "geodesy/neuconversion.h"
#include "geodesy/planezone.h"
#include "model/plaintable.h"

#include <QStringList>

namespace {

QString millimetresOf(double metres)
{
    return QString::number(metres * 1000.0, 'g', 3);
}

QString pointTable(const AdjustmentResult& r)
{
    QString out = PlainTableRow({QStringLiteral("点番号"), QStringLiteral("緯度"), QStringLiteral("経度"),
                       QStringLiteral("楕円体高"), QStringLiteral("標高"), QStringLiteral("x"),
                       QStringLiteral("y"), QStringLiteral("σN"), QStringLiteral("σE"),
                       QStringLiteral("σU"), QStringLiteral("σH"), QStringLiteral("判定")},
                      {-18, 16, 17, 10, 10, 13, 13, 7, 7, 7, 7, 0});
    for (const AdjustedPoint& p : r.points) {
        const QString number = p.fixed   ? p.number + QStringLiteral(" (固定)")
                               : p.known ? p.number + QStringLiteral(" (既知)")
                                         : p.number;
        out += PlainTableRow({number, AngleTextFromDegrees(p.reference.latitude, AngleKind::Latitude),
                    AngleTextFromDegrees(p.reference.longitude, AngleKind::Longitude),
                    QString::number(p.reference.height, 'f', 4),
                    p.elevation ? QString::number(*p.elevation, 'f', 4) : QStringLiteral("-"),
                    QString::number(p.x, 'f', 4), QString::number(p.y, 'f', 4),
                    RoundedMetresText(p.sigmaN), RoundedMetresText(p.sigmaE),
                    RoundedMetresText(p.sigmaU), RoundedMetresText(p.sigmaH), VerdictText(p.pass)},
                   {-18, 16, 17, 10, 10, 13, 13, 7, 7, 7, 7, 0});
    }
    return out;
}

QString baselineTable(const AdjustmentResult& r)
{
    const QList<int> widths{5, -12, -12, 7, 7, 7, 7, 5, 7, 0};
    QString out = PlainTableRow({QStringLiteral("No"), QStringLiteral("始点"), QStringLiteral("終点"),
                       QStringLiteral("vN"), QStringLiteral("vE"), QStringLiteral("vU"),
                       QStringLiteral("vSlope"), QStringLiteral("r"), QStringLiteral("w"),
                       QStringLiteral("判定")},
                      widths);
    for (const AdjustedBaseline& b : r.baselines) {
        QString w = StatisticText(b.w);
        if (b.w)
            w += NeuAxisText(b.wAxis);
        if (r.suspect == b.baseline)
            w += u'*';
        out += PlainTableRow({QString::number(b.baseline), r.points[b.from].number, r.points[b.to].number,
                    RoundedMetresText(b.residualNeu.x()), RoundedMetresText(b.residualNeu.y()),
                    RoundedMetresText(b.residualNeu.z()), RoundedMetresText(b.slopeResidual),
                    StatisticText(b.redundancy), w.isEmpty() ? QStringLiteral("-") : w,
                    VerdictText(b.pass)},
                   widths);
    }
    return out;
}

QString leftOut(const AdjustmentResult& r)
{
    QString out;
    if (!r.unusable.isEmpty()) {
        out += QStringLiteral("\n使用できない基線 %1\n").arg(r.unusable.size());
        for (const UnusableBaseline& u : r.unusable)
            out += QStringLiteral("  %1  %2\n").arg(u.baseline, 5).arg(u.reason);
    }
    if (!r.undetermined.isEmpty())
        out += QStringLiteral("\n位置の決まらない点 (既知点に結ばれていません) %1: %2\n")
                   .arg(r.undetermined.size())
                   .arg(r.undetermined.join(u','));
    if (!r.knownUnused.isEmpty()) {
        out += QStringLiteral("\n使用しない既知点 %1\n").arg(r.knownUnused.size());
        for (const UnusedKnownPoint& k : r.knownUnused)
            out += QStringLiteral("  %1  %2\n").arg(k.number, -12).arg(k.reason);
    }
    return out;
}

QString hypothesisTable(const HypothesisNetwork& h)
{
    QString out = QStringLiteral("\n仮定網の既知点との差 (固定点 %1)\n").arg(h.fixed);
    const QList<int> widths{-12, 9, 9, 9, 12};
    out += PlainTableRow({QStringLiteral("点番号"), QStringLiteral("dN"), QStringLiteral("dE"),
                QStringLiteral("dU"), QStringLiteral("距離")},
               widths);
    for (const HypothesisDifference& d : h.differences)
        out += PlainTableRow({d.number, RoundedMetresText(d.dN), RoundedMetresText(d.dE),
                    RoundedMetresText(d.dU), QString::number(d.distance, 'f', 3)},
                   widths);
    return out;
}

} // namespace

QString WeightsText(const AdjustmentSettings& s)
{
    if (s.weights == AdjustmentWeights::Covariance)
        return QStringLiteral("基線解析の分散・共分散");
    return QStringLiteral("固定値 (水平 %1mm, 高さ %2mm)")
        .arg(millimetresOf(s.fixedSigmaN))
        .arg(millimetresOf(s.fixedSigmaU));
}

QString AdjustmentKindText(const AdjustmentResult& r)
{
    // A large network holds hundreds of points fixed: a few named and the count say enough
    // on one line, and the documents list them all where they list the known points.
    constexpr int named = 5;
    const QString fixed = r.fixed.size() <= named
                              ? r.fixed.join(QStringLiteral(", "))
                              : QStringLiteral("%1 点: %2 ほか")
                                    .arg(r.fixed.size())
                                    .arg(r.fixed.first(named - 2).join(QStringLiteral(", ")));
    return QStringLiteral("%1 (固定点 %2)")
        .arg(r.settings.fixedPoint.isEmpty() ? QStringLiteral("実用網平均")
                                             : QStringLiteral("仮定三次元網平均"),
             fixed);
}

QString RoundedMetresText(const std::optional<double>& metres)
{
    return metres ? MetresText(my_round3(*metres)) : QString();
}

QString StatisticText(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'f', 2) : QString();
}

QString AdjustmentSummaryText(const AdjustmentResult& r, const QString& source)
{
    const AdjustmentSummary& s = r.summary;
    QString out;
    out += QStringLiteral("三次元網平均計算  %1  %2\n").arg(source, SurveyClassText(r.surveyClass));
    out += QStringLiteral("%1  重み: %2\n").arg(AdjustmentKindText(r), WeightsText(r.settings));
    out += QStringLiteral("座標系 %1%2")
               .arg(PlaneZoneName(r.zone), r.zoneChosen ? QString() : QStringLiteral(" (自動)"));
    if (!r.semiDynamicFile.isEmpty())
        out += QStringLiteral("  セミ・ダイナミック補正 %1").arg(r.semiDynamicFile);
    if (!r.geoidModel.isEmpty())
        out += QStringLiteral("  ジオイド %1").arg(r.geoidModel);
    out += u'\n';
    out += QStringLiteral("基線 %1 (平均に使用 %2, 出力しない %3, 使用できない %4)\n\n")
               .arg(r.baselineCount)
               .arg(r.baselines.size())
               .arg(r.switchedOffCount)
               .arg(r.unusable.size());
    out += QStringLiteral("観測方程式 %1  未知数 %2  自由度 %3\n")
               .arg(s.observations)
               .arg(s.unknowns)
               .arg(s.dof);
    out += QStringLiteral("単位重量当たりの標準偏差 %1  vPv %2\n")
               .arg(s.sigma0 ? QString::number(*s.sigma0, 'f', 3) : QStringLiteral("- (自由度 0)"))
               .arg(QString::number(s.vPv, 'f', 3));
    if (s.chi2Limit)
        out += QStringLiteral("χ²検定 (95%) vPv %1 ≦ %2: %3\n")
                   .arg(QString::number(s.vPv, 'f', 3), QString::number(*s.chi2Limit, 'f', 3),
                        *s.globalTest ? QStringLiteral("棄却されない") : QStringLiteral("棄却"));
    out +=
        QStringLiteral("許容範囲: 斜距離の残差 %1m  水平位置の標準偏差 %2m  標高の標準偏差 %3m\n\n")
            .arg(MetresText(r.settings.slopeResidualLimit),
                 MetresText(r.settings.horizontalSigmaLimit),
                 MetresText(r.settings.heightSigmaLimit));
    out += pointTable(r);
    out += u'\n';
    out += baselineTable(r);
    out += QStringLiteral("\n最大の標準化残差 w > %1 の基線: %2\n")
               .arg(suspectCriticalValue)
               .arg(r.suspect ? QString::number(*r.suspect) : QStringLiteral("なし"));
    if (r.hypothesis)
        out += hypothesisTable(*r.hypothesis);
    out += leftOut(r);
    out += QStringLiteral("\n判定 %1\n").arg(VerdictText(r.pass()));
    return out;
}
