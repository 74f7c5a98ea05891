// Angles as people type them into a table, the numeric data file's packed form, and the
// angle text with as many decimals of seconds as a file needs to give a value back.
#include "geodesy/dmstext.h"
#include "geodesy/geodetictext.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {

double dms(double d, double m, double s)
{
    return d + m / 60.0 + s / 3600.0;
}

// One part in ten to the eleven of a degree is far below anything an angle text shows.
bool near(double a, double b, double tolerance = 1e-11)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace

class TestDmsText : public QObject
{
    Q_OBJECT

private slots:
    void typedAngles_data();
    void typedAngles();
    void packedAngles_data();
    void packedAngles();
    void textWithMoreDecimals_data();
    void textWithMoreDecimals();
    void moreDecimalsComeBack();
};

void TestDmsText::typedAngles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("degrees");

    QTest::newRow("the program's text") << "35°39′29.1234″" << true << dms(35, 39, 29.1234);
    QTest::newRow("south, the sign over all") << "-35°39′29.1234″" << true << -dms(35, 39, 29.1234);
    QTest::newRow("ASCII minute and second") << "139°44'05.5\"" << true << dms(139, 44, 5.5);
    QTest::newRow("blanks around and inside") << " 139° 44′ 5″ " << true << dms(139, 44, 5);
    QTest::newRow("under a degree west") << "-0°34′22.65″" << true << -dms(0, 34, 22.65);
    QTest::newRow("sixty minutes") << "35°60′00″" << false << 0.0;
    QTest::newRow("sixty seconds") << "35°39′60″" << false << 0.0;
    QTest::newRow("minutes with decimals") << "35°39.5′00″" << false << 0.0;
    QTest::newRow("degrees with decimals") << "35.5°39′00″" << false << 0.0;
    QTest::newRow("four-digit degrees") << "1000°00′00″" << false << 0.0;
    QTest::newRow("something after the seconds") << "35°39′29″N" << false << 0.0;
    QTest::newRow("no second sign") << "35°39′29" << false << 0.0;
    QTest::newRow("decimal degrees") << "35.658" << false << 0.0;
    QTest::newRow("two signs") << "--35°39′29″" << false << 0.0;
    QTest::newRow("sign on the minutes") << "35°-39′29″" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestDmsText::typedAngles()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, degrees);
    const std::optional<double> angle = ReadTypedDmsText(text);
    QCOMPARE(angle.has_value(), read);
    if (read)
        QVERIFY2(near(*angle, degrees), qPrintable(QString::number(*angle, 'g', 17)));
}

void TestDmsText::packedAngles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("degrees");

    QTest::newRow("numeric data file") << "35.39291234" << true << dms(35, 39, 29.1234);
    QTest::newRow("longitude") << "139.44055000" << true << dms(139, 44, 5.5);
    QTest::newRow("more decimals of seconds") << "35.3929123456" << true << dms(35, 39, 29.123456);
    QTest::newRow("short: 35.3 is 35°30′") << "35.3" << true << dms(35, 30, 0);
    QTest::newRow("minutes only") << "35.39" << true << dms(35, 39, 0);
    QTest::newRow("whole degrees") << "139" << true << 139.0;
    QTest::newRow("south") << "-0.3000" << true << -0.5;
    QTest::newRow("plus sign") << "+35.1500" << true << 35.25;
    QTest::newRow("blanks") << " 35.39291234 " << true << dms(35, 39, 29.1234);
    QTest::newRow("sixty minutes") << "35.6000" << false << 0.0;
    QTest::newRow("sixty seconds") << "35.3960" << false << 0.0;
    QTest::newRow("letters") << "35.39x" << false << 0.0;
    QTest::newRow("exponent") << "3.5e1" << false << 0.0;
    QTest::newRow("an angle text") << "35°39′29″" << false << 0.0;
    QTest::newRow("four-digit degrees") << "1000.0000" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("a sign alone") << "-" << false << 0.0;
}

void TestDmsText::packedAngles()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, degrees);
    const std::optional<double> angle = ReadPackedDmsText(text);
    QCOMPARE(angle.has_value(), read);
    if (read)
        QVERIFY2(near(*angle, degrees), qPrintable(QString::number(*angle, 'g', 17)));
}

void TestDmsText::textWithMoreDecimals_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("eight decimals") << dms(35, 39, 29.12345678) << 8 << "35°39′29.12345678″";
    QTest::newRow("west") << -dms(139, 5, 7.25) << 8 << "-139°05′07.25000000″";
    QTest::newRow("seconds round up to a minute") << dms(35, 59, 59.999999999) << 8 << "36°00′00.00000000″";
    QTest::newRow("no decimals") << dms(1, 2, 3.4) << 0 << "1°02′03″";
    QTest::newRow("no decimals, carried") << dms(1, 2, 59.6) << 0 << "1°03′00″";
    QTest::newRow("the five of the import") << dms(35, 39, 29.123456) << 5 << "35°39′29.12346″";
}

void TestDmsText::textWithMoreDecimals()
{
    QFETCH(double, degrees);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(DmsTextFromDegrees(degrees, decimals), text);
}

void TestDmsText::moreDecimalsComeBack()
{
    // Eight decimals give any latitude or longitude back within a hundred-millionth of a
    // second (plus the arithmetic of reading).
    QRandomGenerator random(21);
    for (int i = 0; i < 20000; ++i) {
        const double degrees = (random.generateDouble() * 2 - 1) * 180;
        const QString text = DmsTextFromDegrees(degrees, 8);
        const std::optional<double> back = ReadTypedDmsText(text);
        QVERIFY2(back, qPrintable(text));
        QVERIFY2(std::fabs(*back - degrees) * 3600 <= 0.5e-8 + 1e-10, qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(TestDmsText)
#include "tst_dmstext.moc"
