// The printed 精度管理表 as a reader of the page finds it: each value on the line of its
// label, after it, with its tolerance and verdict; the largest values computed here from
// the adjustment's residuals and cofactors, not read from the result's own summary.
#include "document/document.h"
#include "document/documentresults.h"
#include "examplesurvey.h"
#include "pdfwords.h"
#include "results/accuracytable.h"
#include "resultsfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace pdfwords;
using resultsfixture::Survey;

namespace {

// Every line of every page, the pages one after the other.
QList<Line> documentLines(const QString& pdf)
{
    QList<Line> lines;
    // Reads pages from 1 upward and stops at the first page for which pageWords gives no words, so
    // at most 19 pages are read; each page's lines are appended after the previous page's lines.
    for (int page = 1; page < 20; ++page) {
        const QList<Word> words = pageWords(pdf, page);
        if (words.isEmpty())
            break;
        lines << linesOf(words);
    }
    return lines;
}

// Whether `expected` appear on one line in this order, each word after the one before
// (other words may lie between). The first is the label: the line is the one it begins.
bool inOrder(const QList<Line>& lines, const QStringList& expected, QString* seen = nullptr)
{
    // Each expected entry is split by wordsOf, so a value that holds blanks, such as the period
    // row's date range, becomes several words, and each of them must appear in turn.
    QStringList words;
    for (const QString& e : expected)
        words << wordsOf(e);
    for (const Line& line : lines) {
        const QStringList texts = line.texts();
        // Only the first occurrence of the label on a line anchors the search; lines without the
        // label are skipped, so a value found on another line never counts.
        qsizetype at = texts.indexOf(words.first());
        if (at < 0)
            continue;
        // `seen` keeps the last line that held the label, even one that failed, so a failed check
        // prints the nearest candidate; if no line held it, `seen` keeps whatever an earlier call
        // left.
        if (seen)
            *seen = texts.join(u' ');
        bool all = true;
        for (qsizetype k = 1; k < words.size() && all; ++k) {
            // The search starts just past the previous match, so any hit lies after it and a miss
            // gives −1. Example: texts {"σ₀", "0.004"} with label at 0 finds "0.004" at 1; a line
            // lacking it yields −1 and `all` turns false.
            const qsizetype next = texts.indexOf(words[k], at + 1);
            all = next > at;
            at = next;
        }
        // A failed line does not end the search: a later line that begins with the same label may
        // still hold every word in order.
        if (all)
            return true;
    }
    return false;
}

// Whether a line reads `text`, its words put together: pdftotext breaks a bold sentence
// where it likes.
bool anyLineReads(const QList<Line>& lines, QString text)
{
    // Blanks are dropped from the sought text and the line is joined without separators, so the
    // match holds however pdftotext splits the sentence into words.
    text.remove(u' ');
    for (const Line& line : lines)
        if (line.texts().join(QString()).contains(text))
            return true;
    return false;
}

// Formats metres with three decimals, that is to the millimetre, as the table prints them.
QString mm(double metres)
{
    const double rounded = std::round(metres * 1000) / 1000;
    // A rounded value of zero is replaced by +0.0, so −0.0004 prints "0.000" and not "-0.000".
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 3);
}

// σ₀ = √(Σ vᵀ Σ⁻¹ v / f) over the adjusted baselines.
double sigma0Of(const AdjustmentResult& r)
{
    // vPv sums each baseline's residual weighted by its inverse covariance; the degrees of freedom
    // come from the result's summary, only the sum is worked out here.
    double vPv = 0;
    for (const AdjustedBaseline& b : r.baselines)
        vPv += b.residual.dot(b.covariance.inverse() * b.residual);
    return std::sqrt(vPv / r.summary.dof);
}

// The largest σ found and the point it belongs to.
struct Largest
{
    // Starts below any possible σ, so the first free point always replaces it; `point` stays null
    // only when every point is fixed.
    double value = -1;
    const AdjustedPoint* point = nullptr;
};

// σ₀·√Q of an adjusted point in north + east (horizontal) or up, Q turned into the
// point's own north, east, up by the hand-written frame.
Largest largestSigma(const AdjustmentResult& r, bool horizontal)
{
    const double s0 = sigma0Of(r);
    Largest l;
    for (const AdjustedPoint& p : r.points) {
        // Held points are left out, so only new points compete.
        if (p.fixed)
            continue;
        const Eigen::Matrix3d R = fixture::neuAt(p.position);
        // Rotates the cofactor into the point's own frame as R·Q·Rᵀ, whose diagonal then holds
        // north, east and up. Example: q(0,0)=4e-6, q(1,1)=5e-6 and σ₀=1.2 give a horizontal σ of
        // 1.2·√9e-6 = 0.0036.
        const Eigen::Matrix3d q = R * p.cofactor * R.transpose();
        const double sigma = s0 * std::sqrt(horizontal ? q(0, 0) + q(1, 1) : q(2, 2));
        // Strictly greater, so of two equal values the earlier point is kept.
        if (sigma > l.value)
            l = {sigma, &p};
    }
    return l;
}

QString write(const DocumentSource& source, const QTemporaryDir& dir,
              const QString& name = QStringLiteral("t.pdf"))
{
    const QString path = dir.filePath(name);
    // The written path is returned only when the Outcome tests true; otherwise the result is an
    // empty string.
    const Outcome written = WriteAccuracyTablePdf(source, path);
    return written ? path : QString();
}

} // namespace

// Each slot writes into the one temporary directory `dir_`; most use the default name, so each
// write replaces the file the previous one left.
class TestAccuracyTable : public QObject
{
    Q_OBJECT

private slots:
    void headerFields_data();
    void headerFields();
    void adjustmentFigures();
    void linesAgainstTolerances_data();
    void linesAgainstTolerances();
    void equipmentWithSerialNumbers();
    void withoutAdjustment();
    void cancelledWritesNothing();
    void exampleProject();

private:
    QTemporaryDir dir_;
};

void TestAccuracyTable::headerFields_data()
{
    // Each row lists a label, then the values that must follow it on the same line; a row with two
    // labels also checks that they share that line, in that order.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("作業名") << QStringList{QStringLiteral("作業名"),
                                           QStringLiteral("令和6年度 基準点測量")};
    QTest::newRow("地区名") << QStringList{QStringLiteral("地区名"), QStringLiteral("北山地区")};
    QTest::newRow("計画機関, 作業機関")
        << QStringList{QStringLiteral("計画機関"), QStringLiteral("北山市"),
                       QStringLiteral("作業機関"), QStringLiteral("北山測量株式会社")};
    QTest::newRow("期間, 主任技術者")
        << QStringList{QStringLiteral("期間"), QStringLiteral("2024/05/01 - 2024/06/30"),
                       QStringLiteral("主任技術者"), QStringLiteral("測量 太郎")};
    QTest::newRow("級, 方法") << QStringList{QStringLiteral("測量の級"), QStringLiteral("1級"),
                                             QStringLiteral("観測方法"),
                                             QStringLiteral("スタティック法")};
}

void TestAccuracyTable::headerFields()
{
    QFETCH(QStringList, expected);
    const Survey survey;
    // Every check below rests on the survey having been adjusted.
    QVERIFY(survey.adjustment);
    const QString pdf = write(survey.source, dir_);
    QVERIFY(!pdf.isEmpty());
    QString seen;
    QVERIFY2(inOrder(documentLines(pdf), expected, &seen), qPrintable(seen));
}

void TestAccuracyTable::adjustmentFigures()
{
    // The vector is the error planted in the network, as `upError` is in linesAgainstTolerances,
    // so the residuals are not all zero.
    const Survey survey(Eigen::Vector3d(0.004, -0.006, 0.004));
    QVERIFY(survey.adjustment);
    const AdjustmentResult& r = *survey.adjustment;
    const QList<Line> lines = documentLines(write(survey.source, dir_));
    QString seen;

    // σ₀ is worked out here from residuals and covariances, not taken from the summary, and
    // compared at the printed three decimals.
    QVERIFY2(inOrder(lines,
                     {QStringLiteral("単位重量当たりの標準偏差"), QStringLiteral("σ₀"),
                      QString::number(sigma0Of(r), 'f', 3)},
                     &seen),
             qPrintable(seen));

    // |adjusted| − |observed|, the largest in size, and where it is.
    const AdjustedBaseline* worst = nullptr;
    // `slope` holds the signed difference with the largest magnitude; `worst` starts null so the
    // first baseline is always taken, later ones only when strictly larger in size.
    double slope = 0;
    for (const AdjustedBaseline& b : r.baselines) {
        // The change in length, not the length of the residual vector. Example: observed length
        // 1000.000 m and adjusted 1000.004 m give v = 0.004, printed "0.004".
        const double v = (b.observed + b.residual).norm() - b.observed.norm();
        if (!worst || std::fabs(v) > std::fabs(slope)) {
            worst = &b;
            slope = v;
        }
    }
    QVERIFY(worst);
    // The line must carry the count of baselines, the largest value, its tolerance, the baseline
    // it came from and the verdict, in that order.
    QVERIFY2(inOrder(lines,
                     {QStringLiteral("斜距離の残差"), QStringLiteral("8 基線"),
                      QStringLiteral("最大"), mm(slope), QStringLiteral("0.080"),
                      QStringLiteral("基線 %1").arg(worst->baseline), QStringLiteral("合格")},
                     &seen),
             qPrintable(seen));

    const Largest h = largestSigma(r, true);
    QVERIFY(h.point);
    QVERIFY2(inOrder(lines,
                     {QStringLiteral("新点の位置の標準偏差"), QStringLiteral("3 点"),
                      QStringLiteral("σH"), mm(h.value), QStringLiteral("0.100"), h.point->number,
                      survey.net.nameOf(h.point->number), QStringLiteral("合格")},
                     &seen),
             qPrintable(seen));
    // The up line is matched from σU; here the point's name is not sought.
    const Largest u = largestSigma(r, false);
    QVERIFY(u.point);
    QVERIFY2(inOrder(lines,
                     {QStringLiteral("σU"), mm(u.value), QStringLiteral("0.200"), u.point->number,
                      QStringLiteral("合格")},
                     &seen),
             qPrintable(seen));
}

void TestAccuracyTable::linesAgainstTolerances_data()
{
    QTest::addColumn<double>("upError");
    QTest::addColumn<double>("repeatUp");
    QTest::addColumn<double>("horizontalLimit");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("expectedOther"); // the same with the value's sign turned

    // The loops through P1 → P3 close by the error planted in it; the shortest of them
    // has three sides, so the one nearest its limit is against 30 mm·√3.
    QTest::newRow("loop within") << 0.040 << 0.0 << 0.1
                                 << QStringList{QStringLiteral("ΔU"), QStringLiteral("0.040"),
                                                QStringLiteral("0.052"), QStringLiteral("(N=3)"),
                                                QStringLiteral("合格")}
                                 << QStringList{QStringLiteral("ΔU"), QStringLiteral("-0.040"),
                                                QStringLiteral("0.052"), QStringLiteral("(N=3)"),
                                                QStringLiteral("合格")};
    // 30 mm·√3 = 0.05196 m, printed "0.052": 0.040 lies within it and 0.080 beyond it, so only the
    // verdict word changes between the two rows.
    QTest::newRow("loop beyond") << 0.080 << 0.0 << 0.1
                                 << QStringList{QStringLiteral("ΔU"), QStringLiteral("0.080"),
                                                QStringLiteral("0.052"), QStringLiteral("(N=3)"),
                                                QStringLiteral("不合格")}
                                 << QStringList{QStringLiteral("ΔU"), QStringLiteral("-0.080"),
                                                QStringLiteral("0.052"), QStringLiteral("(N=3)"),
                                                QStringLiteral("不合格")};
    // The second observation of K1 → P1 is 5 mm higher than the first.
    QTest::newRow("repeat") << 0.0 << 0.005 << 0.1
                            << QStringList{QStringLiteral("ΔU"), QStringLiteral("0.005"),
                                           QStringLiteral("0.030"), QStringLiteral("K1 - P1"),
                                           QStringLiteral("合格")}
                            << QStringList{QStringLiteral("ΔU"), QStringLiteral("-0.005"),
                                           QStringLiteral("0.030"), QStringLiteral("K1 - P1"),
                                           QStringLiteral("合格")};
    // The repeat tolerance is 0.030, so 45 mm between the two observations fails where 5 mm
    // passed.
    QTest::newRow("repeat beyond")
        << 0.0 << 0.045 << 0.1
        << QStringList{QStringLiteral("ΔU"), QStringLiteral("0.045"), QStringLiteral("0.030"),
                       QStringLiteral("K1 - P1"), QStringLiteral("不合格")}
        << QStringList{QStringLiteral("ΔU"), QStringLiteral("-0.045"), QStringLiteral("0.030"),
                       QStringLiteral("K1 - P1"), QStringLiteral("不合格")};
    // A limit stricter than any point's σH: rounded to millimetres it is nothing.
    QTest::newRow("σH beyond a strict limit")
        << 0.0 << 0.005 << 0.0004
        << QStringList{QStringLiteral("σH"), QStringLiteral("0.000"), QStringLiteral("不合格")}
        << QStringList{QStringLiteral("σH"), QStringLiteral("0.000"), QStringLiteral("不合格")};
}

void TestAccuracyTable::linesAgainstTolerances()
{
    QFETCH(double, upError);
    QFETCH(double, repeatUp);
    QFETCH(double, horizontalLimit);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, expectedOther);
    SurveySettings settings;
    // Rows with 0.1 leave σH far inside its limit; the 0.0004 row makes σH fail even though it
    // prints as "0.000".
    settings.adjustment.horizontalSigmaLimit = horizontalLimit;
    const Survey survey(Eigen::Vector3d(0, 0, upError), repeatUp, settings);
    QVERIFY(survey.adjustment);
    const QList<Line> lines = documentLines(write(survey.source, dir_));
    QString seen;
    // Either sign is accepted, since the printed difference takes its sign from the direction in
    // which it is formed; when the first list fails, `seen` shows the second attempt's line.
    const bool found = inOrder(lines, expected, &seen) || inOrder(lines, expectedOther, &seen);
    QVERIFY2(found, qPrintable(seen));
}

void TestAccuracyTable::equipmentWithSerialNumbers()
{
    const Survey survey;
    const QList<Line> lines = documentLines(write(survey.source, dir_));
    QString seen;
    QVERIFY2(inOrder(lines,
                     {QStringLiteral("受信機"), QStringLiteral("GNSS-R 100"),
                      QStringLiteral("RSN-1001")},
                     &seen),
             qPrintable(seen));
    QVERIFY2(inOrder(lines,
                     {QStringLiteral("受信機"), QStringLiteral("GNSS-R 200"),
                      QStringLiteral("RSN-2002")},
                     &seen),
             qPrintable(seen));
    QVERIFY2(
        inOrder(lines,
                {QStringLiteral("ｱﾝﾃﾅ"), QStringLiteral("ANT-GEO"), QStringLiteral("ASN-7002")},
                &seen),
        qPrintable(seen));
    // A receiver only on a baseline switched off is not among those used.
    Survey off;
    // Occupation 1 gets a serial of its own and switchedOff holds 1; the table must then list the
    // receiver with RSN-1001 only, not RSN-OFF.
    off.net.model.occupations[1].receiverSN = QStringLiteral("RSN-OFF");
    off.source.switchedOff = {1};
    // Written under the default name, this replaces the file the first half of the test read.
    const QList<Line> without = documentLines(write(off.source, dir_));
    QVERIFY(!inOrder(without, {QStringLiteral("受信機"), QStringLiteral("GNSS-R 100"),
                               QStringLiteral("RSN-OFF")}));
    QVERIFY(inOrder(without, {QStringLiteral("受信機"), QStringLiteral("GNSS-R 100"),
                              QStringLiteral("RSN-1001")}));
}

void TestAccuracyTable::withoutAdjustment()
{
    Survey survey;
    // With no adjustment, the table must still be written: the notice, the given reason, an
    // uncomputed state, a failing overall verdict and the loop checks, but no σH line.
    survey.source.adjustment = nullptr;
    survey.source.adjustmentProblem = QStringLiteral("既知点が指定されていません");
    const QList<Line> lines = documentLines(write(survey.source, dir_));
    QString seen;
    QVERIFY(anyLineReads(lines, QStringLiteral("網平均計算は行われていません。")));
    QVERIFY(anyLineReads(lines, QStringLiteral("既知点が指定されていません")));
    QVERIFY2(inOrder(lines, {QStringLiteral("網平均計算"), QStringLiteral("未計算")}, &seen),
             qPrintable(seen));
    QVERIFY2(inOrder(lines, {QStringLiteral("総合"), QStringLiteral("不合格")}, &seen),
             qPrintable(seen));
    // The checks are there all the same.
    QVERIFY2(inOrder(lines,
                     {QStringLiteral("環閉合差"), QString::number(survey.checks->loops.size()),
                      QStringLiteral("環"), QStringLiteral("ΔN")},
                     &seen),
             qPrintable(seen));
    QVERIFY(!inOrder(lines, {QStringLiteral("σH")}));
}

void TestAccuracyTable::cancelledWritesNothing()
{
    const Survey survey;
    const QString path = dir_.filePath(QStringLiteral("cancelled.pdf"));
    int asked = 0;
    const Outcome outcome =
        WriteAccuracyTablePdf(survey.source, path, [&](qint64, qint64) { return ++asked < 3; });
    QVERIFY(WasCancelled(outcome));
    QCOMPARE(asked, 3);
    // A cancelled write leaves no file behind at the path.
    QVERIFY(!QFile::exists(path));
}

// The whole way from the menu: the example opened, its known points, the checks and the
// adjustment run as the Document holds them.
void TestAccuracyTable::exampleProject()
{
    Document document;
    // The example is opened and its known points added before the results are computed; the checks
    // and the adjustment both come from the Document.
    QVERIFY(document.open(examplesurvey::survey));
    QVERIFY(examplesurvey::addKnownPoints(document));
    const auto results = ComputeDocumentResults(document);
    // When no adjustment was made, the failure prints the reason the results give for it.
    QVERIFY2(results->adjustment, qPrintable(results->source.adjustmentProblem));
    QVERIFY(results->checks);
    const QList<Line> lines =
        documentLines(write(results->source, dir_, QStringLiteral("example.pdf")));
    QString seen;
    QVERIFY2(inOrder(lines,
                     {QStringLiteral("受信機"), QStringLiteral("Trimble NetR5"),
                      QStringLiteral("1584766086")},
                     &seen),
             qPrintable(seen));
    // The observation file's name is expected on the line of its label.
    QVERIFY2(
        inOrder(lines, {QStringLiteral("観測ﾃﾞｰﾀ"), QStringLiteral("sample-survey.xml")}, &seen),
        qPrintable(seen));
    // σ₀ is checked again against the value derived here, now for a network the Document adjusted
    // itself.
    QVERIFY2(inOrder(lines,
                     {QStringLiteral("単位重量当たりの標準偏差"), QStringLiteral("σ₀"),
                      QString::number(sigma0Of(*results->adjustment), 'f', 3)},
                     &seen),
             qPrintable(seen));
}

QTEST_MAIN(TestAccuracyTable)
#include "tst_accuracytable.moc"
