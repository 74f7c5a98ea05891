// GPS time against UTC. The expected values come from the IERS Bulletin C figures of
// TAI - UTC (GPS time is TAI - 19 s), and the UTC readings are worked out by hand from
// them, second by second around the steps.
#include "model/datetimetext.h"
#include "model/leapseconds.h"

#include <QTest>

class TestLeapSeconds : public QObject
{
    Q_OBJECT

private slots:
    void utcOfGpsTime_data();
    void utcOfGpsTime();
};

void TestLeapSeconds::utcOfGpsTime_data()
{
    QTest::addColumn<QString>("gps");
    QTest::addColumn<int>("taiMinusUtc"); // as Bulletin C gives it for that instant
    QTest::addColumn<QString>("utc");

    QTest::newRow("GPS epoch") << "1980/01/06" << 19 << "1980/01/06";
    QTest::newRow("before the first step") << "1981/06/30 23:59:59" << 19 << "1981/06/30 23:59:59";
    // The inserted second 1981/06/30 23:59:60 UTC is GPS 1981/07/01 0:00:00; a date-time
    // cannot show it, and it reads as the second after it.
    QTest::newRow("the first inserted second") << "1981/07/01" << 19 << "1981/07/01";
    QTest::newRow("after the first step") << "1981/07/01 0:00:01" << 20 << "1981/07/01";
    QTest::newRow("1988") << "1988/03/01 12:00:00" << 24 << "1988/03/01 11:59:55";
    QTest::newRow("2004, the grid's example") << "2004/12/31 20:00:00" << 32 << "2004/12/31 19:59:47";
    QTest::newRow("last second before 2006") << "2006/01/01 0:00:12" << 32 << "2005/12/31 23:59:59";
    QTest::newRow("inserted second of 2005") << "2006/01/01 0:00:13" << 32 << "2006/01/01";
    QTest::newRow("first second of 2006") << "2006/01/01 0:00:14" << 33 << "2006/01/01";
    QTest::newRow("2006, one second on") << "2006/01/01 0:00:15" << 33 << "2006/01/01 0:00:01";
    QTest::newRow("2012 before its step") << "2012/06/30 12:00:00" << 34 << "2012/06/30 11:59:45";
    QTest::newRow("2015 after its step") << "2015/07/01 0:00:17" << 36 << "2015/07/01";
    QTest::newRow("last day of 2016") << "2016/12/31 23:59:59" << 36 << "2016/12/31 23:59:42";
    QTest::newRow("2017 after its step") << "2017/01/01 0:00:18" << 37 << "2017/01/01";
    QTest::newRow("2024") << "2024/05/01 9:00:00" << 37 << "2024/05/01 8:59:42";
}

void TestLeapSeconds::utcOfGpsTime()
{
    QFETCH(QString, gps);
    QFETCH(int, taiMinusUtc);
    QFETCH(QString, utc);
    const std::optional<qint64> gpsSeconds = DateTimeTextKey(gps);
    QVERIFY(gpsSeconds);
    const int gpsMinusTai = -19;
    QCOMPARE(GpsMinusUtcSeconds(*gpsSeconds), taiMinusUtc + gpsMinusTai);
    QCOMPARE(DateTimeTextFromEpochSeconds(UtcFromGpsSeconds(*gpsSeconds)), utc);
}

QTEST_GUILESS_MAIN(TestLeapSeconds)
#include "tst_leapseconds.moc"
