#pragma once

#include "checknetwork.h"
#include "checkresult.h"
#include "geodesy/knownpointposition.h"

#include <QList>

// The closures between known points (既知点間の閉合差): for every pair of known points in
// the network with a position, the earlier in the list first, the route from the one to
// the other over the fewest usable baselines (ties broken as the loops' are), its signed
// vectors summed less the difference of the two 今期 positions, turned into north, east
// and up at the first point and judged on millimetres against
// |ΔN|, |ΔE| ≤ closureBaseNE + closurePerSideNE·√N and |ΔU| ≤ closureBaseU + closurePerSideU·√N.
QList<KnownPointClosure> CheckKnownPointClosures(const CheckNetwork& network,
                                                 const KnownPointPositions& knownPoints,
                                                 const CheckSettings& settings);
