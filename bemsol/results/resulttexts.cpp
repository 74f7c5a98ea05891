#include "resulttexts.h"

#include "checks/checksettings.h"
#include "geodesy/geodetictext.h"

QString LatitudeText(double degrees)
{
    return AngleTextFromDegrees(degrees, AngleKind::Latitude);
}

QString LongitudeText(double degrees)
{
    return AngleTextFromDegrees(degrees, AngleKind::Longitude);
}

QString LengthText(const std::optional<double>& metres, int decimals)
{
    if (!metres)
        return QStringLiteral("－");
    // A value that rounds to zero is printed without a sign.
    const QString text = QString::number(*metres, 'f', decimals);
    const QString zero = QString::number(0.0, 'f', decimals);
    return text == u'-' + zero ? zero : text;
}

QString CovarianceText(double squareMetres)
{
    return QString::number(squareMetres, 'E', 4);
}

QString SecondsText(double seconds)
{
    return LengthText(seconds, 5);
}

QString PointKindText(const AdjustedPoint& point)
{
    if (point.fixed)
        return QStringLiteral("固定");
    return point.known ? QStringLiteral("既知") : QStringLiteral("新点");
}

QString DatumText()
{
    return QStringLiteral("日本測地系2011 (JGD2011)");
}

QString ControlPointClassText(SurveyClass surveyClass)
{
    return SurveyClassText(surveyClass) + QStringLiteral("基準点");
}

QString EllipseAzimuthText(const ErrorEllipse& e, const QString& aText, const QString& bText)
{
    if (aText == bText)
        return QStringLiteral("－");
    return QString::number(e.azimuth, 'f', 1);
}
