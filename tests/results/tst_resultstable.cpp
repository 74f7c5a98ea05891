// The 成果表 read back from its PDF: each determined point's row with its class, plane
// x and y against the layout's north and east offsets (at the zone's origin they are
// those times 0.9999), the zone, the geoid height against the stand-in geoid and the
// elevation against ellipsoidal height − geoid height; the known points held are no
// rows, those adjusted under the hypothesis network are; the foot names the datum, the
// geoid model and the parameter file on every page.
#include "documentfixture.h"
#include "geodesy/dmstext.h"
#include "results/resultstable.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace documentfixture;
using pdfwords::Line;

namespace {

// The Gaussian mean radius at 36°, near enough for a correction of centimetres.
constexpr double earthRadius = 6371000.0;

double numberOf(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        qFatal("not a number: %s", qPrintable(text));
    return value;
}

} // namespace

class TestResultsTable : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void footNamesTheModels_data();
    void footNamesTheModels();
    void withoutGeoidModel();

private:
    QTemporaryDir dir_;
};

void TestResultsTable::rows_data()
{
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("all known points held") << QString() << QStringList{"P1", "P2"};
    QTest::newRow("K1 alone held") << QStringLiteral("K1") << QStringList{"K2", "K3", "P1", "P2"};
}

void TestResultsTable::rows()
{
    QFETCH(QString, fixed);
    QFETCH(QStringList, rows);
    const auto a = adjusted(fixed, false);
    const QString pdf = dir_.filePath(QStringLiteral("table.pdf"));
    QVERIFY(WriteResultsTablePdf(a->source, pdf));
    const QList<Line> lines = allLines(pdf);

    QStringList found;
    for (const Placed& p : placed()) {
        const QList<Line> row = linesStarting(lines, p.number);
        if (row.isEmpty())
            continue;
        found << p.number;
        QCOMPARE(row.size(), 1);
        const QStringList t = row.first().texts();
        QCOMPARE(t.size(), 11);
        QCOMPARE(t[1], p.known ? QStringLiteral("既知") + p.number : a->network.nameOf(p.number));
        QCOMPARE(t[2], p.known ? QStringLiteral("既知点") : QStringLiteral("2級基準点"));
        const std::optional<double> latitude = ParseDmsText(t[3]);
        QVERIFY(latitude && ParseDmsText(t[4]));
        // Plane x and y: at the origin of zone IX the offsets times the scale 0.9999,
        // brought down from the point's height to the ellipsoid (R / (R + h)); the
        // adjusted points sit within millimetres of where they were laid out.
        const double height = numberOf(t[10]);
        const double down = 0.9999 * earthRadius / (earthRadius + height);
        QVERIFY2(std::fabs(numberOf(t[5]) - down * p.north) < 0.006, qPrintable(t.join(u' ')));
        QVERIFY2(std::fabs(numberOf(t[6]) - down * p.east) < 0.006, qPrintable(t.join(u' ')));
        QCOMPARE(t[7], QStringLiteral("IX"));
        const double elevation = numberOf(t[8]), geoid = numberOf(t[9]);
        QVERIFY(std::fabs(geoid - geoidAt(*latitude, 0)) < 0.0006);
        QVERIFY(std::fabs(elevation - (height - geoid)) < 0.0016);
        QVERIFY(std::fabs(height - fixture::geodetic(a->network.position(p.number)).z()) < 0.02);
    }
    QCOMPARE(found, rows);
}

void TestResultsTable::footNamesTheModels_data()
{
    QTest::addColumn<bool>("semiDynamic");
    QTest::addColumn<QString>("parameters");
    QTest::newRow("with the correction") << true << QStringLiteral("uniform.par");
    QTest::newRow("without") << false << QStringLiteral("なし");
}

void TestResultsTable::withoutGeoidModel()
{
    // No geoid height, so no elevation: both are shown as missing, not as zero.
    const auto a = adjusted(QString(), false, false);
    const QString pdf = dir_.filePath(QStringLiteral("nogeoid.pdf"));
    QVERIFY(WriteResultsTablePdf(a->source, pdf));
    const QList<Line> lines = allLines(pdf);
    for (const QString& number : {QStringLiteral("P1"), QStringLiteral("P2")}) {
        const QList<Line> row = linesStarting(lines, number);
        QCOMPARE(row.size(), 1);
        const QStringList t = row.first().texts();
        QCOMPARE(t.size(), 11);
        QCOMPARE(t[8], QStringLiteral("－"));
        QCOMPARE(t[9], QStringLiteral("－"));
        QVERIFY(std::fabs(numberOf(t[10]) - fixture::geodetic(a->network.position(number)).z()) < 0.02);
    }
    const bool named = std::any_of(lines.begin(), lines.end(), [](const Line& line) {
        return line.texts().join(QString()).contains(QStringLiteral("ジオイド・モデル:なし"));
    });
    QVERIFY(named);
}

void TestResultsTable::footNamesTheModels()
{
    QFETCH(bool, semiDynamic);
    QFETCH(QString, parameters);
    const auto a = adjusted(QString(), semiDynamic);
    const QString pdf = dir_.filePath(QStringLiteral("foot.pdf"));
    QVERIFY(WriteResultsTablePdf(a->source, pdf));
    const QList<Line> lines = allLines(pdf);
    const auto lineWith = [&](const QString& word) -> QStringList {
        for (const Line& line : lines)
            if (line.texts().contains(word))
                return line.texts();
        return {};
    };
    QVERIFY(lineWith(QStringLiteral("(JGD2011)")).contains(QStringLiteral("rising.isg")));
    const QStringList correction = lineWith(QStringLiteral("セミ・ダイナミック補正:"));
    QVERIFY2(correction.contains(parameters), qPrintable(correction.join(u' ')));
}

QTEST_MAIN(TestResultsTable)
#include "tst_resultstable.moc"
