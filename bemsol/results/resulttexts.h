#pragma once

#include "adjustment/adjustmentresult.h"

#include <QString>

#include <optional>

// How the documents of the adjustment write their numbers, so that the 平均計算簿 and the
// 成果表 print the same point alike.

// "39°53′24.13488″", "137°53′10.71352″": the program's angle texts.
QString LatitudeText(double degrees);
QString LongitudeText(double degrees);
// Metres to `decimals` places: "-3957199.1234"; "－" for nothing.
QString LengthText(const std::optional<double>& metres, int decimals = 4);
// A variance or covariance in m²: "1.2345E-06".
QString CovarianceText(double squareMetres);
// A small angle in seconds of arc: "-0.01234".
QString SecondsText(double seconds);
// An error ellipse's azimuth in degrees to one place, "－" when its axes print alike
// (`aText`, `bText` as the document prints them): a circle has no direction worth a number.
QString EllipseAzimuthText(const ErrorEllipse& ellipse, const QString& aText, const QString& bText);
// "固定", "既知" (adjusted under the hypothesis network), "新点".
QString PointKindText(const AdjustedPoint& point);
// The geodetic datum every result is given in.
QString DatumText();
// "1級基準点".
QString ControlPointClassText(SurveyClass surveyClass);
