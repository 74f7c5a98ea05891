#pragma once

#include "diagram/diagramlayout.h"
#include "documentsource.h"
#include "model/outcome.h"
#include "model/progress.h"

#include <QString>

class QPagedPaintDevice;

// The 網図: the observation diagram drawn at the adjusted positions (元期, plane
// coordinates of the result's zone), known points △ and new points ○ with their numbers
// and names, the baselines the adjustment used, and each adjusted point's error ellipse
// (1σ) magnified so that the largest is a few millimetres on paper, the magnification
// stated beside it. One landscape page, A4 or A3 as the 観測図.

// The diagram's points and baselines as the adjustment left them; the one "session" is
// the baselines used.
DiagramLayout NetworkDiagramLayout(const AdjustmentResult& result);

// How many times the error ellipses are drawn larger than the map's own scale, for a map
// at `mmPerMetre` millimetres of paper to the metre: a round number (1, 2 or 5 times a
// power of ten) that draws the largest semi-axis `largest` (metres) no longer than about
// four millimetres. 1 when there is no ellipse.
double EllipseMagnification(double largest, double mmPerMetre);

QString NetworkDiagramTitle();

// Fails when there is no adjustment to draw.
Outcome RenderNetworkDiagram(const DocumentSource& source, QPagedPaintDevice& device,
                             const ProgressCallback& progress = {});
Outcome WriteNetworkDiagramPdf(const DocumentSource& source, const QString& pdfPath,
                               const ProgressCallback& progress = {});
