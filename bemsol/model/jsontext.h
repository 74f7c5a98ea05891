#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

// Appends `text` as a JSON string in UTF-8: quotes and backslashes escaped, control
// characters and surrogates as \uXXXX (a lone surrogate from the decoder stays visible).
void AppendJsonString(QByteArray& out, QStringView text);

// `value` as a JSON number: the shortest digits that read back as the same double,
// without an exponent, and "0" for either zero. The value must be finite.
QByteArray JsonNumber(double value);
// The same, and "null" for no value.
QByteArray JsonNumber(const std::optional<double>& value);
