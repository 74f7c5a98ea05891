#pragma once

#include <QStringView>

#include <optional>

// Reads an angle text of the form the import writes ("-35°39′29.12345″") back as
// decimal degrees. A leading "-" negates the whole angle, minutes and seconds included.
// Nothing when one of the three signs is missing or a piece is not a plain number.
std::optional<double> ParseDmsText(QStringView text);

// An angle as people type it into a table: the same form with whole degrees, minutes
// and seconds below 60, and the ASCII ' and " accepted for ′ and ″. Nothing otherwise.
std::optional<double> ReadTypedDmsText(QStringView text);

// The packed sexagesimal form of the numeric data file, DDD.MMSSssss (35°39′29.1234″ is
// "35.39291234"), with an optional sign: the first two decimals are the minutes, the
// next two the seconds, the rest their decimals; missing digits are zeros. Nothing when
// the minutes or the seconds reach 60 or the text is no such number.
std::optional<double> ReadPackedDmsText(QStringView text);
