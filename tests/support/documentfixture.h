#pragma once

// A small adjusted network for the documents of the adjustment: three known points and
// two new points laid out in metres about the origin of plane zone IX, where plane x and
// y are the north and east offsets times the zone's scale 0.9999 to a fraction of a
// millimetre, so a test can check them without the program's projection. The geodesy
// models are simple stand-ins a test can work out by hand: a uniform semi-dynamic shift
// and a geoid that rises northwards.

#include "adjustment/runadjustment.h"
#include "adjustmentfixture.h"
#include "pdfwords.h"
#include "results/documentsource.h"

#include <QTest>

#include <memory>

namespace documentfixture {

inline constexpr double originLatitude = 36.0;
inline constexpr double originLongitude = 139.0 + 50.0 / 60.0;
// 今期 − 元期 of the stand-in correction.
inline constexpr double shiftLatitudeSeconds = 0.2;
inline constexpr double shiftLongitudeSeconds = -0.3;
inline constexpr double shiftHeight = 0.05;

inline double geoidAt(double latitude, double /*longitude*/)
{
    return 40.0 + (latitude - originLatitude) * 100.0;
}

inline GeodesyModels models(bool semiDynamic, bool geoid = true)
{
    GeodesyModels m;
    if (semiDynamic) {
        const auto shifted = [](double sign) {
            return [sign](const GeodeticCoordinates& g, const QString&) -> Result<GeodeticCoordinates> {
                return GeodeticCoordinates{g.latitude + sign * shiftLatitudeSeconds / 3600.0,
                                           g.longitude + sign * shiftLongitudeSeconds / 3600.0,
                                           g.height + sign * shiftHeight};
            };
        };
        m.toCurrent = shifted(1);
        m.toReference = shifted(-1);
        m.semiDynamicFile = QStringLiteral("uniform.par");
        m.semiDynamicTitle = QStringLiteral("一様な補正");
    }
    if (geoid) {
        m.geoidAt = geoidAt;
        m.geoidModel = QStringLiteral("rising.isg");
    }
    return m;
}

// Where each point lies: north, east, up of the origin, metres.
struct Placed
{
    QString number;
    double north;
    double east;
    double up;
    bool known;
};

inline const QList<Placed>& placed()
{
    static const QList<Placed> points{{QStringLiteral("K1"), 0, 0, 10, true},
                                      {QStringLiteral("K2"), 1800, 300, 25, true},
                                      {QStringLiteral("K3"), 200, 1900, 5, true},
                                      {QStringLiteral("P1"), 900, 700, 30, false},
                                      {QStringLiteral("P2"), 1100, 1500, 12, false}};
    return points;
}

struct AdjustedNetwork
{
    AdjustmentNetwork network{originLatitude, originLongitude, 50.0};
    AdjustmentResult result;
    DocumentSource source;
    int baselines = 0;
};

// The network adjusted with `fixedPoint` alone held (empty: all known points), the 2級
// class and the stand-in models. Baselines carry errors of a few millimetres so that
// residuals and σ₀ are not zero; with `unusable` an eighth baseline follows whose
// covariance cannot weight it.
inline std::unique_ptr<AdjustedNetwork> adjusted(const QString& fixedPoint, bool semiDynamic,
                                                 bool geoid = true, bool unusable = false)
{
    auto a = std::make_unique<AdjustedNetwork>();
    for (const Placed& p : placed())
        a->network.place(p.number, p.north, p.east, p.up);
    const Eigen::Matrix3d sigma = AdjustmentNetwork::isotropic(0.005);
    const QList<std::pair<QString, QString>> sides{
        {"K1", "P1"}, {"K2", "P1"}, {"K3", "P1"}, {"P1", "P2"}, {"K2", "P2"}, {"K3", "P2"}, {"K1", "P2"}};
    int k = 0;
    for (const auto& [from, to] : sides) {
        const double e = 0.002 * ((k % 3) - 1) + 0.001 * (k % 2);
        a->network.baselineNeu(from, to, sigma, Eigen::Vector3d(e, -e / 2, 1.5 * e));
        ++k;
    }
    a->baselines = int(sides.size());
    if (unusable)
        a->network.baseline(QStringLiteral("K1"), QStringLiteral("P2"), Eigen::Matrix3d::Zero());

    KnownPointList list;
    for (const Placed& p : placed())
        if (p.known)
            list.append(a->network.known(p.number).given);
    const GeodesyModels m = models(semiDynamic, geoid);
    const Result<KnownPointPositions> known = ResolveKnownPointPositions(list, m);
    if (!known)
        qFatal("known points: %s", qPrintable(known.message()));
    AdjustmentSettings settings;
    settings.fixedPoint = fixedPoint;
    Result<AdjustmentResult> r =
        RunAdjustment(a->network.model, {}, *known, settings, SurveyClass::Second, m);
    if (!r)
        qFatal("adjustment: %s", qPrintable(r.message()));
    a->result = std::move(*r);
    a->source.model = &a->network.model;
    a->source.adjustment = &a->result;
    a->source.settings.checks.surveyClass = SurveyClass::Second;
    a->source.settings.work.workName = QStringLiteral("試験作業");
    a->source.settings.work.areaName = QStringLiteral("試験地区");
    a->source.sourceFile = QStringLiteral("network.xml");
    a->source.computed = QDate(2026, 12, 13);
    return a;
}

// The lines of every page of `pdf`, first page first.
inline QList<pdfwords::Line> allLines(const QString& pdf)
{
    QList<pdfwords::Line> lines;
    for (int page = 1;; ++page) {
        const QList<pdfwords::Word> words = pdfwords::pageWords(pdf, page);
        if (words.isEmpty())
            return lines;
        lines += pdfwords::linesOf(words);
    }
}

// The lines whose first word is `first`.
inline QList<pdfwords::Line> linesStarting(const QList<pdfwords::Line>& lines, const QString& first)
{
    QList<pdfwords::Line> found;
    for (const pdfwords::Line& line : lines)
        if (!line.words.isEmpty() && line.words.first().text == first)
            found.append(line);
    return found;
}

} // namespace documentfixture
