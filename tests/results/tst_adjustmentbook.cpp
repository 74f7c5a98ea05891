// The 三次元網平均計算簿 read back from its PDF: a new point's adjusted latitude,
// longitude and height beside its number against the truth the network was laid out
// from, its correction back to 元期 against the stand-in correction, a known point's 元期
// and 今期 differing by that correction, the degrees of freedom counted by hand and σ₀
// against vPv, the hypothesis network's differences only when one point is held, and a
// cancelled drawing that leaves no file.
#include "documentfixture.h"
#include "geodesy/dmstext.h"
#include "results/adjustmentbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace documentfixture;
using pdfwords::Line;

namespace {

double angleOf(const QString& text)
{
    const std::optional<double> degrees = ParseDmsText(text);
    if (!degrees)
        qFatal("not an angle: %s", qPrintable(text));
    return *degrees;
}

double numberOf(const QString& text)
{
    bool ok = false;
    const double value = QString(text).remove(u'″').toDouble(&ok);
    if (!ok)
        qFatal("not a number: %s", qPrintable(text));
    return value;
}

// The three values at the end of a line of a point block: B, L, height or their
// corrections.
struct Three
{
    QString a, b, c;
};

Three lastThree(const Line& line)
{
    const QStringList t = line.texts();
    if (t.size() < 3)
        qFatal("short line: %s", qPrintable(t.join(u' ')));
    return {t[t.size() - 3], t[t.size() - 2], t.last()};
}

// The index of the line starting with `number` that also holds `label`; −1 if none.
int blockOf(const QList<Line>& lines, const QString& number, const QString& label)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList t = lines[i].texts();
        if (!t.isEmpty() && t.first() == number && t.contains(label))
            return i;
    }
    return -1;
}

// The value after "label :" in the summary.
QString valueAfter(const QList<Line>& lines, const QString& label)
{
    for (const Line& line : lines) {
        const QStringList t = line.texts();
        const int at = int(t.indexOf(label));
        if (at >= 0 && at + 2 < t.size() && t[at + 1] == u":")
            return t[at + 2];
    }
    return {};
}

QList<Line> bookLines(const AdjustedNetwork& a, const QTemporaryDir& dir)
{
    const QString pdf = dir.filePath(QStringLiteral("book.pdf"));
    const Outcome written = WriteAdjustmentBookPdf(a.source, pdf);
    if (!written)
        qFatal("book: %s", qPrintable(written.message));
    return allLines(pdf);
}

} // namespace

class TestAdjustmentBook : public QObject
{
    Q_OBJECT

private slots:
    void newPointsAndTheirCorrection();
    void knownPointsAtBothEpochs();
    void sigmaAndDegreesOfFreedom_data();
    void sigmaAndDegreesOfFreedom();
    void hypothesisDifferences_data();
    void hypothesisDifferences();
    void leftOutBaseline();
    void cancelledOrNothingToPrint();

private:
    QTemporaryDir dir_;
};

void TestAdjustmentBook::newPointsAndTheirCorrection()
{
    const auto a = adjusted(QString(), true);
    const QList<Line> lines = bookLines(*a, dir_);
    for (const QString& number : {QStringLiteral("P1"), QStringLiteral("P2")}) {
        const int at = blockOf(lines, number, QStringLiteral("今期"));
        QVERIFY2(at >= 0 && at + 2 < lines.size(), qPrintable(number));
        QCOMPARE(lines[at + 1].texts().first(), QStringLiteral("補正量"));
        QCOMPARE(lines[at + 2].texts().first(), QStringLiteral("元期"));
        const Three current = lastThree(lines[at]);
        const Three correction = lastThree(lines[at + 1]);
        const Three reference = lastThree(lines[at + 2]);

        // The truth at 今期: where the point was laid out, moved by the correction.
        const Eigen::Vector3d truth = fixture::geodetic(a->network.position(number));
        const double b = angleOf(current.a), l = angleOf(current.b);
        QVERIFY(std::fabs((b - truth.x()) * 3600.0 - shiftLatitudeSeconds) < 5e-4);
        QVERIFY(std::fabs((l - truth.y()) * 3600.0 - shiftLongitudeSeconds) < 5e-4);
        QVERIFY(std::fabs(numberOf(current.c) - truth.z() - shiftHeight) < 0.02);
        // And as the result holds it, to the printed decimals.
        const AdjustedPoint& p = a->result.points[a->result.pointIndex(number)];
        QVERIFY(std::fabs(b - p.current.latitude) * 3600.0 <= 0.5e-5 + 1e-9);
        QVERIFY(std::fabs(numberOf(current.c) - p.current.height) <= 0.5e-4 + 1e-9);

        // Taken back to 元期 by the correction with the opposite sign.
        QCOMPARE(numberOf(correction.a), -shiftLatitudeSeconds);
        QCOMPARE(numberOf(correction.b), -shiftLongitudeSeconds);
        QCOMPARE(numberOf(correction.c), -shiftHeight);
        QVERIFY(std::fabs((angleOf(reference.a) - b) * 3600.0 + shiftLatitudeSeconds) < 1.1e-5);
        QVERIFY(std::fabs((angleOf(reference.b) - l) * 3600.0 + shiftLongitudeSeconds) < 1.1e-5);
        QVERIFY(std::fabs(numberOf(reference.c) - numberOf(current.c) + shiftHeight) < 1.1e-4);
    }
    // The parameter file is named.
    const bool named = std::any_of(lines.begin(), lines.end(), [](const Line& line) {
        return line.texts().contains(QStringLiteral("uniform.par"));
    });
    QVERIFY(named);
}

void TestAdjustmentBook::knownPointsAtBothEpochs()
{
    const auto a = adjusted(QString(), true);
    const QList<Line> lines = bookLines(*a, dir_);
    for (const QString& number : {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}) {
        const int at = blockOf(lines, number, QStringLiteral("元期"));
        QVERIFY2(at >= 0 && at + 2 < lines.size(), qPrintable(number));
        QCOMPARE(lines[at + 2].texts().first(), QStringLiteral("今期"));
        const Three reference = lastThree(lines[at]);
        const Three correction = lastThree(lines[at + 1]);
        const Three current = lastThree(lines[at + 2]);
        // 元期 as the known point was given: where it was laid out.
        const Eigen::Vector3d given = fixture::geodetic(a->network.position(number));
        QVERIFY(std::fabs(angleOf(reference.a) - given.x()) * 3600.0 < 1e-5);
        QVERIFY(std::fabs(angleOf(reference.b) - given.y()) * 3600.0 < 1e-5);
        QCOMPARE(numberOf(correction.a), shiftLatitudeSeconds);
        QCOMPARE(numberOf(correction.b), shiftLongitudeSeconds);
        QCOMPARE(numberOf(correction.c), shiftHeight);
        QVERIFY(std::fabs((angleOf(current.a) - angleOf(reference.a)) * 3600.0 - shiftLatitudeSeconds) < 1.1e-5);
        QVERIFY(std::fabs((angleOf(current.b) - angleOf(reference.b)) * 3600.0 - shiftLongitudeSeconds) < 1.1e-5);
        QVERIFY(std::fabs(numberOf(current.c) - numberOf(reference.c) - shiftHeight) < 1.1e-4);
    }
}

void TestAdjustmentBook::sigmaAndDegreesOfFreedom_data()
{
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<int>("unknownPoints");
    // Seven baselines, three equations each; three unknowns per point not held.
    QTest::newRow("all known points held") << QString() << 2;
    QTest::newRow("K2 alone held") << QStringLiteral("K2") << 4;
}

void TestAdjustmentBook::sigmaAndDegreesOfFreedom()
{
    QFETCH(QString, fixed);
    QFETCH(int, unknownPoints);
    const auto a = adjusted(fixed, false);
    const QList<Line> lines = bookLines(*a, dir_);
    QCOMPARE(valueAfter(lines, QStringLiteral("観測方程式の数")), QString::number(3 * a->baselines));
    QCOMPARE(valueAfter(lines, QStringLiteral("未知数の数")), QString::number(3 * unknownPoints));
    const int dof = 3 * a->baselines - 3 * unknownPoints;
    QCOMPARE(valueAfter(lines, QStringLiteral("自由度")), QString::number(dof));
    const double vpv = numberOf(valueAfter(lines, QStringLiteral("vPv")));
    const double sigma0 = numberOf(valueAfter(lines, QStringLiteral("σ₀")));
    QVERIFY(vpv > 0);
    QVERIFY(std::fabs(sigma0 - std::sqrt(vpv / dof)) < 1e-4);
    // Millimetres of error against limits of centimetres.
    QCOMPARE(valueAfter(lines, QStringLiteral("判定")), QStringLiteral("合格"));
}

void TestAdjustmentBook::hypothesisDifferences_data()
{
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QStringList>("compared");
    QTest::newRow("all held: no differences") << QString() << QStringList{};
    QTest::newRow("K1 held") << QStringLiteral("K1") << QStringList{"K2", "K3"};
    QTest::newRow("K3 held") << QStringLiteral("K3") << QStringList{"K1", "K2"};
}

void TestAdjustmentBook::hypothesisDifferences()
{
    QFETCH(QString, fixed);
    QFETCH(QStringList, compared);
    const auto a = adjusted(fixed, false);
    const QList<Line> lines = bookLines(*a, dir_);
    int heading = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].texts().join(QString()).contains(QStringLiteral("既知点との差")))
            heading = i;
    QCOMPARE(heading >= 0, !compared.isEmpty());
    if (compared.isEmpty())
        return;
    // pdftotext parts words where kanji meet kana: the line is read without its blanks.
    QVERIFY(lines[heading].texts().join(QString()).contains(QStringLiteral("(固定点%1)").arg(fixed)));
    QStringList found;
    for (int i = heading + 1; i < lines.size(); ++i) {
        const QStringList t = lines[i].texts();
        if (t.size() != 6 || !compared.contains(t.first()))
            continue;
        found << t.first();
        // The baselines err by millimetres: so does the known point adjusted.
        for (int k = 2; k < 5; ++k)
            QVERIFY2(std::fabs(numberOf(t[k])) < 0.02, qPrintable(t.join(u' ')));
        // The distance between the given positions, worked out from the layout.
        const Eigen::Vector3d d = a->network.position(t.first()) - a->network.position(fixed);
        QVERIFY(std::fabs(numberOf(t[5]) - d.norm()) < 0.0006);
    }
    QCOMPARE(found, compared);
}

void TestAdjustmentBook::leftOutBaseline()
{
    // Baseline 8's covariance cannot weight it: it is named with its reason at the end,
    // and counts in no equation.
    const auto a = adjusted(QString(), false, true, true);
    const QList<Line> lines = bookLines(*a, dir_);
    int heading = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].texts().join(QString()).contains(QStringLiteral("平均に使用しなかったもの")))
            heading = i;
    QVERIFY(heading >= 0);
    QVERIFY(heading + 2 < lines.size());
    const QStringList row = lines[heading + 2].texts();
    QCOMPARE(row.first(), QStringLiteral("8"));
    QVERIFY(row.size() > 1);
    QCOMPARE(valueAfter(lines, QStringLiteral("観測方程式の数")), QString::number(3 * a->baselines));
    QVERIFY(linesStarting(lines, QStringLiteral("8")).size() == 1);
}

void TestAdjustmentBook::cancelledOrNothingToPrint()
{
    const auto a = adjusted(QString(), true);
    const QString pdf = dir_.filePath(QStringLiteral("cancelled.pdf"));
    int asked = 0;
    const Outcome cancelled = WriteAdjustmentBookPdf(a->source, pdf, [&](qint64, qint64) {
        ++asked;
        return false;
    });
    QVERIFY(WasCancelled(cancelled));
    QCOMPARE(asked, 1);
    QVERIFY(!QFile::exists(pdf));

    DocumentSource empty = a->source;
    empty.adjustment = nullptr;
    const Outcome refused = WriteAdjustmentBookPdf(empty, pdf);
    QVERIFY(!refused);
    QVERIFY(!refused.message.isEmpty());
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TestAdjustmentBook)
#include "tst_adjustmentbook.moc"
