// The known-point file: its reader in both encodings, its refusals, its export and the
// rows a spreadsheet pastes.
#include "model/textcodec.h"
#include "project/csvrecords.h"
#include "project/knownpointfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

double dms(double d, double m, double s)
{
    return d + m / 60.0 + s / 3600.0;
}

// Point, name, latitude, longitude and heights as a line, angles to 1e-9″ so that two
// reads of one value agree.
QString describe(const KnownPoint& p)
{
    const auto height = [](const std::optional<double>& h) {
        return h ? QString::number(*h, 'g', 17) : QStringLiteral("-");
    };
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(p.number, p.name, QString::number(p.latitude * 3600, 'f', 9),
             QString::number(p.longitude * 3600, 'f', 9), height(p.ellipsoidalHeight),
             height(p.elevation), height(p.geoidHeight));
}

QStringList describe(const KnownPointList& points)
{
    QStringList lines;
    for (const KnownPoint& p : points)
        lines << describe(p);
    return lines;
}

KnownPoint point(const QString& number, const QString& name, double latitude, double longitude,
                 std::optional<double> ellipsoidal, std::optional<double> elevation = {},
                 std::optional<double> geoid = {})
{
    return {number, name, latitude, longitude, ellipsoidal, elevation, geoid};
}

QByteArray utf8(const char* text)
{
    return QByteArray(text);
}

} // namespace

class TestKnownPointFile : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void refused_data();
    void refused();
    void bothEncodings_data();
    void bothEncodings();
    void exportReadsBack();
    void exportRefusesWhatCannotBeRead_data();
    void exportRefusesWhatCannotBeRead();
    void refusalNamesTheFile();
    void pastedRows_data();
    void pastedRows();
};

void TestKnownPointFile::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<KnownPointList>("points");

    const double b1 = dms(35, 39, 29.1234);
    const double l1 = dms(139, 44, 5.5);
    QTest::newRow("columns in any order, others passed over")
        << utf8("備考,経度,標高,点番号,緯度,ジオイド高\r\n"
                "x,139°44′05.5″,5.611,K01,35°39′29.1234″,39.512\r\n")
        << KnownPointList{point("K01", "", b1, l1, {}, 5.611, 39.512)};
    QTest::newRow("packed angles under (DMS)")
        << utf8("点番号,点名,緯度(DMS),経度（DMS）,楕円体高\n"
                "K01,一の沢,35.39291234,139.44055,45.123\n")
        << KnownPointList{point("K01", "一の沢", b1, l1, 45.123)};
    QTest::newRow("quoted cells as spreadsheets write them")
        << utf8("点番号,点名,緯度,経度,楕円体高\r\n"
                "\"K,01\",\"大\"\"沢\"\" 一\",35°39′29.1234″,139°44′05.5″,\"45.123\"\r\n"
                "K02,\"二行の\r\n名前\",35°39′29.1234″,139°44′05.5″,1\r\n")
        << KnownPointList{point("K,01", "大\"沢\" 一", b1, l1, 45.123),
                          point("K02", "二行の\n名前", b1, l1, 1)};
    QTest::newRow("south and west, ASCII signs")
        << utf8("点番号,緯度,経度,楕円体高\n"
                "S1,-33°51'35.9\",-70°40'00\",500\n")
        << KnownPointList{point("S1", "", -dms(33, 51, 35.9), -dms(70, 40, 0), 500)};
    QTest::newRow("blank lines, rows of commas, CR line ends, blanks around cells")
        << utf8("\r\n点番号 , 緯度 , 経度 , 標高 , ジオイド高\r,,,,\r"
                " K01 , 35°39′29.1234″ , 139°44′05.5″ , 5.611 , 39.512 \r\r")
        << KnownPointList{point("K01", "", b1, l1, {}, 5.611, 39.512)};
    QTest::newRow("no final line end") << utf8("点番号,緯度,経度,楕円体高\nK01,35°39′29.1234″,139°44′05.5″,0")
                                       << KnownPointList{point("K01", "", b1, l1, 0.0)};
    QTest::newRow("the header alone: no known points") << utf8("点番号,緯度,経度\r\n") << KnownPointList{};
}

void TestKnownPointFile::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(KnownPointList, points);
    const Result<KnownPointList> read = DecodeKnownPointFile(file);
    QVERIFY2(read, qPrintable(read.message()));
    QCOMPARE(describe(*read), describe(points));
}

void TestKnownPointFile::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message"); // the start of the message: the row, then why

    const QByteArray header = "点番号,緯度,経度,楕円体高,標高\r\n";
    const QByteArray good = "K01,35°39′29″,139°44′05″,45.1,\r\n";
    QTest::newRow("unreadable angle") << header + good + "K02,35°39′xx″,139°44′05″,1,\r\n"
                                      << "3行目: 緯度が読めません: 35°39′xx″";
    QTest::newRow("minutes of sixty") << header + "K02,35°60′00″,139°44′05″,1,\r\n"
                                      << "2行目: 緯度が読めません";
    QTest::newRow("latitude beyond 90°") << header + "K02,90°00′00.1″,139°44′05″,1,\r\n"
                                         << "2行目: 緯度が±90°の外です";
    QTest::newRow("longitude beyond 180°") << QByteArray("点番号,緯度,経度(DMS),標高\r\nK02,35°00′00″,-180.0001,1\r\n")
                                           << "2行目: 経度が±180°の外です";
    QTest::newRow("a height that is not finite") << header + good + "K02,35°39′29″,139°44′05″,1e999,\r\n"
                                                 << "3行目: 楕円体高が有限の数値ではありません: 1e999";
    QTest::newRow("nan") << header + "K02,35°39′29″,139°44′05″,,nan\r\n"
                         << "2行目: 標高が有限の数値ではありません: nan";
    QTest::newRow("a duplicate number") << header + good + "K02,35°39′29″,139°44′05″,1,\r\n" + good
                                        << "4行目: 点番号が重複しています: K01 (2行目と同じ)";
    QTest::newRow("no height at all") << header + "K02,35°39′29″,139°44′05″,,\r\n"
                                      << "2行目: 高さがありません";
    QTest::newRow("a geoid height alone") << QByteArray("点番号,緯度,経度,ジオイド高\r\nK02,35°39′29″,139°44′05″,39.5\r\n")
                                          << "2行目: 高さがありません";
    QTest::newRow("no number") << header + " ,35°39′29″,139°44′05″,1,\r\n" << "2行目: 点番号がありません";
    QTest::newRow("no angle") << header + "K02,,139°44′05″,1,\r\n" << "2行目: 緯度がありません";
    QTest::newRow("no 点番号 column") << QByteArray("番号,緯度,経度,楕円体高\r\n") + good
                                      << "1行目: 見出しに点番号の列がありません";
    QTest::newRow("no longitude column") << QByteArray("点番号,緯度,楕円体高\r\n") << "1行目: 見出しに経度の列がありません";
    QTest::newRow("both kinds of latitude") << QByteArray("点番号,緯度,緯度(DMS),経度\r\n")
                                            << "1行目: 緯度と緯度(DMS)の列が両方あります";
    QTest::newRow("a column twice") << QByteArray("点番号,緯度,経度,標高,標高\r\n") << "1行目: 同じ列が二つあります: 標高";
    QTest::newRow("a quote left open") << header + good + "K02,\"unfinished,35°,1\r\nK03\r\n"
                                       << "3行目: 引用符 (\") が閉じていません";
    QTest::newRow("empty") << QByteArray() << "1行目: 見出しの行がありません";
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE\xB9\x70", 4) << "1行目: UTF-16";
    QTest::newRow("bytes of no encoding") << header + good + "K02,\x81\x20,1\r\n"
                                          << "3行目: UTF-8 としても Shift-JIS としても読めない文字があります";
    QTest::newRow("bad UTF-8 after a byte order mark")
        << QByteArray("\xEF\xBB\xBF") + header + "K02,\x93\x8c,35°39′29″,139°44′05″,1\r\n"
        << "2行目: UTF-8 として読めない文字があります";
}

void TestKnownPointFile::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const Result<KnownPointList> read = DecodeKnownPointFile(file);
    QVERIFY(!read);
    QVERIFY2(read.message().startsWith(message), qPrintable(read.message()));
}

void TestKnownPointFile::bothEncodings_data()
{
    QTest::addColumn<QString>("text");
    // Half-width katakana are single bytes in Shift-JIS that UTF-8 cannot hold, and
    // kanji double bytes that may look like anything.
    QTest::newRow("kanji") << QStringLiteral("点番号,点名,緯度,経度,標高,ジオイド高\r\n"
                                             "TR37305293,松ノ沢,39°53′20.1234″,137°53′00.0005″,580.51,40.512\r\n");
    QTest::newRow("half-width katakana") << QStringLiteral("点番号,点名,緯度,経度,楕円体高\r\n"
                                                           "1001,ﾄﾌﾞﾆﾓ,-35°00′00″,139°00′00″,12\r\n"
                                                           "1002,ﾎﾖｻﾞ3,35°00′00″,139°00′00″,12\r\n");
}

void TestKnownPointFile::bothEncodings()
{
    QFETCH(QString, text);
    const std::optional<QByteArray> shiftJis = EncodeShiftJis(text);
    QVERIFY(shiftJis);
    QVERIFY(*shiftJis != text.toUtf8());
    const Result<KnownPointList> fromUtf8 = DecodeKnownPointFile(text.toUtf8());
    const Result<KnownPointList> fromBom = DecodeKnownPointFile("\xEF\xBB\xBF" + text.toUtf8());
    const Result<KnownPointList> fromShiftJis = DecodeKnownPointFile(*shiftJis);
    QVERIFY2(fromUtf8 && fromBom && fromShiftJis, qPrintable(fromShiftJis.message()));
    QVERIFY(!fromUtf8->isEmpty());
    QCOMPARE(fromUtf8->first().name, text.section(u'\n', 1, 1).section(u',', 1, 1));
    QCOMPARE(*fromBom, *fromUtf8);
    QCOMPARE(*fromShiftJis, *fromUtf8);
}

void TestKnownPointFile::exportReadsBack()
{
    const KnownPointList points{
        point("K01", "松ノ沢", dms(35, 39, 29.123456789), dms(139, 44, 5.000000004), 45.123, 5.611, 39.512),
        point("K,02", "名前 \"引用\"\n二行目", -dms(0, 0, 0.00000001), -dms(179, 59, 59.999999996), {}, -2.5),
        point("K03", "", 90, -180, 1e-7),
        point("K04", " 空白 ", 12.345678901234567, 123.45678901234567, 1234.5678901234567),
    };
    const QByteArray bytes = EncodeKnownPointFile(points);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF点番号,点名,緯度,経度,楕円体高,標高,ジオイド高\r\n"));
    QVERIFY(bytes.contains("\r\nK01,松ノ沢,35°39′29.12345679″,139°44′05.00000000″,45.123,5.611,39.512\r\n"));
    QVERIFY(bytes.contains("\r\nK03,,90°00′00.00000000″,-180°00′00.00000000″,0.0000001,,\r\n"));

    const Result<KnownPointList> back = DecodeKnownPointFile(bytes);
    QVERIFY2(back, qPrintable(back.message()));
    QCOMPARE(back->size(), points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        const KnownPoint& a = points[i];
        const KnownPoint& b = (*back)[i];
        QCOMPARE(b.number, a.number);
        // A name is trimmed as it is read, as any cell.
        QCOMPARE(b.name, a.name.trimmed());
        QCOMPARE(b.ellipsoidalHeight, a.ellipsoidalHeight);
        QCOMPARE(b.elevation, a.elevation);
        QCOMPARE(b.geoidHeight, a.geoidHeight);
        QVERIFY2(std::fabs(b.latitude - a.latitude) * 3600 < 1e-8, qPrintable(a.number));
        QVERIFY2(std::fabs(b.longitude - a.longitude) * 3600 < 1e-8, qPrintable(a.number));
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("known.csv");
    QVERIFY(WriteKnownPointFile(points, path));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), bytes);
}

void TestKnownPointFile::exportRefusesWhatCannotBeRead_data()
{
    QTest::addColumn<KnownPointList>("points");
    QTest::addColumn<QString>("message");
    const KnownPoint good = point("K01", "", 35, 139, 1.0);
    QTest::newRow("no number") << KnownPointList{good, point("", "", 35, 139, 1.0)} << "3行目: 点番号がありません";
    QTest::newRow("twice") << KnownPointList{good, good} << "3行目: 点番号が重複しています: K01 (2行目と同じ)";
    QTest::newRow("no height") << KnownPointList{point("K09", "", 35, 139, {}, {}, 39.0)}
                               << "2行目: K09: 高さがありません";
}

void TestKnownPointFile::exportRefusesWhatCannotBeRead()
{
    QFETCH(KnownPointList, points);
    QFETCH(QString, message);
    const Outcome checked = CheckKnownPointsWritable(points);
    QVERIFY(!checked);
    QVERIFY2(checked.message.startsWith(message), qPrintable(checked.message));
    QTemporaryDir dir;
    QVERIFY(!WriteKnownPointFile(points, dir.filePath("known.csv")));
    QVERIFY(!QFile::exists(dir.filePath("known.csv")));
}

void TestKnownPointFile::refusalNamesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("既知点.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("点番号,緯度,経度,標高\r\nK01,35°39′29″,139°44′05″,\r\n");
    file.close();
    const Result<KnownPointList> read = ReadKnownPointFile(path);
    QVERIFY(!read);
    QVERIFY2(read.message().contains(path) && read.message().contains(QStringLiteral("2行目: 高さがありません")),
             qPrintable(read.message()));
    QVERIFY(!ReadKnownPointFile(dir.filePath("none.csv")));
}

void TestKnownPointFile::pastedRows_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<KnownPointList>("points");
    const double b = dms(35, 39, 29.1234);
    const double l = dms(139, 44, 5.5);
    QTest::newRow("with a header, in any order")
        << QStringLiteral("標高\t点番号\t経度\t緯度\r\n5.611\tK01\t139°44′05.5″\t35°39′29.1234″\r\n")
        << KnownPointList{point("K01", "", b, l, {}, 5.611)};
    QTest::newRow("without a header: the file's order")
        << QStringLiteral("K01\t一\t35°39′29.1234″\t139°44′05.5″\t45.123\t\t\r\n"
                          "K02\t\"二\n行\"\t35°39′29.1234″\t139°44′05.5″\t\t5.611\t39.512\r\n")
        << KnownPointList{point("K01", "一", b, l, 45.123), point("K02", "二\n行", b, l, {}, 5.611, 39.512)};
}

void TestKnownPointFile::pastedRows()
{
    QFETCH(QString, clipboard);
    QFETCH(KnownPointList, points);
    const Result<QList<CsvRecord>> records = SplitCsvRecords(clipboard, u'\t');
    QVERIFY(records);
    const Result<KnownPointList> read = KnownPointsFromRecords(*records);
    QVERIFY2(read, qPrintable(read.message()));
    QCOMPARE(describe(*read), describe(points));
}

QTEST_GUILESS_MAIN(TestKnownPointFile)
#include "tst_knownpointfile.moc"
