#pragma once

#include "surveyplan.h"

#include <QList>
#include <QString>

// Where a planned point truly is: the earth-centred position that every baseline's true
// vector is a difference of, and the latitude, longitude and ellipsoidal height of exactly
// that position. A baseline's vector in the file is its true vector plus the noise drawn
// from its covariance (and a planted blunder); its start point's coordinates are the truth.
struct TruePoint
{
    QString number; // PointName in the exchange file
    QString name;   // PtCode
    bool known = false;
    Cartesian position; // tenths of a millimetre, exact
    double x = 0;       // metres, GRS80: the same position
    double y = 0;
    double z = 0;
    double latitude = 0; // degrees, GRS80
    double longitude = 0;
    double height = 0; // ellipsoidal, metres
};

// Every point of the plan, in the plan's order.
QList<TruePoint> truePoints(const SurveyPlan& plan);
