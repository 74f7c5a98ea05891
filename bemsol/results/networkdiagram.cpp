/*
 * Draws a one-page network diagram of the adjustment. NetworkDiagramLayout turns the adjusted
 * points and the baselines used into a DiagramLayout. DiagramPainter fits the map into its frame,
 * and NetworkDiagram adds each point's error ellipse as a decoration, then a side panel with the
 * ellipse scale, the adjustment's figures and a table of the ellipses. All ellipses share one
 * magnification, chosen from the largest semi-major axis, and each is turned by the angle between
 * grid north and true north at its point. RenderNetworkDiagram draws on any paged device, and
 * WriteNetworkDiagramPdf wraps that in a PDF file.
 */
#include "networkdiagram.h"

#include "resulttexts.h"

#include "adjustment/adjustmenttexts.h"
#include "diagram/diagramform.h"
#include "diagram/diagramfurniture.h"
#include "diagram/diagrampainter.h"
#include "diagram/diagramstyle.h"
#include "geodesy/planeprojection.h"
#include "model/pdffile.h"
#include "reports/formpainter.h"

#include <QFontMetricsF>
#include <QtMath>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The largest ellipse is drawn no longer than this, and at least 0.4 of it.
constexpr double largestEllipseMm = 4;
// Sizes here are in millimetres; each use multiplies them by the device units per millimetre.
constexpr double ellipseWidthMm = 0.3;
const QColor ellipseColour(200, 0, 0);

constexpr double panelFontMm = 2.6;
constexpr double panelRowMm = 4.2;

// The failure message has the adjustment's own problem appended when there is one.
Outcome noAdjustment(const DocumentSource& source)
{
    QString message = QStringLiteral("網平均計算の結果がないため網図を描けません");
    if (!source.adjustmentProblem.isEmpty())
        message += QStringLiteral(": ") + source.adjustmentProblem;
    return Outcome::failure(message);
}

// Clockwise from grid north (the plane's x axis) to true north at the point, degrees:
// the ellipse's azimuth is measured from true north, the map from grid north.
double trueNorthOnGrid(const AdjustedPoint& p, int zone)
{
    // Without a plane zone (below 1), no rotation is applied and ellipses keep their azimuth as it
    // stands.
    if (zone < 1)
        return 0;
    // A second point a little further in latitude gives the local direction of true north on the
    // plane.
    const PlanePosition at = PlaneFromGeodetic({p.reference.latitude, p.reference.longitude}, zone);
    const PlanePosition north =
        PlaneFromGeodetic({p.reference.latitude + 0.001, p.reference.longitude}, zone);
    // atan2(Δy, Δx) measures from the x axis toward y. When the north point moves only along x,
    // the angle is 0.
    return std::atan2(north.y - at.y, north.x - at.x) * 180.0 / std::numbers::pi;
}

// Only points with an ellipse count. With none, the result is 0, and EllipseMagnification then
// falls back to 1.
double largestSemiAxis(const AdjustmentResult& result)
{
    double largest = 0;
    for (const AdjustedPoint& p : result.points)
        if (p.ellipse)
            largest = std::max(largest, p.ellipse->a);
    return largest;
}

QString groupedNumber(double value)
{
    // Clearing the C locale's options brings back its group separators, so 25000 prints as
    // "25,000".
    QLocale c = QLocale::c();
    c.setNumberOptions({});
    // Values below 1 keep one decimal (0.5 → "0.5"); the rest are whole (2000 → "2,000").
    return c.toString(value, 'f', value < 1 ? 1 : 0);
}

// Two significant figures: the scale of a fitted map is no round number.
double roughly(double value)
{
    // Zero, negative, NaN and infinite values all give 0.
    if (!(value > 0) || !std::isfinite(value))
        return 0;
    // The unit is the power of ten one below the leading digit. 23456 gives unit 1000 and rounds
    // to 23000; 0.0456 gives unit 0.001 and rounds to 0.046.
    const double unit = std::pow(10.0, std::floor(std::log10(value)) - 1);
    return std::round(value / unit) * unit;
}

// The parts of the page as the diagram lays them out.
struct Sheet
{
    DiagramFrame frame;
    DiagramViewport view;
    // Millimetres on the page per metre on the ground; the ellipses are enlarged further by
    // `magnification`.
    double mmPerMetre = 0;
    double magnification = 1;
};

// A downward cursor inside the panel rectangle, in device units, where `upm` is units per
// millimetre. It starts 2 mm below the panel's top.
class PanelWriter
{
public:
    PanelWriter(QPainter& painter, const QRectF& area, double upm)
        : p_(painter), area_(area), upm_(upm), y_(area.top() + 2 * upm)
    {
    }

    // True when `rows` more rows of panelRowMm fit above the panel's bottom.
    bool fits(double rows = 1) const { return y_ + rows * panelRowMm * upm_ <= area_.bottom(); }
    double y() const { return y_; }
    void skip(double mm) { y_ += mm * upm_; }

    void line(const QString& text, bool bold = false, double indentMm = 2)
    {
        p_.setPen(Qt::black);
        p_.setFont(DiagramFont(bold ? 3 : panelFontMm, upm_, p_.device(), bold));
        // The box is indented `indentMm` and stops 1 mm short of the right edge.
        p_.drawText(QRectF(area_.left() + indentMm * upm_, y_,
                           area_.width() - (indentMm + 1) * upm_, panelRowMm * upm_),
                    int(Qt::AlignLeft | Qt::AlignVCenter), text);
        y_ += panelRowMm * upm_;
    }

    // Texts in columns at the given millimetres from the panel's left, right-aligned
    // where `right` says so.
    void columns(const QStringList& texts, const QList<double>& at, const QList<bool>& right)
    {
        p_.setPen(Qt::black);
        p_.setFont(DiagramFont(panelFontMm, upm_, p_.device()));
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const double left = area_.left() + at[i] * upm_;
            // Each column runs to the start of the next one, and the last runs to 1 mm inside the
            // right edge. A 1 mm gap is left before the next column. `at` and `right` need at
            // least as many entries as `texts`.
            const double next =
                i + 1 < at.size() ? area_.left() + at[i + 1] * upm_ : area_.right() - upm_;
            const QRectF box(left, y_, next - left - upm_, panelRowMm * upm_);
            p_.drawText(box, int((right[i] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter),
                        texts[i]);
        }
        y_ += panelRowMm * upm_;
    }

    QPainter& painter() { return p_; }
    const QRectF& area() const { return area_; }

private:
    QPainter& p_;
    QRectF area_;
    double upm_;
    double y_;
};

void drawEllipse(QPainter& painter, const QPointF& centre, const ErrorEllipse& e,
                 double unitsPerMetre, double magnification, double gridAzimuth)
{
    // save and restore keep the translation and rotation from reaching later drawing.
    painter.save();
    painter.translate(centre);
    // Qt turns clockwise on the page, as azimuths do; the a axis starts pointing north.
    painter.rotate(e.azimuth + gridAzimuth);
    const double a = e.a * magnification * unitsPerMetre;
    const double b = e.b * magnification * unitsPerMetre;
    // With rx = b and ry = a, the unrotated major axis lies along the page's vertical.
    painter.drawEllipse(QPointF(0, 0), b, a);
    painter.restore();
}

// Half the side of the square about the drawn ellipse: the larger half-extent of its box.
double ellipseReach(const ErrorEllipse& e, double unitsPerMetre, double magnification,
                    double gridAzimuth)
{
    const double t = qDegreesToRadians(e.azimuth + gridAzimuth);
    const double a = e.a * magnification * unitsPerMetre;
    const double b = e.b * magnification * unitsPerMetre;
    // For an ellipse with its a axis along the vertical turned by t, these are the horizontal and
    // vertical half-widths of its box. At t = 0 they are b and a; at 90° they are a and b. Either
    // way the reach is a.
    const double across = std::hypot(a * std::sin(t), b * std::cos(t));
    const double along = std::hypot(a * std::cos(t), b * std::sin(t));
    return std::max(across, along);
}

class NetworkDiagram
{
public:
    NetworkDiagram(const AdjustmentResult& result, DiagramLayout layout)
        : r_(result), diagram_(std::move(layout))
    {
    }

    Sheet sheet(const QRectF& target, double upm) const
    {
        Sheet s;
        s.frame = diagram_.frame(target, upm);
        s.view = diagram_.fittedViewport(s.frame.map, upm);
        // For example, 40 units per metre at 1000 units per mm gives 0.04 mm per metre, which is 1
        // : 25,000.
        s.mmPerMetre = s.view.unitsPerMetre / upm;
        s.magnification = EllipseMagnification(largestSemiAxis(r_), s.mmPerMetre);
        return s;
    }

    // The decoration looks ellipses up by index into r_.points. That only works if the layout's
    // points are in the result's order, as NetworkDiagramLayout makes them.
    void paint(QPainter& painter, const QRectF& target, double upm)
    {
        const Sheet s = sheet(target, upm);
        DiagramPaintOptions options;
        options.viewport = &s.view;
        options.title = NetworkDiagramTitle();
        options.sessionTable = false;
        options.lineStyle = SessionLineStyle{QColor(40, 40, 40), {}};
        options.decoration = [&](QPainter& p, const QList<QPointF>& points, double unitsPerMetre) {
            p.setPen(QPen(ellipseColour, ellipseWidthMm * upm));
            p.setBrush(Qt::NoBrush);
            // Bounded by both lists, so a shorter layout or a shorter result never indexes past
            // the end.
            for (qsizetype i = 0; i < points.size() && i < r_.points.size(); ++i) {
                const AdjustedPoint& point = r_.points[i];
                if (point.ellipse)
                    drawEllipse(p, points[i], *point.ellipse, unitsPerMetre, s.magnification,
                                trueNorthOnGrid(point, r_.zone));
            }
        };
        // Tells the diagram painter how far each point's drawn ellipse reaches. Points without an
        // ellipse, or beyond the result's points, reach 0.
        options.decorationReach = [&](qsizetype i, double unitsPerMetre) {
            if (i >= r_.points.size() || !r_.points[i].ellipse)
                return 0.0;
            const AdjustedPoint& point = r_.points[i];
            return ellipseReach(*point.ellipse, unitsPerMetre, s.magnification,
                                trueNorthOnGrid(point, r_.zone));
        };
        diagram_.paint(painter, target, upm, options);
        // The panel is drawn after the diagram, in the frame's table rectangle.
        paintPanel(painter, s, upm);
    }

private:
    void paintPanel(QPainter& painter, const Sheet& s, double upm) const
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF& area = s.frame.table;
        painter.setPen(QPen(Qt::black, 0.2 * upm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
        PanelWriter w(painter, area, upm);
        w.line(QStringLiteral("誤差楕円 (1σ)"), true);
        w.line(QStringLiteral("位置の縮尺の %1 倍で表示").arg(groupedNumber(s.magnification)));
        drawEllipseScale(w, s, upm);
        w.line(QStringLiteral("図の縮尺 約 1 : %1")
                   .arg(groupedNumber(roughly(1000.0 / s.mmPerMetre))));
        w.skip(1.5);
        w.line(QStringLiteral("網平均計算"), true);
        w.line(AdjustmentKindText(r_));
        w.line(QStringLiteral("重量 %1").arg(WeightsText(r_.settings)));
        w.line(QStringLiteral("基線 %1 本  自由度 %2  σ₀ %3")
                   .arg(r_.baselines.size())
                   .arg(r_.summary.dof)
                   .arg(r_.summary.sigma0 ? QString::number(*r_.summary.sigma0, 'f', 3)
                                          : QStringLiteral("－")));
        // Points the adjustment could not fix are listed by number, because they are not drawn.
        if (!r_.undetermined.isEmpty())
            w.line(QStringLiteral("決まらない点 (描かない): %1")
                       .arg(r_.undetermined.join(QStringLiteral(", "))));
        w.skip(1.5);
        drawEllipseTable(w, upm);
        painter.restore();
    }

    // A bar for a round length of error at the ellipses' scale, so they can be read off.
    void drawEllipseScale(PanelWriter& w, const Sheet& s, double upm) const
    {
        // The magnification applies on top of the map scale. For example, 0.04 mm/m × 2000 = 80 mm
        // per metre of error, so the 12 mm target gives 0.15 m to ScaleBarLength.
        const double mmPerErrorMetre = s.mmPerMetre * s.magnification;
        // The scale is skipped if it is unusable or the panel has less than two rows of room left.
        if (!(mmPerErrorMetre > 0) || !w.fits(2))
            return;
        const double metres = ScaleBarLength(12.0 / mmPerErrorMetre);
        const double length = metres * mmPerErrorMetre * upm;
        QPainter& p = w.painter();
        const double left = w.area().left() + 4 * upm;
        const double barY = w.y() + 0.6 * panelRowMm * upm;
        p.setPen(QPen(ellipseColour, ellipseWidthMm * upm));
        p.drawLine(QPointF(left, barY), QPointF(left + length, barY));
        for (double x : {left, left + length})
            p.drawLine(QPointF(x, barY - 1 * upm), QPointF(x, barY + 1 * upm));
        p.setPen(Qt::black);
        p.setFont(DiagramFont(panelFontMm, upm, p.device()));
        // The label is given in millimetres, with 'g' dropping trailing zeros, so a 0.01 m bar
        // reads "10".
        const double mm = metres * 1000;
        p.drawText(QRectF(left + length + 2 * upm, w.y(), w.area().width(), panelRowMm * upm),
                   int(Qt::AlignLeft | Qt::AlignVCenter),
                   QStringLiteral("= 誤差 %1 mm").arg(QLocale::c().toString(mm, 'g', 6)));
        // Moves the cursor past the bar's row and a 0.5 mm gap.
        w.skip(panelRowMm + 0.5);
    }

    void drawEllipseTable(PanelWriter& w, double upm) const
    {
        QList<const AdjustedPoint*> rows;
        for (const AdjustedPoint& p : r_.points)
            if (p.ellipse)
                rows << &p;
        // The table needs room for its header and at least two more rows, or it is left out.
        if (rows.isEmpty() || !w.fits(3))
            return;
        // Column starts, in mm from the panel's left. The point number is left-aligned and the
        // figures right-aligned.
        const QList<double> at{2, 26, 44, 58, 72};
        const QList<bool> right{false, true, true, true, true};
        w.columns({QStringLiteral("点番号"), QStringLiteral("長半径(m)"),
                   QStringLiteral("短半径(m)"), QStringLiteral("方位角(°)"),
                   QStringLiteral("σH(m)")},
                  at, right);
        QPainter& p = w.painter();
        p.setPen(QPen(Qt::black, 0.15 * upm));
        p.drawLine(QPointF(w.area().left() + upm, w.y()), QPointF(w.area().right() - upm, w.y()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const qsizetype left = rows.size() - i;
            // While more than one point remains, room for two rows is needed, so the last line can
            // still say how many were left out. For example, with 5 left and room for one row, it
            // prints "ほか 5 点".
            if (!w.fits(left > 1 ? 2 : 1)) {
                w.line(QStringLiteral("ほか %1 点").arg(left));
                return;
            }
            const AdjustedPoint& point = *rows[i];
            // The 4-decimal strings printed in the table are passed to EllipseAzimuthText along
            // with the ellipse.
            const QString a = QString::number(point.ellipse->a, 'f', 4);
            const QString b = QString::number(point.ellipse->b, 'f', 4);
            w.columns({point.number, a, b, EllipseAzimuthText(*point.ellipse, a, b),
                       point.sigmaH ? QString::number(*point.sigmaH, 'f', 4) : QString()},
                      at, right);
        }
    }

    const AdjustmentResult& r_;
    DiagramPainter diagram_;
};

} // namespace

DiagramLayout NetworkDiagramLayout(const AdjustmentResult& result)
{
    DiagramLayout layout;
    layout.zone = result.zone;
    layout.defaultZone = result.zone;
    // Points go in the result's order; the ellipse decoration depends on that index match. Known
    // points are marked as control.
    for (const AdjustedPoint& p : result.points) {
        DiagramPoint d;
        d.number = p.number;
        d.name = p.name;
        d.control = p.known;
        d.latitude = p.reference.latitude;
        d.longitude = p.reference.longitude;
        d.x = p.x;
        d.y = p.y;
        layout.points << d;
    }
    for (const AdjustedBaseline& b : result.baselines)
        layout.baselines << DiagramBaseline{b.baseline, b.from, b.to, 0};
    // All the baselines used share a single session, and only when there is at least one.
    if (!layout.baselines.isEmpty())
        layout.sessions << DiagramSession{QStringLiteral("使用した基線"), {}, {}, {}, {}};
    layout.extents = ExtentsOf(layout.points);
    return layout;
}

double EllipseMagnification(double largest, double mmPerMetre)
{
    // Any non-positive or non-finite input leaves the ellipses at scale 1.
    if (!(largest > 0) || !(mmPerMetre > 0) || !std::isfinite(largest * mmPerMetre))
        return 1;
    // A quotient that is round in decimals stays round through the division.
    return ScaleBarLength(largestEllipseMm / (largest * mmPerMetre) * (1 + 1e-9));
}

QString NetworkDiagramTitle()
{
    return QStringLiteral("網図");
}

Outcome RenderNetworkDiagram(const DocumentSource& source, QPagedPaintDevice& device,
                             const ProgressCallback& progress)
{
    if (!source.adjustment)
        return noAdjustment(source);
    // The diagram counts as one step: 0 of 1 before drawing, 1 of 1 after. A cancel is honoured
    // only before drawing starts.
    if (progress && !progress(0, 1))
        return CancelledOutcome();
    const DiagramLayout layout = NetworkDiagramLayout(*source.adjustment);
    // The page design comes from the same layout that is painted.
    FormPainter page(device, DiagramDesign(layout));
    if (!page.isActive())
        return Outcome::failure(QStringLiteral("網図を描けません"));
    page.startPage();
    NetworkDiagram(*source.adjustment, layout)
        .paint(page.painter(), page.box(0, page.y, page.width(), page.height() - page.y),
               page.unitsPerMm());
    if (!page.finish())
        return Outcome::failure(QStringLiteral("網図を書き出せません"));
    if (progress)
        progress(1, 1);
    return Outcome::success();
}

Outcome WriteNetworkDiagramPdf(const DocumentSource& source, const QString& pdfPath,
                               const ProgressCallback& progress)
{
    if (!source.adjustment)
        return noAdjustment(source);
    return WritePdfFile(pdfPath, NetworkDiagramTitle(), [&](QPdfWriter& writer) {
        // The PDF's page is set up from the same diagram design before rendering, so the page
        // matches what RenderNetworkDiagram lays out.
        SetDesignPage(writer, DiagramDesign(NetworkDiagramLayout(*source.adjustment)));
        return RenderNetworkDiagram(source, writer, progress);
    });
}
