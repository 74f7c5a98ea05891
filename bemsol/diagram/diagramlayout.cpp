/*
 * Turns the project's switched-on baselines into plane numbers for the diagram. Each baseline's
 * two ends go through PointCollector, which gives every named point an index on its first
 * appearance and a position from the first end whose coordinates read. dropUnplaced then removes
 * positionless points and their baselines and renumbers the rest. Only after that are the zone
 * chosen, the points projected and the session table built, because each of these needs the final
 * point and baseline indices.
 */
#include "diagramlayout.h"

#include "geodesy/decimaltext.h"
#include "geodesy/planeprojection.h"
#include "geodesy/planezone.h"
#include "model/projectmodel.h"
#include "sessiontable.h"

#include <QHash>
#include <algorithm>

namespace {

// A point gathered before it is known whether any of its ends gives it a position.
struct PointDraft
{
    DiagramPoint point;
    bool placed = false; // its position was read
};

// Any coordinate that fails to read gives no position, as does an all-zero triple.
std::optional<GeodeticPosition> positionOf(const PointData& end)
{
    const std::optional<double> x = ReadDecimalText(end.posX);
    const std::optional<double> y = ReadDecimalText(end.posY);
    const std::optional<double> z = ReadDecimalText(end.posZ);
    // The earth's centre is no place on the ground: an end written as zeros is unread.
    if (!x || !y || !z || (*x == 0 && *y == 0 && *z == 0))
        return std::nullopt;
    return GeodeticFromGeocentric(*x, *y, *z);
}

// index_ maps a point number to its slot in drafts_, and drafts_ grows in order of first
// appearance. The indices add returns are therefore the from/to of the baselines until
// dropUnplaced renumbers them. knownPoints_ is held by reference, so the set must outlive the
// collector.
class PointCollector
{
public:
    explicit PointCollector(const QSet<QString>& knownPoints) : knownPoints_(knownPoints) {}

    // The index of the point that `occupation` names, made on its first appearance.
    int add(const OccupationRecord& occupation, const PointData& end)
    {
        auto found = index_.constFind(occupation.pointName);
        if (found == index_.cend()) {
            found = index_.insert(occupation.pointName, int(drafts_.size()));
            PointDraft draft;
            draft.point.number = occupation.pointName;
            draft.point.name = occupation.ptCode;
            // With no known points given, the exchange file's point type decides, compared without
            // case. Otherwise only membership in the set counts. This is settled at the first
            // appearance, and later ends never change it.
            draft.point.control = knownPoints_.isEmpty()
                                      ? end.ptType.compare(u"Control", Qt::CaseInsensitive) == 0
                                      : knownPoints_.contains(occupation.pointName);
            drafts_ << draft;
        }
        PointDraft& draft = drafts_[*found];
        // A point first met with unreadable coordinates can still take them from a later end; once
        // placed, later ends are ignored.
        if (!draft.placed) {
            if (const auto position = positionOf(end)) {
                draft.point.latitude = position->latitude;
                draft.point.longitude = position->longitude;
                draft.placed = true;
            }
        }
        return *found;
    }

    const QList<PointDraft>& drafts() const { return drafts_; }

private:
    const QSet<QString>& knownPoints_;
    QHash<QString, int> index_;
    QList<PointDraft> drafts_;
};

// Leaves out the points without a position and the baselines that reach them,
// renumbering the rest in their order.
void dropUnplaced(const QList<PointDraft>& drafts, DiagramLayout& layout)
{
    // -1 marks a dropped point. Example: drafts placed, unplaced, placed give newIndex 0, -1, 1; a
    // baseline 0→2 becomes 0→1, and one 1→2 is dropped.
    QList<int> newIndex(drafts.size(), -1);
    for (qsizetype i = 0; i < drafts.size(); ++i) {
        if (drafts[i].placed) {
            newIndex[i] = int(layout.points.size());
            layout.points << drafts[i].point;
        } else {
            layout.pointsWithoutPosition << drafts[i].point.number;
        }
    }
    QList<DiagramBaseline> kept;
    // Taken by value so the renumbering changes the copy that is kept.
    for (DiagramBaseline b : std::as_const(layout.baselines)) {
        if (newIndex[b.from] < 0 || newIndex[b.to] < 0)
            continue;
        b.from = newIndex[b.from];
        b.to = newIndex[b.to];
        kept << b;
    }
    layout.baselines = kept;
}

int defaultZoneOf(const QList<DiagramPoint>& points)
{
    DefaultPlaneZone zone;
    for (const DiagramPoint& p : points)
        zone.add(p.latitude, p.longitude);
    return zone.zone();
}

// Extents are taken after projection, because they are plane metres rather than degrees.
void project(DiagramLayout& layout)
{
    for (DiagramPoint& p : layout.points) {
        const PlanePosition plane = PlaneFromGeodetic({p.latitude, p.longitude}, layout.zone);
        p.x = plane.x;
        p.y = plane.y;
    }
    layout.extents = ExtentsOf(layout.points);
}

} // namespace

PlaneExtents ExtentsOf(const QList<DiagramPoint>& points)
{
    if (points.isEmpty())
        return {};
    PlaneExtents e{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const DiagramPoint& p : points) {
        e.minX = std::min(e.minX, p.x);
        e.maxX = std::max(e.maxX, p.x);
        e.minY = std::min(e.minY, p.y);
        e.maxY = std::max(e.maxY, p.y);
    }
    return e;
}

Result<DiagramLayout> BuildDiagramLayout(const ProjectModel& model, const QSet<int>& switchedOff,
                                         std::optional<int> zone, const QSet<QString>& knownPoints)
{
    if (zone && !IsPlaneZone(*zone))
        return Outcome::failure(
            QStringLiteral("座標系の番号が違います: %1 (1..%2)").arg(*zone).arg(planeZoneCount));
    DiagramLayout layout;
    PointCollector points(knownPoints);
    // Project baselines are numbered from 1, and that number is what DiagramBaseline::baseline
    // keeps.
    for (int i = 1; i <= model.baselineCount(); ++i) {
        if (switchedOff.contains(i))
            continue;
        const BaselineRecord& b = model.baselines[i];
        const OccupationRecord& start = model.startOccupationOf(b);
        const OccupationRecord& end = model.endOccupationOf(b);
        if (start.pointName.isEmpty() || end.pointName.isEmpty())
            continue;
        DiagramBaseline drawn;
        drawn.baseline = i;
        // The start is added before the end, so the start's point gets the lower index when both
        // are new.
        drawn.from = points.add(start, b.startPoint);
        drawn.to = points.add(end, b.endPoint);
        layout.baselines << drawn;
    }
    dropUnplaced(points.drafts(), layout);
    layout.defaultZone = defaultZoneOf(layout.points);
    layout.zone = zone.value_or(layout.defaultZone);
    // Zone 0 arises only when no zone was passed and no point was placed; projection is then
    // skipped and the extents stay nought.
    if (layout.zone != 0)
        project(layout);
    layout.sessions = BuildSessionTable(model, layout.baselines, layout.points);
    return layout;
}
