#pragma once

// A small adjusted network for the documents handed in after the adjustment: two known
// points K1 K2 and three new points P1 P2 P3 laid out in metres north and east, joined
// by baselines of different sessions (so they make loops), one of them observed twice,
// each set-up with a receiver and an antenna. The checks and the adjustment are run on
// it, and a DocumentSource points into them.

#include "adjustment/runadjustment.h"
#include "adjustmentfixture.h"
#include "checks/runchecks.h"
#include "results/documentsource.h"

#include <QPointF>

#include <cmath>

namespace resultsfixture {

struct Layout
{
    QString number;
    double north;
    double east;
};

inline const QList<Layout>& layout()
{
    static const QList<Layout> points{{QStringLiteral("K1"), 0, 0},
                                      {QStringLiteral("K2"), 3000, 4000},
                                      {QStringLiteral("P1"), 2000, 0},
                                      {QStringLiteral("P2"), 0, 3000},
                                      {QStringLiteral("P3"), 2500, 2000}};
    return points;
}

// North, east of a point as laid out.
inline QPointF planeOf(const QString& number)
{
    for (const Layout& l : layout())
        if (l.number == number)
            return {l.north, l.east};
    return {};
}

// "36°00′01.23456″" of decimal degrees (positive), as the exchange file gives them.
inline QString dms(double degrees)
{
    const double totalSeconds = std::round(degrees * 3600.0 * 1e5) / 1e5;
    const int d = int(totalSeconds / 3600);
    const int m = int((totalSeconds - d * 3600.0) / 60);
    const double sec = totalSeconds - d * 3600.0 - m * 60.0;
    return QStringLiteral("%1°%2′%3″")
        .arg(d)
        .arg(m, 2, 10, QChar(u'0'))
        .arg(sec, 8, 'f', 5, QChar(u'0'));
}

struct Survey
{
    AdjustmentNetwork net{36.0, 140.0, 50.0};
    KnownPointPositions known;
    std::optional<CheckResult> checks;
    std::optional<AdjustmentResult> adjustment;
    DocumentSource source;

    // `error` (metres north, east, up at the start) planted in the baseline P1 → P3, and
    // `repeatUp` in the second observation of K1 → P1.
    explicit Survey(const Eigen::Vector3d& error = Eigen::Vector3d::Zero(), double repeatUp = 0.005,
                    SurveySettings settings = {})
    {
        for (const Layout& l : layout())
            net.place(l.number, l.north, l.east, 0);
        const Eigen::Matrix3d s = AdjustmentNetwork::isotropic(0.003);
        const QList<std::pair<QString, QString>> pairs{
            {QStringLiteral("K1"), QStringLiteral("P1")},
            {QStringLiteral("P1"), QStringLiteral("P3")},
            {QStringLiteral("P3"), QStringLiteral("K2")},
            {QStringLiteral("K1"), QStringLiteral("P2")},
            {QStringLiteral("P2"), QStringLiteral("P3")},
            {QStringLiteral("P2"), QStringLiteral("K2")},
            {QStringLiteral("K1"), QStringLiteral("P3")}};
        for (const auto& [from, to] : pairs)
            net.baselineNeu(from, to, s,
                            from == u"P1" && to == u"P3" ? error : Eigen::Vector3d::Zero());
        net.baselineNeu(QStringLiteral("K1"), QStringLiteral("P1"), s,
                        Eigen::Vector3d(0, 0, repeatUp));
        for (int i = 1; i <= net.model.baselineCount(); ++i) {
            BaselineRecord& b = net.model.baselines[i];
            b.session = QString(QChar(u'A' + i - 1));
            const Eigen::Vector3d g =
                fixture::geodetic(net.position(net.model.startOccupationOf(b).pointName));
            b.startPoint.posN = dms(g.x());
            b.startPoint.posE = dms(g.y());
            b.startPoint.posH = fixture::text(g.z());
        }
        for (int i = 1; i <= net.model.occupationCount(); ++i) {
            OccupationRecord& o = net.model.occupations[i];
            const bool second = i % 2 == 0;
            o.receiverName = second ? QStringLiteral("GNSS-R 200") : QStringLiteral("GNSS-R 100");
            o.receiverSN = second ? QStringLiteral("RSN-2002") : QStringLiteral("RSN-1001");
            o.antennaName = QStringLiteral("ANT-GEO");
            o.antennaSN = second ? QStringLiteral("ASN-7002") : QStringLiteral("ASN-7001");
        }
        known = {net.known(QStringLiteral("K1")), net.known(QStringLiteral("K2"))};
        settings.work = {QStringLiteral("令和6年度 基準点測量"),
                         QStringLiteral("北山地区"),
                         QStringLiteral("北山市"),
                         QStringLiteral("北山測量株式会社"),
                         QStringLiteral("2024/05/01 - 2024/06/30"),
                         QStringLiteral("測量 太郎")};
        source.settings = settings;
        source.model = &net.model;
        source.sourceFile = QStringLiteral("kitayama.xml");
        source.computed = QDate(2024, 6, 1);
        if (Result<CheckResult> c = RunChecks(net.model, {}, settings.checks, known))
            checks = std::move(*c);
        if (Result<AdjustmentResult> a = RunAdjustment(net.model, {}, known, settings.adjustment))
            adjustment = std::move(*a);
        source.checks = checks ? &*checks : nullptr;
        source.adjustment = adjustment ? &*adjustment : nullptr;
    }
    Survey(const Survey&) = delete;
    Survey& operator=(const Survey&) = delete;
};

} // namespace resultsfixture
