#pragma once

#include "diagramlayout.h"
#include "diagramstyle.h"

#include <QRectF>
#include <QString>

class QPainter;

// The parts of the diagram around the map: title with the zone's name, north arrow,
// scale bar and legend. Sizes are in millimetres, drawn at `unitsPerMm`.

// The longest round length (1, 2 or 5 times a power of ten metres) not above `metres`.
double ScaleBarLength(double metres);

// `title` over the map, the zone's name at the right.
void DrawTitle(QPainter& painter, const QRectF& area, double unitsPerMm, int zone,
               const QString& title = QStringLiteral("観測図"));
// In the map's upper right corner.
void DrawNorthArrow(QPainter& painter, const QRectF& map, double unitsPerMm);
QRectF NorthArrowBox(const QRectF& map, double unitsPerMm);
// A bar of a round length near a fifth of the map's width, in its lower left corner, on
// a white ground.
void DrawScaleBar(QPainter& painter, const QRectF& map, double unitsPerMm, double unitsPerMetre);
QRectF ScaleBarBox(const QPainter& painter, const QRectF& map, double unitsPerMm, double unitsPerMetre);

// Height the legend needs in a panel `widthMm` wide, at most `maxHeightMm`.
double LegendHeightMm(const DiagramLayout& layout, double widthMm, double maxHeightMm);
// `lineStyle`, when given, is the one style every baseline is drawn in.
void DrawLegend(QPainter& painter, const QRectF& area, double unitsPerMm,
                const DiagramLayout& layout, const SessionLineStyle* lineStyle = nullptr);

// The two point symbols, centred on `centre`: a triangle for a control point, a circle
// for a new one.
void DrawPointSymbol(QPainter& painter, const QPointF& centre, double unitsPerMm, bool control);
// Half the side of the square a symbol covers, mm.
inline constexpr double symbolRadiusMm = 1.5;

// A line in a session's colour and pattern, `widthMm` wide.
void SetSessionPen(QPainter& painter, int session, double unitsPerMm, double widthMm = 0.35);
void SetLinePen(QPainter& painter, const SessionLineStyle& style, double unitsPerMm,
                double widthMm = 0.35);
