#pragma once

#include "checkresult.h"
#include "loopfinder.h"
#include "model/projectmodel.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>

// A usable baseline as the checks see it: its two points and its session as numbers,
// so the searches compare integers rather than texts.
struct NetworkBaseline
{
    int baseline = 0; // baseline number in the project
    int start = 0;    // index into CheckNetwork::points
    int end = 0;
    int session = 0;  // index into CheckNetwork::sessions
    Vector3 vector;
};

struct CheckNetwork
{
    QStringList points;   // point names (点番号), exact texts
    QStringList sessions; // session texts
    QList<NetworkBaseline> baselines; // the usable ones, in baseline order
    QList<UnusableBaseline> unusable; // in baseline order; switched-off ones are not listed
    int switchedOff = 0;
};

// Reads more of a usable baseline while its record is at hand (a large project's records
// are read fastest once, in order) and says why it cannot be used after all: an empty
// reason keeps it.
using BaselineReader = std::function<QString(const BaselineRecord& record, const NetworkBaseline& baseline)>;

// Sorts the baselines of `model` into usable and unusable ones. A baseline is usable when
// it is switched on (not in `off`), both ends are matched to a set-up with a point name,
// its ΔX ΔY ΔZ read as finite numbers and its two points differ — and, when `read` is
// given, `read` finds nothing against it.
CheckNetwork BuildCheckNetwork(const ProjectModel& model, const QSet<int>& off,
                               const BaselineReader& read = {});

// The usable baselines as the loop and route searches take them, in the same order.
QList<LoopEdge> LoopEdgesOf(const CheckNetwork& network);

// The sum of the baseline vectors along `steps`, each turned the way its step walks it.
Vector3 RouteSum(const CheckNetwork& network, const QList<LoopStep>& steps);
