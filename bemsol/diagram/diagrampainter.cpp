/*
 * Paints a DiagramLayout into a target rectangle measured in device units, with `upm` device units
 * per millimetre. frame splits the target into title, map, legend and table. mapGeometry turns
 * plane metres into device points and lines for a viewport, and both paint and baselineAt use it,
 * so a click is matched against the same lines that were drawn. Label placement is cached in
 * labels_ under the key placedFor_; setLayout clears both so that new points are placed afresh.
 */
#include "diagrampainter.h"

#include "diagramfurniture.h"
#include "diagramstyle.h"
#include "lineclip.h"
#include "sessiontablepainter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double titleMm = 11;
constexpr double gapMm = 4;
constexpr double parallelMm = 0.8; // between repeated baselines of one pair of points
constexpr double labelPaddingMm = 0.4;

// Projects p onto the segment with t clamped to 0..1, so past either end the distance is to that
// endpoint; a zero-length segment measures to p1.
double distanceToSegment(const QPointF& p, const QLineF& s)
{
    const QPointF d = s.p2() - s.p1();
    const double length2 = QPointF::dotProduct(d, d);
    double t = length2 > 0 ? QPointF::dotProduct(p - s.p1(), d) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = s.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Only the part inside the map is stroked: zoomed far in, a dashed line many times the
// window's length would take long to draw. The pattern keeps its phase.
void drawBaseline(QPainter& painter, const QLineF& line, const SessionLineStyle& style,
                  const QRectF& map, double upm)
{
    // The clip box is the map widened by 1 mm on each side; the painter's clip rectangle still
    // cuts at the map's edge.
    const auto span = ClipLine(line, map.adjusted(-upm, -upm, upm, upm));
    if (!span)
        return;
    SetLinePen(painter, style, upm);
    QPen pen = painter.pen();
    // Qt's dash offset counts in pen widths. span->first is a fraction of the line, so 0.3 of a
    // 1000-unit line at width 2 skips 300 units, an offset of 150. Solid and zero-width pens are
    // left alone.
    if (pen.style() != Qt::SolidLine && pen.widthF() > 0)
        pen.setDashOffset(span->first * line.length() / pen.widthF());
    painter.setPen(pen);
    painter.drawLine(QLineF(line.pointAt(span->first), line.pointAt(span->second)));
}

// Clamps p into the box: a point inside returns itself, and one outside returns the nearest edge
// point.
QPointF nearestOnBox(const QPointF& p, const QRectF& box)
{
    return {std::clamp(p.x(), box.left(), box.right()), std::clamp(p.y(), box.top(), box.bottom())};
}

} // namespace

// points are indexed like the layout's points and lines like its baselines.
struct DiagramPainter::MapGeometry
{
    QRectF map;
    double unitsPerMetre = 0;
    QPointF origin;            // where the plane's (0, 0) falls
    QList<QPointF> points;     // device positions of the layout's points
    QList<QLineF> lines;       // one per drawn baseline
};

DiagramPainter::DiagramPainter(DiagramLayout layout) : layout_(std::move(layout)) {}

void DiagramPainter::setLayout(DiagramLayout layout)
{
    layout_ = std::move(layout);
    labels_.clear();
    placedFor_ = {};
}

double DiagramPainter::labelHeightMm() const
{
    // Crowded diagrams get smaller labels: up to 60 points 2.8 mm, up to 200 points 2.3 mm, beyond
    // that 2.0 mm.
    const qsizetype n = layout_.points.size();
    return n <= 60 ? 2.8 : (n <= 200 ? 2.3 : 2.0);
}

DiagramFrame DiagramPainter::frame(const QRectF& t, double upm) const
{
    const double widthMm = t.width() / upm;
    // The panel is 30% of the width, kept within 70..110 mm but never above 45%. At 400 mm, 120
    // falls to 110; at 120 mm, 36 rises to 70 and is then cut to 54.
    const double panelMm = std::min(std::clamp(widthMm * 0.3, 70.0, 110.0), widthMm * 0.45);
    DiagramFrame f;
    f.title = QRectF(t.left(), t.top(), t.width(), titleMm * upm);
    // The map sits 1 mm below the title and leaves the panel and a 4 mm gap at its right.
    f.map = QRectF(t.left(), f.title.bottom() + 1 * upm, t.width() - (panelMm + gapMm) * upm,
                   t.height() - (titleMm + 1) * upm);
    const double panelLeft = f.map.right() + gapMm * upm;
    // The legend may take at most 40% of the map's height; the table gets what remains down to the
    // map's bottom, or zero height.
    const double legendMm = LegendHeightMm(layout_, panelMm, 0.4 * f.map.height() / upm);
    f.legend = QRectF(panelLeft, f.map.top(), panelMm * upm, legendMm * upm);
    const double tableTop = f.legend.bottom() + gapMm * upm;
    f.table = QRectF(panelLeft, tableTop, panelMm * upm, std::max(0.0, f.map.bottom() - tableTop));
    return f;
}

DiagramViewport DiagramPainter::fittedViewport(const QRectF& map, double upm) const
{
    const PlaneExtents& e = layout_.extents;
    // Room round the points for the labels, the north arrow and the scale bar.
    qsizetype longest = 4;
    for (const DiagramPoint& p : layout_.points)
        longest = std::max({longest, p.number.size(), p.name.size()});
    const double mapW = map.width() / upm;
    const double mapH = map.height() / upm;
    // Label width is estimated at 0.62 of the label height per character, plus 6 mm. Capping at a
    // quarter of the map keeps at least half its width for the points.
    const double padX = std::min(double(longest) * labelHeightMm() * 0.62 + 6, 0.25 * mapW);
    const double padY = std::min(16.0, 0.25 * mapH);
    // The 100 m floor stops a single point or a tiny network from zooming without limit, and the
    // 1e-9 floor keeps the scale positive.
    const double spanEast = std::max(e.maxY - e.minY, 100.0);
    const double spanNorth = std::max(e.maxX - e.minX, 100.0);
    DiagramViewport v;
    v.unitsPerMetre = std::max(1e-9, std::min((mapW - 2 * padX) * upm / spanEast,
                                              (mapH - 2 * padY) * upm / spanNorth));
    v.centreX = (e.minX + e.maxX) / 2;
    v.centreY = (e.minY + e.maxY) / 2;
    return v;
}

DiagramPainter::MapGeometry DiagramPainter::mapGeometry(const QRectF& map, double upm,
                                                        const DiagramViewport& view) const
{
    MapGeometry g;
    g.map = map;
    g.unitsPerMetre = view.unitsPerMetre;
    const double s = view.unitsPerMetre;
    // Plane x runs north and y east, while device y grows downward, hence (y·s, −x·s). The origin
    // is shifted so that the point (centreX, centreY) lands on the map's centre.
    g.origin = map.center() + QPointF(-view.centreY * s, view.centreX * s);
    g.points.reserve(layout_.points.size());
    for (const DiagramPoint& p : layout_.points)
        g.points << g.origin + QPointF(p.y * s, -p.x * s);

    // Baselines repeated between the same two points are drawn side by side.
    QHash<QPair<int, int>, QList<int>> pairs;
    for (qsizetype i = 0; i < layout_.baselines.size(); ++i) {
        const DiagramBaseline& b = layout_.baselines[i];
        // Ordering the pair groups A→B with B→A.
        pairs[qMakePair(std::min(b.from, b.to), std::max(b.from, b.to))] << int(i);
    }
    g.lines.resize(layout_.baselines.size());
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        const QPointF a = g.points[it.key().first];
        const QPointF b = g.points[it.key().second];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF normal = length > 0 ? QPointF(a.y() - b.y(), b.x() - a.x()) / length : QPointF();
        const QList<int>& group = it.value();
        for (qsizetype k = 0; k < group.size(); ++k) {
            // Offsets are symmetric about the straight line: three baselines sit at −0.8, 0 and
            // +0.8 mm, two at ±0.4 mm, and a single one at zero. Coincident points have a zero
            // normal, so their baselines overlap.
            const QPointF shift = normal * ((double(k) - double(group.size() - 1) / 2) * parallelMm * upm);
            const DiagramBaseline& d = layout_.baselines[group[k]];
            g.lines[group[k]] = QLineF(g.points[d.from] + shift, g.points[d.to] + shift);
        }
    }
    return g;
}

void DiagramPainter::placeLabels(QPainter& painter, const MapGeometry& g, double upm,
                                 const DiagramPaintOptions& paintOptions, double labelMm)
{
    const bool insideMap = paintOptions.labelsInsideMap;
    // Everything that moves a label goes into the key. An equal key with a full set of labels
    // skips the placement, which paint otherwise repeats on every call.
    PlacementKey key;
    key.unitsPerMetre = g.unitsPerMetre;
    key.unitsPerMm = upm;
    key.dpi = painter.device()->logicalDpiY();
    key.map = g.map;
    key.origin = g.origin;
    key.insideMap = insideMap;
    key.labelMm = labelMm;
    if (key == placedFor_ && labels_.size() == layout_.points.size())
        return;
    const QFont font = DiagramFont(labelMm, upm, painter.device());
    const QFontMetricsF metrics(font, painter.device());
    const double lineH = metrics.height();
    // Zoomed in on screen, only the points in and near the view get labels: the rest
    // would cost time and never be seen.
    const QRectF near = g.map.adjusted(-30 * upm, -30 * upm, 30 * upm, 30 * upm);
    QList<LabelRequest> requests;
    QList<int> requested;
    for (qsizetype i = 0; i < layout_.points.size(); ++i) {
        if (!insideMap && !near.contains(g.points[i]))
            continue;
        const DiagramPoint& p = layout_.points[i];
        const double w = std::max(metrics.horizontalAdvance(p.number), metrics.horizontalAdvance(p.name));
        const int lines = p.name.isEmpty() ? 1 : 2;
        // The caller can reserve room round point i, at the current scale, for its own decoration;
        // without this, the reach is zero.
        const double reach =
            paintOptions.decorationReach ? paintOptions.decorationReach(i, g.unitsPerMetre) : 0;
        requests << LabelRequest{g.points[i], QSizeF(w + 2 * labelPaddingMm * upm, lines * lineH), reach};
        requested << int(i);
    }
    LabelPlacementOptions options;
    options.symbolRadius = symbolRadiusMm * upm;
    options.gap = 0.5 * upm;
    if (insideMap)
        options.bounds = g.map.adjusted(upm, upm, -upm, -upm);
    // Labels must keep off the north arrow and the scale bar, whose boxes come from the same
    // functions that draw them.
    options.keepOut = {NorthArrowBox(g.map, upm), ScaleBarBox(painter, g.map, upm, g.unitsPerMetre)};
    const QList<PlacedLabel> placed = PlaceLabels(requests, g.lines, options);
    // placed[k] is taken as the answer to requests[k], and requested maps it back to its point's
    // slot.
    labels_ = QList<PlacedLabel>(layout_.points.size()); // the unlabelled ones with empty boxes
    for (qsizetype k = 0; k < placed.size(); ++k)
        labels_[requested[k]] = placed[k];
    placedFor_ = key;
}

int DiagramPainter::paint(QPainter& painter, const QRectF& target, double upm,
                          const DiagramPaintOptions& options)
{
    const DiagramFrame f = frame(target, upm);
    // A caller's viewport (zoom and pan) wins; otherwise the whole network is fitted.
    const DiagramViewport view = options.viewport ? *options.viewport : fittedViewport(f.map, upm);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawTitle(painter, f.title, upm, layout_.zone,
              options.title.isEmpty() ? QStringLiteral("観測図") : options.title);

    const MapGeometry g = mapGeometry(f.map, upm, view);
    painter.save();
    // Baselines, labels and symbols are clipped to the map; the clip is lifted before the frame
    // and furniture are drawn.
    painter.setClipRect(f.map);
    for (qsizetype i = 0; i < g.lines.size(); ++i)
        drawBaseline(painter, g.lines[i],
                     options.lineStyle ? *options.lineStyle
                                       : SessionStyle(layout_.baselines[i].session),
                     f.map, upm);
    // labelGrowth can enlarge labels, but never below the base height, and not above
    // largestLabelMm unless the base already exceeds it.
    const double labelMm =
        std::clamp(labelHeightMm() * options.labelGrowth, labelHeightMm(), std::max(labelHeightMm(), largestLabelMm));
    placeLabels(painter, g, upm, options, labelMm);
    drawLabels(painter, g, upm, labelMm);
    if (options.decoration)
        options.decoration(painter, g.points, g.unitsPerMetre);
    // Symbols come last so they sit over lines, labels and decoration.
    for (qsizetype i = 0; i < g.points.size(); ++i)
        DrawPointSymbol(painter, g.points[i], upm, layout_.points[i].control);
    painter.setPen(Qt::black);
    if (layout_.isEmpty()) {
        painter.setFont(DiagramFont(4, upm, painter.device()));
        painter.drawText(f.map, int(Qt::AlignCenter), QStringLiteral("描く基線がありません"));
    } else if (!layout_.pointsWithoutPosition.isEmpty()) {
        painter.setFont(DiagramFont(2.4, upm, painter.device()));
        painter.setPen(Qt::darkRed);
        painter.drawText(f.map.adjusted(2 * upm, 0, -2 * upm, -1.5 * upm),
                         int(Qt::AlignRight | Qt::AlignBottom),
                         QStringLiteral("座標のない点 (基線ごと省略): %1")
                             .arg(layout_.pointsWithoutPosition.join(QStringLiteral(", "))));
    }
    painter.restore();

    painter.setPen(QPen(Qt::black, 0.3 * upm));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(f.map);
    DrawNorthArrow(painter, f.map, upm);
    // An empty layout gets no scale bar, only the message in the map.
    if (!layout_.isEmpty())
        DrawScaleBar(painter, f.map, upm, view.unitsPerMetre);
    DrawLegend(painter, f.legend, upm, layout_, options.lineStyle ? &*options.lineStyle : nullptr);
    const int rows = options.sessionTable ? PaintSessionTable(painter, f.table, upm, layout_, 0,
                                                              options.tableContinues)
                                          : 0;
    painter.restore();
    return rows;
}

void DiagramPainter::drawLabels(QPainter& painter, const MapGeometry& g, double upm, double labelMm) const
{
    const QFont font = DiagramFont(labelMm, upm, painter.device());
    const double lineH = QFontMetricsF(font, painter.device()).height();
    painter.setFont(font);
    // Labels whose box lies entirely more than 20 mm outside the map are skipped; the clip trims
    // the rest.
    const QRectF visible = g.map.adjusted(-20 * upm, -20 * upm, 20 * upm, 20 * upm);
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        const PlacedLabel& l = labels_[i];
        if (!visible.intersects(l.box))
            continue;
        // The leader runs from the point to the nearest spot on its label's box.
        if (l.leader) {
            const QPointF from = g.points[i];
            const QPointF to = nearestOnBox(from, l.box);
            painter.setPen(QPen(QColor(90, 90, 90), 0.15 * upm));
            painter.drawLine(from, to);
        }
        // A mostly opaque white ground keeps the text readable while lines beneath still show
        // faintly.
        painter.fillRect(l.box, QColor(255, 255, 255, 215));
        painter.setPen(Qt::black);
        const DiagramPoint& p = layout_.points[i];
        // The number takes the first line and the name one line below. TextDontClip lets text
        // wider than the box run on instead of being cut.
        const QRectF first(l.box.left() + labelPaddingMm * upm, l.box.top(), l.box.width(), lineH);
        painter.drawText(first, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip), p.number);
        if (!p.name.isEmpty())
            painter.drawText(first.translated(0, lineH), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip),
                             p.name);
    }
}

int DiagramPainter::paintSessionTable(QPainter& painter, const QRectF& area, double upm, int first,
                                      bool continues) const
{
    return PaintSessionTable(painter, area, upm, layout_, first, continues);
}

int DiagramPainter::baselineAt(const QPointF& position, const QRectF& target, double upm,
                               const DiagramViewport& viewport, double toleranceMm) const
{
    const DiagramFrame f = frame(target, upm);
    // 0 means no baseline, both outside the map and when nothing is within tolerance; project
    // baselines are numbered from 1.
    if (!f.map.contains(position))
        return 0;
    const MapGeometry g = mapGeometry(f.map, upm, viewport);
    int found = 0;
    // With `<=`, a tie goes to the later baseline, the one drawn last and so on top.
    double best = toleranceMm * upm;
    for (qsizetype i = 0; i < g.lines.size(); ++i) {
        const double d = distanceToSegment(position, g.lines[i]);
        if (d <= best) {
            best = d;
            found = layout_.baselines[i].baseline;
        }
    }
    return found;
}
