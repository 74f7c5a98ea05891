// The printed 網図 as a reader finds it: the points labelled with number and name, the
// note of the ellipses' magnification, and the error ellipses where the network's points
// lie. The page is rasterised and the red ellipses found in it: their centres must form
// the network's shape as laid out in metres north and east (north up, east right, to
// one scale), and the largest must be as large as its semi-axes at the stated
// magnification.
#include "pdfwords.h"
#include "results/networkdiagram.h"
#include "resultsfixture.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace pdfwords;
using resultsfixture::Survey;

namespace {

constexpr int dpi = 150;
constexpr double pxPerPt = dpi / 72.0;
constexpr double pxPerMm = dpi / 25.4;

QImage rasterise(const QString& pdf, const QTemporaryDir& dir)
{
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             QStringLiteral("-singlefile"), pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}

bool isRed(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120;
}

// The bounding box of the red pixels within `radius` of `around` (pixels).
QRectF redBox(const QImage& image, const QPointF& around, double radius)
{
    QRectF box;
    const int x0 = std::max(0, int(around.x() - radius));
    const int x1 = std::min(image.width() - 1, int(around.x() + radius));
    const int y0 = std::max(0, int(around.y() - radius));
    const int y1 = std::min(image.height() - 1, int(around.y() + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (isRed(image.pixel(x, y)))
                box = box.isNull() ? QRectF(x, y, 1, 1) : box.united(QRectF(x, y, 1, 1));
    return box;
}

const Word* findWord(const QList<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

} // namespace

class TestNetworkDiagram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labelsAndNote();
    void ellipsesWhereThePointsAre();
    void magnificationIsRound_data();
    void magnificationIsRound();
    void withoutAdjustment();

private:
    QTemporaryDir dir_;
    std::unique_ptr<Survey> survey_;
    QString pdf_;
    QList<Word> words_;
};

void TestNetworkDiagram::initTestCase()
{
    survey_ = std::make_unique<Survey>(Eigen::Vector3d(0.004, -0.006, 0.004));
    QVERIFY(survey_->adjustment);
    pdf_ = dir_.filePath(QStringLiteral("network.pdf"));
    const Outcome written = WriteNetworkDiagramPdf(survey_->source, pdf_);
    QVERIFY2(written, qPrintable(written.message));
    words_ = pageWords(pdf_, 1);
    QVERIFY(!words_.isEmpty());
}

void TestNetworkDiagram::labelsAndNote()
{
    QVERIFY(findWord(words_, QStringLiteral("網図")));
    for (const QString& number : {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("P1"),
                                  QStringLiteral("P2"), QStringLiteral("P3")}) {
        // The name on the line under the number; a known point's from the known points.
        const QString expected =
            number.startsWith(u'K') ? QStringLiteral("既知") + number : survey_->net.nameOf(number);
        const Word* name = findWord(words_, expected);
        QVERIFY2(name, qPrintable(number));
        bool above = false;
        for (const Word& w : words_)
            above = above || (w.text == number && w.box.bottom() <= name->box.top() + 1 &&
                              name->box.top() - w.box.bottom() < 3 &&
                              std::fabs(w.box.left() - name->box.left()) < 1);
        QVERIFY2(above, qPrintable(number));
    }
    const QList<Line> lines = linesOf(words_);
    bool note = false;
    for (const Line& l : lines) {
        const QStringList t = l.texts();
        const qsizetype at = t.indexOf(QStringLiteral("位置の縮尺の"));
        note = note || (at >= 0 && at + 2 < t.size() && t[at + 2] == u"倍で表示");
    }
    QVERIFY(note);
    QVERIFY(findWord(words_, QStringLiteral("第IX系")) ||
            findWord(words_, QStringLiteral("平面直角座標系")));
}

void TestNetworkDiagram::ellipsesWhereThePointsAre()
{
    const QImage page = rasterise(pdf_, dir_);
    QVERIFY(!page.isNull());
    const QStringList points{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
    QList<QPointF> centres;
    QList<QRectF> boxes;
    for (const QString& number : points) {
        const Word* name = findWord(words_, survey_->net.nameOf(number));
        QVERIFY(name);
        const QRectF box = redBox(page, name->box.center() * pxPerPt, 12 * pxPerMm);
        QVERIFY2(!box.isNull(), qPrintable(number));
        centres << box.center();
        boxes << box;
    }
    // Page pixels per metre from the first pair; every pair must agree with it, in length
    // and in direction (east to the right, north up).
    const auto planeVector = [](const QString& from, const QString& to) {
        const QPointF a = resultsfixture::planeOf(from);
        const QPointF b = resultsfixture::planeOf(to);
        return QPointF(b.y() - a.y(), -(b.x() - a.x())); // east → right, north → up
    };
    const auto length = [](const QPointF& v) { return std::hypot(v.x(), v.y()); };
    const double scale =
        length(centres[1] - centres[0]) / length(planeVector(points[0], points[1]));
    QVERIFY(scale > 0);
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const QPointF drawn = centres[j] - centres[i];
            const QPointF plane = planeVector(points[i], points[j]) * scale;
            QVERIFY2(length(drawn - plane) < 0.01 * length(plane),
                     qPrintable(QStringLiteral("%1-%2: drawn (%3, %4), expected (%5, %6)")
                                    .arg(points[i], points[j])
                                    .arg(drawn.x())
                                    .arg(drawn.y())
                                    .arg(plane.x())
                                    .arg(plane.y())));
        }
    }

    // The largest ellipse's extent north and east at the stated magnification.
    double magnification = 0;
    const QList<Line> lines = linesOf(words_);
    for (const Line& l : lines) {
        const QStringList t = l.texts();
        const qsizetype at = t.indexOf(QStringLiteral("位置の縮尺の"));
        if (at >= 0 && at + 1 < t.size())
            magnification = QString(t[at + 1]).remove(u',').toDouble();
    }
    QVERIFY(magnification > 0);
    const AdjustmentResult& r = *survey_->adjustment;
    qsizetype largest = -1;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const AdjustedPoint& p = r.points[r.pointIndex(points[i])];
        QVERIFY(p.ellipse);
        if (largest < 0 || p.ellipse->a > r.points[r.pointIndex(points[largest])].ellipse->a)
            largest = i;
    }
    const ErrorEllipse e = *r.points[r.pointIndex(points[largest])].ellipse;
    const double t = e.azimuth * std::numbers::pi / 180.0;
    const double north = std::hypot(e.a * std::cos(t), e.b * std::sin(t)) * magnification * scale;
    const double east = std::hypot(e.a * std::sin(t), e.b * std::cos(t)) * magnification * scale;
    const QRectF box = boxes[largest];
    const double pen = 0.3 * pxPerMm; // the outline's width, half of it each side
    QVERIFY2(
        std::fabs(box.height() - pen - 2 * north) < 0.5 * pxPerMm,
        qPrintable(
            QStringLiteral("height %1 px, expected %2").arg(box.height()).arg(2 * north + pen)));
    QVERIFY2(std::fabs(box.width() - pen - 2 * east) < 0.5 * pxPerMm,
             qPrintable(
                 QStringLiteral("width %1 px, expected %2").arg(box.width()).arg(2 * east + pen)));
    // A few millimetres on paper, as chosen.
    QVERIFY(e.a * magnification * scale / pxPerMm > 1.5);
    QVERIFY(e.a * magnification * scale / pxPerMm <= 4.01);
}

void TestNetworkDiagram::magnificationIsRound_data()
{
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("mmPerMetre");
    QTest::addColumn<double>("expected");
    // 4 mm / (0.002 m · 0.02 mm/m) = 100 000.
    QTest::newRow("exact") << 0.002 << 0.02 << 100000.0;
    // 4 / (0.0013 · 0.016) = 192 307: the round number below it.
    QTest::newRow("down to 1-2-5") << 0.0013 << 0.016 << 100000.0;
    QTest::newRow("to 5") << 0.001 << 0.0075 << 500000.0;
    // An ellipse already larger than 4 mm at the map's scale is drawn smaller.
    QTest::newRow("below one") << 10.0 << 1.0 << 0.2;
    QTest::newRow("no ellipse") << 0.0 << 0.02 << 1.0;
}

void TestNetworkDiagram::magnificationIsRound()
{
    QFETCH(double, largest);
    QFETCH(double, mmPerMetre);
    QFETCH(double, expected);
    QCOMPARE(EllipseMagnification(largest, mmPerMetre), expected);
}

void TestNetworkDiagram::withoutAdjustment()
{
    Survey survey;
    survey.source.adjustment = nullptr;
    survey.source.adjustmentProblem = QStringLiteral("既知点が指定されていません");
    const QString path = dir_.filePath(QStringLiteral("none.pdf"));
    const Outcome outcome = WriteNetworkDiagramPdf(survey.source, path);
    QVERIFY(!outcome);
    QVERIFY(outcome.message.contains(QStringLiteral("既知点が指定されていません")));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestNetworkDiagram)
#include "tst_networkdiagram.moc"
