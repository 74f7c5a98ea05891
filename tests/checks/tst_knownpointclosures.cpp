// The closures between known points: values worked by hand on a network at latitude 0,
// longitude 0 (where north, east and up are ΔZ, ΔY and ΔX), the routes against every
// route of small random networks listed one by one, and the JSON the checks print.
#include "checks/checkjson.h"
#include "checks/closureroutes.h"
#include "checks/runchecks.h"
#include "checksfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {

// A known point on the equator at longitude 0 with the given coordinates: its north,
// east and up are the Z, Y and X of a difference.
KnownPointPosition knownAt(const QString& number, const ChecksNetwork::Vec& xyz)
{
    KnownPointPosition k;
    k.given.number = number;
    k.given.ellipsoidalHeight = k.ellipsoidalHeight = 0;
    k.position = Eigen::Vector3d(xyz[0], xyz[1], xyz[2]);
    return k;
}

// Every simple route between two points, listed, and the best by the rule: fewest edges,
// then the sorted edge indices that come first.
QList<LoopStep> bruteForceRoute(const QList<LoopEdge>& edges, int from, int to)
{
    std::vector<char> visited(32, 0);
    QList<LoopStep> path, best;
    std::vector<int> bestKey;
    const std::function<void(int)> walk = [&](int p) {
        if (p == to) {
            std::vector<int> key;
            for (const LoopStep& s : path)
                key.push_back(s.edge);
            std::sort(key.begin(), key.end());
            if (best.isEmpty() || path.size() < best.size() ||
                (path.size() == best.size() && key < bestKey)) {
                best = path;
                bestKey = key;
            }
            return;
        }
        for (int e = 0; e < int(edges.size()); ++e) {
            for (const bool backwards : {false, true}) {
                const int here = backwards ? edges[e].end : edges[e].start;
                const int there = backwards ? edges[e].start : edges[e].end;
                if (here != p || visited[size_t(there)])
                    continue;
                visited[size_t(there)] = 1;
                path.append({e, backwards});
                walk(there);
                path.removeLast();
                visited[size_t(there)] = 0;
            }
        }
    };
    visited[size_t(from)] = 1;
    walk(from);
    return best;
}

} // namespace

class TestKnownPointClosures : public QObject
{
    Q_OBJECT

private slots:
    void closuresByHand();
    void routesAgainstEveryRoute();
    void closuresInTheJson();
};

// K1, K2 and K3 known; A and B new; K4 known in a part of its own; K5 outside the network.
//   1 K1→A  +10 mm north      3 K1→B               5 K3→K2  +250 mm up
//   2 A→K2  +5 mm east        4 B→K2 +40 mm north  6 K4→C
// K2 is published 30 mm north of where the vectors put it. K1→K2 has two routes of two
// sides; {1, 2} comes before {3, 4}: dN = 10 − 30 = −20 mm, dE = 5 mm. K1→K3 goes on to
// K3 against baseline 5, where K2's shift plays no part: dN = 10 mm, dE = 5 mm and
// dU = −250 mm, beyond 150 + 30·√3 = 202 mm. K2→K3 is baseline 5 backwards alone:
// dN = +30 mm (K2's shift counted the other way), dU = −250 mm.
void TestKnownPointClosures::closuresByHand()
{
    ChecksNetwork n;
    n.place("K1", 0, 0, 0);
    n.place("A", 100, 2000, 1000);
    n.place("K2", 150, 3000, 3000);
    n.place("B", -50, 1000, 2500);
    n.place("K3", 80, 5000, 4000);
    n.place("K4", 0, 9000, 0);
    n.place("C", 10, 9500, 100);
    n.baseline("K1", "A", "A", {0, 0, 0.010});
    n.baseline("A", "K2", "A", {0, 0.005, 0});
    n.baseline("K1", "B", "B");
    n.baseline("B", "K2", "B", {0, 0, 0.040});
    n.baseline("K3", "K2", "B", {0.250, 0, 0});
    n.baseline("K4", "C", "C");
    const KnownPointPositions known{knownAt("K1", {0, 0, 0}), knownAt("K2", {150, 3000, 3000.030}),
                                    knownAt("K5", {1, 1, 1}), knownAt("K3", {80, 5000, 4000}),
                                    knownAt("K4", {0, 9000, 0})};
    const Result<CheckResult> r = RunChecks(n.model, {}, {}, known);
    QVERIFY(r);
    QVERIFY(r->closuresChecked);
    const QList<KnownPointClosure>& c = r->closures;
    QCOMPARE(c.size(), 6); // K1-K2, K1-K3, K1-K4, K2-K3, K2-K4, K3-K4
    QCOMPARE(c[0].from, QString("K1"));
    QCOMPARE(c[0].to, QString("K2"));
    QCOMPARE(c[0].path, QList<int>({1, 2}));
    QCOMPARE(*c[0].closure.dN, -0.020);
    QCOMPARE(*c[0].closure.dE, 0.005);
    QCOMPARE(*c[0].closure.dU, 0.0);
    QCOMPARE(c[0].closure.limitNE, 0.088); // 60 + 20·√2 mm
    QCOMPARE(c[0].closure.limitU, 0.192);  // 150 + 30·√2 mm
    QVERIFY(c[0].closure.pass);

    QCOMPARE(c[1].to, QString("K3"));
    QCOMPARE(c[1].path, QList<int>({1, 2, -5}));
    QCOMPARE(*c[1].closure.dN, 0.010);
    QCOMPARE(*c[1].closure.dE, 0.005);
    QCOMPARE(*c[1].closure.dU, -0.250);
    QCOMPARE(c[1].closure.limitNE, 0.095);
    QCOMPARE(c[1].closure.limitU, 0.202);
    QVERIFY(!c[1].closure.pass);

    QCOMPARE(c[2].to, QString("K4"));
    QVERIFY(!c[2].routed());
    QCOMPARE(c[2].sideCount(), 0);

    QCOMPARE(c[3].from, QString("K2"));
    QCOMPARE(c[3].to, QString("K3"));
    QCOMPARE(c[3].path, QList<int>({-5}));
    QCOMPARE(*c[3].closure.dN, 0.030);
    QCOMPARE(*c[3].closure.dU, -0.250);

    QCOMPARE(r->failedClosures(), 2);
    QVERIFY(!r->pass());

    // Without baseline 5 K3 is alone: its pairs have no route, and that fails nothing.
    const Result<CheckResult> without = RunChecks(n.model, {5}, {}, known);
    QVERIFY(without);
    QCOMPARE(without->failedClosures(), 0);
    QVERIFY(!without->closures[1].routed());
    QVERIFY(without->closures[0].closure.pass);

    // No known points: no closures, and the checks are as they were.
    const Result<CheckResult> none = RunChecks(n.model, {});
    QVERIFY(none && !none->closuresChecked && none->closures.isEmpty());
}

// Small random networks, repeated sides included: the route of every pair by the layered
// search is the one found by listing every simple route.
void TestKnownPointClosures::routesAgainstEveryRoute()
{
    std::mt19937 rng(7);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    int ties = 0;
    for (int round = 0; round < 200; ++round) {
        const int points = between(2, 9);
        QList<LoopEdge> edges;
        for (int k = between(1, 14); k > 0; --k) {
            const int a = between(0, points - 1);
            const int b = between(0, points - 1);
            if (a != b)
                edges.append({a, b, 0});
        }
        QList<std::pair<int, int>> pairs;
        for (int i = 0; i < points; ++i)
            for (int j = 0; j < points; ++j)
                if (i != j)
                    pairs.append({i, j});
        const QList<QList<LoopStep>> routes = FindClosureRoutes(edges, points, pairs);
        for (int k = 0; k < int(pairs.size()); ++k) {
            const QList<LoopStep> expected =
                bruteForceRoute(edges, pairs[k].first, pairs[k].second);
            QCOMPARE(routes[k], expected);
            ties += expected.size() > 1 ? 1 : 0;
        }
    }
    QVERIFY(ties > 100);
}

void TestKnownPointClosures::closuresInTheJson()
{
    ChecksNetwork n;
    n.place("K1", 0, 0, 0);
    n.place("K2", 0, 1000, 0);
    n.place("K3", 0, 5000, 0);
    n.place("N1", 0, 6000, 0);
    n.baseline("K1", "K2", "A", {0, 0, 0.001});
    n.baseline("K3", "N1", "A");
    const Result<CheckResult> r = RunChecks(
        n.model, {}, {},
        {knownAt("K1", {0, 0, 0}), knownAt("K2", {0, 1000, 0}), knownAt("K3", {0, 5000, 0})});
    QVERIFY(r);
    const QByteArray json = CheckResultToJson(*r);
    QVERIFY(json.indexOf("\"conditions\"") < json.indexOf("\"closures\""));
    QVERIFY(json.indexOf("\"closures\"") < json.lastIndexOf("\"pass\""));
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray closures = o["closures"].toArray();
    QCOMPARE(closures.size(), 3);
    const QJsonObject first = closures[0].toObject();
    QCOMPARE(first["from"].toString(), QString("K1"));
    QCOMPARE(first["path"].toArray(), QJsonArray({1}));
    QCOMPARE(first["sides"].toInt(), 1);
    QCOMPARE(first["dN"].toDouble(), 0.001);
    QCOMPARE(first["limitNE"].toDouble(), 0.08);
    QCOMPARE(first["pass"].toBool(), true);
    const QJsonObject unrouted = closures[1].toObject();
    QCOMPARE(unrouted["to"].toString(), QString("K3"));
    QVERIFY(unrouted["path"].isNull() && unrouted["dN"].isNull() && unrouted["pass"].isNull());
    QCOMPARE(unrouted["sides"].toInt(), 0);
    // The keys in the order written.
    const int at = int(json.indexOf("{\"from\":\"K1\",\"to\":\"K2\""));
    const QByteArray line = json.mid(at, json.indexOf('}', at) - at);
    int last = -1;
    for (const char* key :
         {"from", "to", "path", "sides", "dN", "dE", "dU", "limitNE", "limitU", "pass"}) {
        const int here = int(line.indexOf(QByteArray("\"") + key + "\":"));
        QVERIFY2(here > last, key);
        last = here;
    }
}

QTEST_GUILESS_MAIN(TestKnownPointClosures)
#include "tst_knownpointclosures.moc"
