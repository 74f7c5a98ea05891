// The work's header fields from a key=value file: what is read, what is kept, and each
// refusal naming its line.
#include "project/workfieldsfile.h"

#include <QTest>

class TestWorkFieldsFile : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFieldsAndKeepsTheOthers();
    void refusals_data();
    void refusals();
};

void TestWorkFieldsFile::readsTheFieldsAndKeepsTheOthers()
{
    WorkFields kept;
    kept.areaName = QStringLiteral("元の地区");
    kept.chiefEngineer = QStringLiteral("元の技術者");
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF")
                             + QStringLiteral("# 作業の情報\r\n"
                                            "作業名 = 令和8年度 基準点測量\r\n"
                                            "\r\n"
                                            "計画機関=○○市\r\n"
                                            "作業機関=  △△測量 = 株式会社 \r\n"
                                            "期間=2026/10/01-2026/12/25\r\n"
                                            "主任技術者=\n")
                                   .toUtf8();
    const Result<WorkFields> read = DecodeWorkFieldsFile(bytes, kept);
    QVERIFY2(read, qPrintable(read.message()));
    QCOMPARE(read->workName, QStringLiteral("令和8年度 基準点測量"));
    QCOMPARE(read->areaName, QStringLiteral("元の地区")); // not in the file
    QCOMPARE(read->planningOrganisation, QStringLiteral("○○市"));
    QCOMPARE(read->surveyingOrganisation, QStringLiteral("△△測量 = 株式会社")); // the first "=" splits
    QCOMPARE(read->period, QStringLiteral("2026/10/01-2026/12/25"));
    QCOMPARE(read->chiefEngineer, QString()); // given empty
}

void TestWorkFieldsFile::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // in the message
    QTest::newRow("unknown key") << QStringLiteral("作業名=A\n作業名称=B\n").toUtf8()
                                 << QStringLiteral("2 行目: 項目「作業名称」");
    QTest::newRow("no equals sign") << QStringLiteral("\n\n地区名 東京\n").toUtf8()
                                    << QStringLiteral("3 行目");
    QTest::newRow("key given twice") << QStringLiteral("期間=1\r\n期間=2\r\n").toUtf8()
                                     << QStringLiteral("2 行目: 項目「期間」が二度");
    QTest::newRow("Shift-JIS, not UTF-8") << QByteArray("\x8D\xEC\x8B\xC6\x96\xBC=A\n")
                                          << QStringLiteral("1 行目: UTF-8");
}

void TestWorkFieldsFile::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const Result<WorkFields> read = DecodeWorkFieldsFile(bytes);
    QVERIFY(!read);
    QVERIFY2(read.message().contains(expected), qPrintable(read.message()));
}

QTEST_GUILESS_MAIN(TestWorkFieldsFile)
#include "tst_workfieldsfile.moc"
