#pragma once

#include "surveyplan.h"

#include <QByteArray>
#include <QStringList>

// The true positions of every point of the plan, one line each in the plan's order:
// 点番号,点名,X,Y,Z,緯度,経度,楕円体高. UTF-8 without BOM, CR LF. X, Y, Z in metres with the
// four decimals that hold them exactly; latitude and longitude in decimal degrees and the
// ellipsoidal height in metres, each as the shortest text that reads back as the same double.
QByteArray truthCsvBytes(const SurveyPlan& plan);

// The numbers of the published control points, in the plan's order.
QStringList controlPointNumbers(const SurveyPlan& plan);

// The known-point file for the points numbered `numbers`, in that order: header
// 点番号,点名,緯度,経度,楕円体高, UTF-8 with BOM, CR LF; angles as "35°39′29.123456″" (six
// decimals of a second, 0.03 mm on the ground) and heights in metres with four decimals.
// A number that names no point of the plan is left out.
QByteArray knownPointsCsvBytes(const SurveyPlan& plan, const QStringList& numbers);
