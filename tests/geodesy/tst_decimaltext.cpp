// ReadDecimalText, the one reader of decimal numbers: what it accepts, and that its quick
// paths for whole numbers and plain decimals give the very value the general conversions
// (QLocale's reader, the standard library's from_chars) give, and refuse what they refuse.
#include "geodesy/decimaltext.h"

#include <QLocale>
#include <QTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The general conversion the byte readers' quick paths stand in for: blanks and one "+"
// taken off, then from_chars, which takes a sign of its own.
std::optional<double> generalConversion(QByteArray text)
{
    text = text.trimmed();
    if (text.startsWith('+')) {
        text = text.mid(1);
        if (text.startsWith('-'))
            return std::nullopt;
    }
    if (text.isEmpty())
        return std::nullopt;
    double value = 0;
    const char* end = text.constData() + text.size();
    const auto [ptr, error] = std::from_chars(text.constData(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

class TestDecimalText : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void plainNumbersAgreeWithQLocale();
    void bytesAgreeWithGeneralConversion_data();
    void bytesAgreeWithGeneralConversion();
};

void TestDecimalText::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");

    QTest::newRow("vector") << "-3738.0626" << true << -3738.0626;
    QTest::newRow("plus sign") << "+1.25" << true << 1.25;
    QTest::newRow("blanks around") << "  12.5 " << true << 12.5;
    QTest::newRow("no leading digit") << "-.5" << true << -0.5;
    QTest::newRow("no decimals") << "5." << true << 5.0;
    QTest::newRow("exponent") << "1.5e3" << true << 1500.0;
    QTest::newRow("32 characters") << "1234567890.123456789012345678901" << true << 1234567890.123456789012345678901;
    QTest::newRow("33 characters") << "1234567890.1234567890123456789012" << true << 1234567890.1234567890123456789012;
    QTest::newRow("too large") << "1e999" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("comma") << "12,5" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("full-width digits") << "１２" << false << 0.0;
    QTest::newRow("full-width blanks around") << "\u3000-7.25\u3000" << true << -7.25;
    QTest::newRow("two signs") << "+-5" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x1p3" << false << 0.0;
    QTest::newRow("longer than the quick path's buffer")
        << "  0.000000000000000000000000000000000000000000000000000000000000000000000125"
        << true << 1.25e-70;
}

void TestDecimalText::reads()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const auto read = ReadDecimalText(text);
    QCOMPARE(read.has_value(), readable);
    if (readable)
        QCOMPARE(*read, value);
}

void TestDecimalText::plainNumbersAgreeWithQLocale()
{
    std::uint64_t state = 99;
    const auto next = [&](int n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state >> 33) % std::uint64_t(n));
    };
    for (int i = 0; i < 20000; ++i) {
        QString text = next(3) == 0 ? QStringLiteral("-") : QString();
        for (int d = next(12) + 1; d > 0; --d)
            text += QChar(u'0' + next(10));
        if (next(4) != 0) {
            text += u'.';
            for (int d = next(16); d > 0; --d)
                text += QChar(u'0' + next(10));
        }
        bool ok = false;
        const double expected = QLocale::c().toDouble(text, &ok);
        const auto read = ReadDecimalText(text);
        QVERIFY2(ok && read, qPrintable(text));
        // Bit for bit, the sign of a zero included.
        QVERIFY2(std::memcmp(&expected, &*read, sizeof expected) == 0, qPrintable(text));
    }
}

void TestDecimalText::bytesAgreeWithGeneralConversion_data()
{
    QTest::addColumn<QByteArray>("text");

    for (const char* t : {"0", "4740", "007", "999999999", "1000000000", "4294967296", "-0",
                          "-3957199.1234", "0.0000039814", "-0.0107348084", "0.1", "0.3",
                          "123456789.123456789", "1234567890123456789", "12345678901234567890",
                          "9007199254740992", "9007199254740993", "0.1234567890123456789",
                          "0.0000000000000000000001", "1e3", "1.5e-3", "5.", ".5", "+5", " 12 ",
                          "+-5", "--5", "-", "", "1.2.3", "12a", "nan", "inf", "-inf", "1e400",
                          "\t8\r"})
        QTest::newRow(t) << QByteArray(t);
}

void TestDecimalText::bytesAgreeWithGeneralConversion()
{
    QFETCH(QByteArray, text);
    const std::optional<double> expected = generalConversion(text);
    const std::optional<double> got = ReadDecimalText(QByteArrayView(text));
    QCOMPARE(got.has_value(), expected.has_value());
    if (expected) {
        // Bit for bit (QCOMPARE of doubles would allow a difference in the last digits),
        // the sign of zero included.
        QCOMPARE(std::bit_cast<quint64>(*got), std::bit_cast<quint64>(*expected));
    }
    // The text as a person types it reads the same.
    const std::optional<double> typed = ReadDecimalText(QString::fromLatin1(text));
    QCOMPARE(typed.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(std::bit_cast<quint64>(*typed), std::bit_cast<quint64>(*expected));
}

QTEST_GUILESS_MAIN(TestDecimalText)
#include "tst_decimaltext.moc"
