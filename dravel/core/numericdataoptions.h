#pragma once

#include <QString>

#include <optional>

// The choices of the tool's window that go into the numeric data file besides the points.

enum class WorkCategory { New, ConversionByRecalculation, ConversionByResurvey };

enum class GeodeticDatum { World = 0, Japan = 1 };

struct NumericDataOptions
{
    WorkCategory workCategory = WorkCategory::New;
    QString workContent;
    GeodeticDatum datum = GeodeticDatum::World;
    QString zone; // as zoneFromText gives it: "1" to "19", or empty
};

// The category as the file and the window name it: 新設, 改算による座標変換, 改測による座標変換.
QString workCategoryText(WorkCategory category);
std::optional<WorkCategory> workCategoryFromText(const QString& text);

// The plane rectangular coordinate zone as the file carries it in Z02 and every A01: the
// zone number 1 to 19 in plain digits ("9"), or empty for no zone. The same number typed
// with full-width digits (an input method left on), a leading zero or blanks around it
// is the same zone. Anything else (a Roman numeral, 0, 20, "9系") is none of the nineteen
// zones and gives nothing: written as it was typed, it would be a file no program reads
// as a zone.
std::optional<QString> zoneFromText(const QString& text);

// What the user is told when zoneFromText refuses `text`.
QString zoneRefusedMessage(const QString& text);
