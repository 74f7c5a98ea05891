#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <optional>

// The one reader of decimal numbers as files hold them and people type them
// ("-3957199.1234", "4740", "1.5e-3", " 12.5 "): blanks around, an optional sign, digits
// with an optional decimal point, an optional exponent. Nothing else (no second sign, no
// thousands separators, no "inf" or "nan", no hexadecimal, no full-width digits), and the
// value must be finite. The value is the correctly rounded double of the text.
std::optional<double> ReadDecimalText(QStringView text);
std::optional<double> SearchedDecimalText(QByteArrayView text);

// Tracking values are whole numbers of a few digits ("4740"), hundreds of thousands of
// them in a large exchange file: those are read here without a call.
inline std::optional<double> ReadDecimalText(QByteArrayView text)
{
    const qsizetype n = text.size();
    if (n > 0 && n <= 9) {
        unsigned value = 0;
        qsizetype i = 0;
        for (; i < n; ++i) {
            const unsigned digit = unsigned(uchar(text[i])) - '0';
            if (digit > 9)
                break;
            value = value * 10 + digit;
        }
        if (i == n)
            return double(value);
    }
    return SearchedDecimalText(text);
}
