#include "exchangegenerator.h"
#include "exchangewriter.h"
#include "geodesy/dmstext.h"
#include "import/exchangeimport.h"
#include "pointcsvwriter.h"
#include "truepoints.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

// The generator is checked through the bytes it writes, read back with an XML parser of
// its own, so that a fault in the plan and a fault in the writer show alike.

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 secondsPerWeek = 604800;
constexpr double degree = 3.141592653589793 / 180.0;

struct ParsedOccupation
{
    QString point;
    qint64 start = -1;
    qint64 end = -1;
    QList<QList<qint64>> trackLists; // From/To values of each TrackListL1 and TrackListL2
};

struct ParsedBaseline
{
    QString session;
    QString startName;
    QString endName;
    std::array<qint64, 3> startPos{};
    std::array<qint64, 3> endPos{};
    std::array<qint64, 3> vector{};
    std::array<double, 6> covariance{}; // XX, YX, YY, ZX, ZY, ZZ
    bool startControl = false; // PointType "Control"
    bool endControl = false;
    double startLatitude = 0; // radians, as written
    double startHeight = 0;
    qint64 start = -1;
    qint64 end = -1;
};

struct ParsedFile
{
    QString software;
    QList<ParsedOccupation> occupations;
    QList<ParsedBaseline> baselines;
    bool occupationsFirst = false;
    QString error;
};

// A coordinate text as whole tenths of a millimetre; the generator writes four decimals.
qint64 tenths(const QString& text, bool& ok)
{
    static const QRegularExpression format(QStringLiteral("^-?\\d+\\.\\d{4}$"));
    ok = ok && format.match(text).hasMatch();
    return qRound64(text.toDouble() * 1e4);
}

ParsedFile parse(const QByteArray& bytes)
{
    ParsedFile f;
    QXmlStreamReader xml(bytes);
    QStringList path;
    QString text;
    QStringList timeParts;
    bool numbersOk = true;
    auto parent = [&](int up) { return path.size() > up ? path[path.size() - 1 - up] : QString(); };

    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            path.append(name);
            text.clear();
            if (path.size() == 1)
                f.software = xml.attributes().value(QStringLiteral("Software")).toString();
            if (name == u"Occupation" && parent(1) == u"OccupationList")
                f.occupations.append(ParsedOccupation{});
            if (name == u"BaselineList" && f.baselines.isEmpty())
                f.occupationsFirst = !f.occupations.isEmpty();
            if (name == u"Baseline" && parent(1) == u"BaselineList")
                f.baselines.append(ParsedBaseline{});
            if ((name == u"TrackListL1" || name == u"TrackListL2") && !f.occupations.isEmpty())
                f.occupations.last().trackLists.append(QList<qint64>{});
            if (name == u"StartTime" || name == u"EndTime")
                timeParts.clear();
        } else if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            const QString name = path.last();
            const QString up = parent(1);
            const QString up2 = parent(2);
            if (up == u"StartTime" || up == u"EndTime")
                timeParts.append(text.trimmed());
            if ((name == u"StartTime" || name == u"EndTime") && timeParts.size() == 2) {
                const qint64 t = timeParts[0].toLongLong() * secondsPerWeek + timeParts[1].toLongLong();
                const bool isStart = name == u"StartTime";
                if (up == u"Occupation" && !f.occupations.isEmpty())
                    (isStart ? f.occupations.last().start : f.occupations.last().end) = t;
                if (up == u"Parameter" && !f.baselines.isEmpty())
                    (isStart ? f.baselines.last().start : f.baselines.last().end) = t;
            }
            if (up == u"Occupation" && name == u"PointName" && !f.occupations.isEmpty())
                f.occupations.last().point = text;
            if (up == u"Track" && (name == u"From" || name == u"To") && !f.occupations.isEmpty()
                && !f.occupations.last().trackLists.isEmpty())
                f.occupations.last().trackLists.last().append(text.toLongLong());
            if (!f.baselines.isEmpty() && up2 == u"Baseline") {
                ParsedBaseline& b = f.baselines.last();
                const int axis = name == u"X" ? 0 : name == u"Y" ? 1 : name == u"Z" ? 2 : -1;
                if (up == u"SPoint" && name == u"PointName")
                    b.startName = text;
                if (up == u"EPoint" && name == u"PointName")
                    b.endName = text;
                if (axis >= 0 && up == u"SPoint")
                    b.startPos[axis] = tenths(text, numbersOk);
                if (axis >= 0 && up == u"EPoint")
                    b.endPos[axis] = tenths(text, numbersOk);
                if (axis >= 0 && up == u"Vector")
                    b.vector[axis] = tenths(text, numbersOk);
                static const QStringList covNames = {u"CovXX"_s, u"CovYX"_s, u"CovYY"_s,
                                                     u"CovZX"_s, u"CovZY"_s, u"CovZZ"_s};
                if (up == u"Vector" && covNames.contains(name))
                    b.covariance[covNames.indexOf(name)] = text.toDouble();
                if (name == u"PointType" && text == u"Control")
                    (up == u"SPoint" ? b.startControl : b.endControl) = true;
                if (up == u"SPoint" && name == u"N")
                    b.startLatitude = text.toDouble();
                if (up == u"SPoint" && name == u"H")
                    b.startHeight = text.toDouble();
                if (up == u"Parameter" && name == u"Session")
                    b.session = text;
            }
            path.removeLast();
            text.clear();
        }
    }
    if (xml.hasError())
        f.error = xml.errorString();
    else if (!numbersOk)
        f.error = QStringLiteral("a coordinate is not written with four decimals");
    return f;
}

GeneratorOptions options(int points, int sessions, int baselines, quint64 seed)
{
    GeneratorOptions o;
    o.points = points;
    o.sessions = sessions;
    o.baselines = baselines;
    o.seed = seed;
    return o;
}

// ---- a little geodesy of the test's own, to check the generator against --------------

using Vec = std::array<double, 3>;

// Earth-centred position of a latitude and longitude (degrees) and ellipsoidal height.
Vec cartesian(double latitude, double longitude, double height)
{
    const double a = 6378137.0, f = 1 / 298.257222101, e2 = f * (2 - f);
    const double sp = std::sin(latitude * degree), cp = std::cos(latitude * degree);
    const double n = a / std::sqrt(1 - e2 * sp * sp);
    return {(n + height) * cp * std::cos(longitude * degree), (n + height) * cp * std::sin(longitude * degree),
            (n * (1 - e2) + height) * sp};
}

double distance(const Vec& a, const Vec& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// North unit vector at a latitude and longitude (degrees).
Vec northAt(double latitude, double longitude)
{
    const double sp = std::sin(latitude * degree), cp = std::cos(latitude * degree);
    return {-sp * std::cos(longitude * degree), -sp * std::sin(longitude * degree), cp};
}

// vᵀΣ⁻¹v for the covariance as the file writes it (XX, YX, YY, ZX, ZY, ZZ), by a Cholesky
// factor of Σ; nothing when Σ is not positive definite.
std::optional<double> mahalanobis(const Vec& v, const std::array<double, 6>& c)
{
    const double l00sq = c[0];
    if (!(l00sq > 0))
        return std::nullopt;
    const double l00 = std::sqrt(l00sq);
    const double l10 = c[1] / l00, l20 = c[3] / l00;
    const double l11sq = c[2] - l10 * l10;
    if (!(l11sq > 0))
        return std::nullopt;
    const double l11 = std::sqrt(l11sq);
    const double l21 = (c[4] - l20 * l10) / l11;
    const double l22sq = c[5] - l20 * l20 - l21 * l21;
    if (!(l22sq > 0))
        return std::nullopt;
    // Solve L·w = v; then vᵀΣ⁻¹v = wᵀw.
    const double w0 = v[0] / l00;
    const double w1 = (v[1] - l10 * w0) / l11;
    const double w2 = (v[2] - l20 * w0 - l21 * w1) / std::sqrt(l22sq);
    return w0 * w0 + w1 * w1 + w2 * w2;
}

// A baseline's vector minus the true difference of its two points, metres.
Vec vectorError(const ParsedBaseline& b, const QHash<QString, TruePoint>& truth)
{
    const Cartesian& s = truth[b.startName].position;
    const Cartesian& e = truth[b.endName].position;
    return {double(b.vector[0] - (e.x - s.x)) * 1e-4, double(b.vector[1] - (e.y - s.y)) * 1e-4,
            double(b.vector[2] - (e.z - s.z)) * 1e-4};
}

QHash<QString, TruePoint> truthByNumber(const SurveyPlan& plan)
{
    QHash<QString, TruePoint> truth;
    for (const TruePoint& p : truePoints(plan))
        truth.insert(p.number, p);
    return truth;
}

// CSV lines without their CR LF; the test's files hold no quoted fields.
QList<QStringList> csvRows(const QByteArray& bytes)
{
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(bytes);
    for (const QString& line : text.split(u"\r\n"_s, Qt::SkipEmptyParts))
        rows.append(line.split(u','));
    return rows;
}

// The file with the values that follow from the drawn noise emptied: the vectors, the end
// points' coordinates and heights, and the distances, angles and slope sigma derived from
// the vector. Everything else must not depend on how the noise is shaped.
QByteArray withoutNoiseValues(const QByteArray& bytes)
{
    static const QHash<QByteArray, QList<QByteArray>> moved = {
        {"EPoint", {"X", "Y", "Z", "H"}},
        {"Vector", {"X", "Y", "Z"}},
        {"Derived",
         {"SlopeDist", "FwdAzimuth", "FwdInclination", "BkwdAzimuth", "BkwdInclination", "HeightDiff", "Slope"}},
    };
    QByteArray out;
    QList<QByteArray> open;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray t = line.trimmed();
        const qsizetype close = t.indexOf("</");
        if (t.startsWith("</")) {
            if (!open.isEmpty())
                open.removeLast();
        } else if (t.startsWith('<') && !t.startsWith("<?") && close < 0) {
            open.append(t.mid(1, t.indexOf('>') - 1).split(' ').first());
        } else if (close > 0 && !open.isEmpty()) {
            const QByteArray tag = t.mid(1, t.indexOf('>') - 1);
            if (moved.value(open.last()).contains(tag)) {
                out += open.last() + '/' + tag + '\n';
                continue;
            }
        }
        out += line + '\n';
    }
    return out;
}

// The command written in tools/gen-exchange/README.md for examples/sample-survey.xml.
const GeneratorOptions sampleOptions = options(8, 3, 15, 23);

} // namespace

Q_DECLARE_METATYPE(GeneratorOptions)

class TestExchangeGenerator : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSameBytes();
    void fileShape_data();
    void fileShape();
    void loopsCloseToMillimetres();
    void impossibleOptionsAreRefused_data();
    void impossibleOptionsAreRefused();
    void importMatchesEveryEnd();
    void sampleIsUpToDate();
    void noiseMovesNothingElse_data();
    void noiseMovesNothingElse();
    void truthAgreesWithTheFile();
    void noiseHasTheCovariance();
    void truthFileHoldsTheTruth();
    void knownPointsReadBackAsTheTruth_data();
    void knownPointsReadBackAsTheTruth();
    void commandLineWritesTheFiles();
    void commandLineRefusals_data();
    void commandLineRefusals();
};

void TestExchangeGenerator::sameSeedSameBytes()
{
    const GeneratorOptions o = options(12, 4, 25, 42);
    const QByteArray first = generateExchangeFile(o);
    QCOMPARE(generateExchangeFile(o), first);
    GeneratorOptions other = o;
    other.seed = 43;
    QVERIFY(generateExchangeFile(other) != first);
}

void TestExchangeGenerator::fileShape_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("sessions");
    QTest::addColumn<int>("baselines");
    QTest::addColumn<int>("minSats");
    QTest::addColumn<int>("maxSats");

    QTest::newRow("one baseline") << 2 << 1 << 1 << 6 << 12;
    QTest::newRow("sample size") << 8 << 3 << 15 << 6 << 12;
    QTest::newRow("every pair of one session") << 6 << 1 << 15 << 6 << 12;
    QTest::newRow("long traverse, few baselines") << 40 << 10 << 39 << 6 << 12;
    QTest::newRow("chosen points and sessions") << 0 << 0 << 400 << 6 << 12;
    QTest::newRow("no satellites") << 4 << 2 << 5 << 0 << 0;
}

void TestExchangeGenerator::fileShape()
{
    QFETCH(int, points);
    QFETCH(int, sessions);
    QFETCH(int, baselines);
    QFETCH(int, minSats);
    QFETCH(int, maxSats);
    GeneratorOptions o = options(points, sessions, baselines, 2024);
    o.minSatellites = minSats;
    o.maxSatellites = maxSats;
    QVERIFY2(checkGeneratorOptions(o).isEmpty(), qPrintable(checkGeneratorOptions(o)));
    const GeneratorOptions resolved = resolvedOptions(o);
    const QByteArray bytes = generateExchangeFile(o);

    // CR LF only, one element per line: the reader looks at nothing but each line's first
    // tag and the value up to the next "<".
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    static const QRegularExpression oneElement(QStringLiteral(
        R"(^ *(<\?xml [^>]*\?>|<[A-Za-z0-9]+( [^<>]*)?>|</[A-Za-z0-9]+>|<([A-Za-z0-9]+)>[^<>]*</\3>)$)"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // after the last CR LF
    for (const QByteArray& line : std::as_const(lines)) {
        const QString text = QString::fromUtf8(line.chopped(1));
        QVERIFY2(oneElement.match(text).hasMatch(), qPrintable(text));
    }

    const ParsedFile f = parse(bytes);
    QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
    QCOMPARE(f.software.left(26), QStringLiteral("Trimble Total Control 2.71"));
    QVERIFY(f.occupationsFirst);
    QCOMPARE(f.baselines.size(), baselines);

    QSet<QString> sessionNames, pointNames;
    for (const ParsedOccupation& occ : f.occupations)
        pointNames.insert(occ.point);
    for (const ParsedBaseline& b : f.baselines)
        sessionNames.insert(b.session);
    QCOMPARE(sessionNames.size(), resolved.sessions);
    QCOMPARE(pointNames.size(), resolved.points);

    // Tracking values are seconds since the occupation's start, in pairs, in order, and
    // inside the occupation.
    for (const ParsedOccupation& occ : f.occupations) {
        QVERIFY(occ.start >= 0 && occ.end > occ.start);
        for (const QList<qint64>& list : occ.trackLists) {
            QCOMPARE(list.size() % 2, 0);
            for (qsizetype i = 0; i < list.size(); ++i) {
                QVERIFY(list[i] >= 0 && list[i] <= occ.end - occ.start);
                if (i > 0)
                    QVERIFY(list[i] > list[i - 1] || (i % 2 == 0 && list[i] == list[i - 1]));
            }
        }
    }

    // Each end of a baseline lies within exactly one occupation of its point, and the
    // vector is exactly the end minus the start.
    QHash<QString, QList<int>> occupationsOf;
    for (int i = 0; i < f.occupations.size(); ++i)
        occupationsOf[f.occupations[i].point].append(i);
    QHash<int, int> endsPerOccupation;
    for (const ParsedBaseline& b : f.baselines) {
        QVERIFY(b.start >= 0 && b.end > b.start);
        for (int axis = 0; axis < 3; ++axis)
            QCOMPARE(b.vector[axis], b.endPos[axis] - b.startPos[axis]);
        QVERIFY(b.startName != b.endName);
        for (const QString& name : {b.startName, b.endName}) {
            QList<int> covering;
            for (int i : occupationsOf.value(name))
                if (f.occupations[i].start <= b.start && f.occupations[i].end >= b.end)
                    covering.append(i);
            QVERIFY2(covering.size() == 1, qPrintable(name));
            ++endsPerOccupation[covering.first()];
        }
    }
    // Several baselines from one set-up is the usual case the import must separate.
    if (baselines > 1) {
        int shared = 0;
        for (int n : std::as_const(endsPerOccupation))
            shared += n > 1 ? 1 : 0;
        QVERIFY(shared > 0);
    }
}

void TestExchangeGenerator::loopsCloseToMillimetres()
{
    const ParsedFile f = parse(generateExchangeFile(options(30, 6, 60, 7)));
    QVERIFY(f.error.isEmpty());
    // Vectors between the points of each session, both directions.
    QHash<QString, std::array<qint64, 3>> vectors;
    auto key = [](const QString& s, const QString& a, const QString& b) {
        return s + u'|' + a + u'|' + b;
    };
    QHash<QString, QStringList> pointsOfSession;
    for (const ParsedBaseline& b : f.baselines) {
        vectors[key(b.session, b.startName, b.endName)] = b.vector;
        vectors[key(b.session, b.endName, b.startName)] = {-b.vector[0], -b.vector[1], -b.vector[2]};
        for (const QString& p : {b.startName, b.endName})
            if (!pointsOfSession[b.session].contains(p))
                pointsOfSession[b.session].append(p);
    }
    int loops = 0;
    double worst = 0;
    for (auto it = pointsOfSession.cbegin(); it != pointsOfSession.cend(); ++it) {
        const QStringList& p = it.value();
        for (qsizetype i = 0; i < p.size(); ++i)
            for (qsizetype j = i + 1; j < p.size(); ++j)
                for (qsizetype k = j + 1; k < p.size(); ++k) {
                    const QString ab = key(it.key(), p[i], p[j]), bc = key(it.key(), p[j], p[k]),
                                  ca = key(it.key(), p[k], p[i]);
                    if (!vectors.contains(ab) || !vectors.contains(bc) || !vectors.contains(ca))
                        continue;
                    double sq = 0;
                    for (int axis = 0; axis < 3; ++axis) {
                        const double d = double(vectors[ab][axis] + vectors[bc][axis] + vectors[ca][axis]) * 1e-4;
                        sq += d * d;
                    }
                    worst = std::max(worst, std::sqrt(sq));
                    ++loops;
                }
    }
    QVERIFY(loops > 0);
    // Millimetre noise on baselines of a few kilometres: a few centimetres at the very worst.
    QVERIFY2(worst < 0.05, qPrintable(QString::number(worst)));
    QVERIFY(worst > 0); // the solutions are measurements, not exact differences
}

void TestExchangeGenerator::impossibleOptionsAreRefused_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("sessions");
    QTest::addColumn<int>("baselines");
    QTest::addColumn<int>("minSats");
    QTest::addColumn<int>("maxSats");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("smallest survey") << 2 << 1 << 1 << 6 << 12 << true;
    QTest::newRow("one point") << 1 << 1 << 1 << 6 << 12 << false;
    QTest::newRow("too few baselines to connect") << 10 << 2 << 8 << 6 << 12 << false;
    QTest::newRow("more baselines than pairs") << 3 << 2 << 7 << 6 << 12 << false;
    QTest::newRow("as many baselines as pairs") << 3 << 2 << 6 << 6 << 12 << true;
    QTest::newRow("session without baseline") << 2 << 3 << 2 << 6 << 12 << false;
    QTest::newRow("no baselines") << 0 << 0 << 0 << 6 << 12 << false;
    QTest::newRow("satellite range upside down") << 4 << 1 << 3 << 9 << 8 << false;
    QTest::newRow("more satellites than exist") << 4 << 1 << 3 << 6 << 33 << false;
}

void TestExchangeGenerator::impossibleOptionsAreRefused()
{
    QFETCH(int, points);
    QFETCH(int, sessions);
    QFETCH(int, baselines);
    QFETCH(int, minSats);
    QFETCH(int, maxSats);
    QFETCH(bool, accepted);
    GeneratorOptions o = options(points, sessions, baselines, 1);
    o.minSatellites = minSats;
    o.maxSatellites = maxSats;
    QCOMPARE(checkGeneratorOptions(o).isEmpty(), accepted);
    if (accepted)
        QCOMPARE(parse(generateExchangeFile(o)).baselines.size(), baselines);
}

// The program's own import finds both ends of every generated baseline: the two sides
// agree on the time format and the line shape.
void TestExchangeGenerator::importMatchesEveryEnd()
{
    const QByteArray bytes = generateExchangeFile(options(20, 5, 40, 11));
    const ParsedFile f = parse(bytes);
    ProjectModel model;
    const Outcome outcome = ImportExchangeBytes(bytes, model);
    QVERIFY2(outcome.ok, qPrintable(outcome.message));
    QCOMPARE(model.swProgram, QStringLiteral("Trimble Total Control 2.71"));
    QCOMPARE(model.baselineCount(), f.baselines.size());
    for (int i = 1; i <= model.baselineCount(); ++i) {
        const BaselineRecord& b = model.baselines[i];
        QVERIFY2(b.startOccupation > 0 && b.endOccupation > 0, qPrintable(QString::number(i)));
        QCOMPARE(model.startOccupationOf(b).pointName, f.baselines[i - 1].startName);
        QCOMPARE(model.endOccupationOf(b).pointName, f.baselines[i - 1].endName);
    }
}

void TestExchangeGenerator::sampleIsUpToDate()
{
    QFile sample(QStringLiteral(SOURCE_DIR "/examples/sample-survey.xml"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QVERIFY2(sample.readAll() == generateExchangeFile(sampleOptions),
             "examples/sample-survey.xml differs from what the generator makes; regenerate it "
             "with the command in tools/gen-exchange/README.md");
    QFile known(QStringLiteral(SOURCE_DIR "/examples/sample-known-points.csv"));
    QVERIFY(known.open(QIODevice::ReadOnly));
    const SurveyPlan plan = planSurvey(sampleOptions);
    QVERIFY2(known.readAll() == knownPointsCsvBytes(plan, controlPointNumbers(plan)),
             "examples/sample-known-points.csv differs from what the generator makes; regenerate "
             "it with the command in tools/gen-exchange/README.md");
}

void TestExchangeGenerator::noiseMovesNothingElse_data()
{
    QTest::addColumn<GeneratorOptions>("options");
    QTest::addColumn<QByteArray>("sha256");

    // The files of the generator as it was before the vectors were drawn from their
    // covariance, hashed with the moved values emptied: the same random draws in the same
    // order leave sessions, times, satellites and tracks as they were.
    GeneratorOptions faults = options(12, 4, 25, 42);
    faults.repeats = {3, -7};
    faults.blunders = {4, 26};
    QTest::newRow("sample") << sampleOptions
                            << QByteArray("55850cf18c10d9cfe78abe6b5d7af8ac5e522c53833a579de937186542483587");
    QTest::newRow("repeats and blunders")
        << faults << QByteArray("e48a5f3329039ed028676e676131eaffdcde49e864720fc04313fa3e1e2cb874");
    QTest::newRow("chosen points and sessions")
        << options(0, 0, 400, 2024) << QByteArray("9e6d84344ae9eac3e608b2a4620a4910c61e6ec26f3f961a941f7e30112d5cec");
}

void TestExchangeGenerator::noiseMovesNothingElse()
{
    QFETCH(GeneratorOptions, options);
    QFETCH(QByteArray, sha256);
    const QByteArray bytes = withoutNoiseValues(generateExchangeFile(options));
    QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), sha256);
}

// Every baseline starts at the true position of its start point and misses the true
// vector by no more than its own covariance allows; a planted blunder is the exception
// by exactly its size to the north.
void TestExchangeGenerator::truthAgreesWithTheFile()
{
    GeneratorOptions o = options(20, 5, 40, 11);
    o.blunders = {7};
    o.blunderMm = 100;
    const SurveyPlan plan = planSurvey(o);
    const QList<TruePoint> points = truePoints(plan);
    const QHash<QString, TruePoint> truth = truthByNumber(plan);
    const ParsedFile f = parse(exchangeFileBytes(plan));
    QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
    QCOMPARE(truth.size(), points.size());
    QCOMPARE(f.baselines.size(), 40);

    QSet<QString> inFile;
    for (const ParsedOccupation& occ : f.occupations)
        inFile.insert(occ.point);
    QCOMPARE(inFile, QSet<QString>(truth.keyBegin(), truth.keyEnd()));

    for (qsizetype i = 0; i < f.baselines.size(); ++i) {
        const ParsedBaseline& b = f.baselines[i];
        const QString where = QStringLiteral("baseline %1").arg(i + 1);
        const TruePoint& start = truth[b.startName];
        QCOMPARE(b.startPos, (std::array<qint64, 3>{start.position.x, start.position.y, start.position.z}));
        QCOMPARE(b.startControl, start.known);
        QCOMPARE(b.endControl, truth[b.endName].known);
        // The latitude and height written for the start point are the truth's, to the
        // tenth of a millimetre the planned position was rounded to.
        QVERIFY2(std::fabs(b.startLatitude - start.latitude * degree) < 2e-11, qPrintable(where));
        QVERIFY2(std::fabs(b.startHeight - start.height) <= 1e-4, qPrintable(where));

        // A χ² of three degrees of freedom exceeds 30 once in 700,000 draws.
        Vec error = vectorError(b, truth);
        const std::optional<double> planted = mahalanobis(error, b.covariance);
        QVERIFY2(planted, qPrintable(where));
        if (i + 1 == 7) {
            QVERIFY2(*planted > 1000, qPrintable(where));
            const Vec north = northAt(start.latitude, start.longitude);
            for (int axis = 0; axis < 3; ++axis)
                error[axis] -= 0.1 * north[axis];
        }
        const double m = *mahalanobis(error, b.covariance);
        QVERIFY2(m < 30, qPrintable(where + u": "_s + QString::number(m)));
    }

    // The truth's latitude, longitude and height name its X, Y, Z.
    for (const TruePoint& p : points) {
        QCOMPARE(p.x * 1e4, double(p.position.x));
        QCOMPARE(p.z * 1e4, double(p.position.z));
        const double off = distance(cartesian(p.latitude, p.longitude, p.height), {p.x, p.y, p.z});
        QVERIFY2(off < 1e-6, qPrintable(p.number + u": "_s + QString::number(off)));
    }
}

// Over many baselines the vectors' errors have the statistics of draws from the written
// covariance: vᵀΣ⁻¹v is χ² with three degrees of freedom, mean 3 and variance 6, and
// exceeds 7.815 in 5 % of the draws. The rounding of the vector to 0.1 mm adds less than
// 0.015 to the mean.
void TestExchangeGenerator::noiseHasTheCovariance()
{
    // Without satellites the file is mostly baselines, and quick to read back.
    GeneratorOptions o = options(0, 0, 3000, 5);
    o.minSatellites = 0;
    o.maxSatellites = 0;
    const SurveyPlan plan = planSurvey(o);
    const QHash<QString, TruePoint> truth = truthByNumber(plan);
    const ParsedFile f = parse(exchangeFileBytes(plan));
    QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
    const double n = double(f.baselines.size());
    QCOMPARE(n, 3000.0);

    double sum = 0;
    int beyond95 = 0;
    for (const ParsedBaseline& b : f.baselines) {
        const std::optional<double> m = mahalanobis(vectorError(b, truth), b.covariance);
        QVERIFY(m);
        sum += *m;
        beyond95 += *m > 7.8147 ? 1 : 0;
    }
    // Bounds of about five standard errors: √(6/n) for the mean, √(0.05·0.95/n) for the
    // share beyond the 95 % point.
    const double mean = sum / n;
    QVERIFY2(std::fabs(mean - 3) < 5 * std::sqrt(6 / n), qPrintable(QString::number(mean)));
    const double share = beyond95 / n;
    QVERIFY2(std::fabs(share - 0.05) < 5 * std::sqrt(0.05 * 0.95 / n), qPrintable(QString::number(share)));
}

void TestExchangeGenerator::truthFileHoldsTheTruth()
{
    const SurveyPlan plan = planSurvey(options(12, 4, 25, 42));
    const QList<TruePoint> points = truePoints(plan);
    const QByteArray bytes = truthCsvBytes(plan);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    const QList<QStringList> rows = csvRows(bytes);
    QCOMPARE(rows.size(), points.size() + 1);
    QCOMPARE(rows[0].join(u','), u"点番号,点名,X,Y,Z,緯度,経度,楕円体高"_s);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QStringList& row = rows[i + 1];
        const TruePoint& p = points[i];
        QCOMPARE(row.size(), 8);
        QCOMPARE(row[0], p.number);
        QCOMPARE(row[1], p.name);
        bool ok = true;
        QCOMPARE(tenths(row[2], ok), p.position.x);
        QCOMPARE(tenths(row[3], ok), p.position.y);
        QCOMPARE(tenths(row[4], ok), p.position.z);
        QVERIFY(ok);
        // Full precision: each text reads back as the very same double.
        QVERIFY2(row[5].toDouble() == p.latitude, qPrintable(row[5]));
        QVERIFY2(row[6].toDouble() == p.longitude, qPrintable(row[6]));
        QVERIFY2(row[7].toDouble() == p.height, qPrintable(row[7]));
    }
}

void TestExchangeGenerator::knownPointsReadBackAsTheTruth_data()
{
    // Indices into the plan's points; empty for the default, the control points.
    QTest::addColumn<QList<int>>("chosen");
    QTest::newRow("control points") << QList<int>{};
    QTest::newRow("chosen, in the order given") << QList<int>{3, 0, 6};
}

// The program's own reader of angle texts takes the file's latitude and longitude back to
// the true position: six decimals of a second and four of a metre leave at most
// √(0.015² + 0.015² + 0.05²) mm.
void TestExchangeGenerator::knownPointsReadBackAsTheTruth()
{
    QFETCH(QList<int>, chosen);
    const SurveyPlan plan = planSurvey(sampleOptions);
    const QList<TruePoint> points = truePoints(plan);
    QStringList numbers;
    for (int i : chosen)
        numbers.append(points[i].number);
    if (chosen.isEmpty()) {
        for (const TruePoint& p : points)
            if (p.known)
                numbers.append(p.number);
        QCOMPARE(controlPointNumbers(plan), numbers);
        QVERIFY(numbers.size() >= 2);
        QVERIFY(numbers.first().startsWith(u"TR"_s));
    }
    const QHash<QString, TruePoint> truth = truthByNumber(plan);

    const QByteArray bytes = knownPointsCsvBytes(plan, numbers);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    const QList<QStringList> rows = csvRows(bytes.mid(3));
    QCOMPARE(rows.size(), numbers.size() + 1);
    QCOMPARE(rows[0].join(u','), u"点番号,点名,緯度,経度,楕円体高"_s);
    static const QRegularExpression angle(u"^\\d{1,3}°\\d{2}′\\d{2}\\.\\d{6}″$"_s);
    static const QRegularExpression height(u"^\\d+\\.\\d{4}$"_s);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QStringList& row = rows[i + 1];
        const TruePoint& p = truth[numbers[i]];
        QCOMPARE(row.size(), 5);
        QCOMPARE(row[0], numbers[i]);
        QCOMPARE(row[1], p.name);
        QVERIFY2(angle.match(row[2]).hasMatch() && angle.match(row[3]).hasMatch(), qPrintable(row.join(u',')));
        QVERIFY2(height.match(row[4]).hasMatch(), qPrintable(row[4]));
        const std::optional<double> latitude = ParseDmsText(row[2]);
        const std::optional<double> longitude = ParseDmsText(row[3]);
        QVERIFY(latitude && longitude);
        // Each value is the truth rounded once in its last decimal.
        QVERIFY(std::fabs(*latitude - p.latitude) * 3600 <= 0.5e-6 + 1e-9);
        QVERIFY(std::fabs(*longitude - p.longitude) * 3600 <= 0.5e-6 + 1e-9);
        QVERIFY(std::fabs(row[4].toDouble() - p.height) <= 0.5e-4 + 1e-9);
        const double off = distance(cartesian(*latitude, *longitude, row[4].toDouble()), {p.x, p.y, p.z});
        QVERIFY2(off < 0.055e-3, qPrintable(p.number + u": "_s + QString::number(off)));
    }
}

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString err;
};

ToolRun runGenerator(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(BIN_DIR "/gen-exchange"), args);
    if (!p.waitForFinished(120000))
        qFatal("gen-exchange did not finish");
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QStringList sampleArguments = {u"--points"_s, u"8"_s, u"--sessions"_s, u"3"_s,
                                     u"--baselines"_s, u"15"_s, u"--seed"_s, u"23"_s};

} // namespace

void TestExchangeGenerator::commandLineWritesTheFiles()
{
    QTemporaryDir dir;
    const SurveyPlan plan = planSurvey(sampleOptions);
    const QStringList files = {dir.filePath(u"s.xml"_s), dir.filePath(u"t.csv"_s), dir.filePath(u"k.csv"_s)};
    const QStringList outputs = {u"--output"_s, files[0], u"--truth"_s, files[1], u"--known"_s, files[2]};
    ToolRun r = runGenerator(sampleArguments + outputs);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(fileBytes(files[0]), exchangeFileBytes(plan));
    QCOMPARE(fileBytes(files[1]), truthCsvBytes(plan));
    QCOMPARE(fileBytes(files[2]), knownPointsCsvBytes(plan, controlPointNumbers(plan)));

    r = runGenerator(sampleArguments + outputs + QStringList{u"--known-points"_s, u"1003, 1001"_s});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(fileBytes(files[2]), knownPointsCsvBytes(plan, {u"1003"_s, u"1001"_s}));
}

void TestExchangeGenerator::commandLineRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("point not in the survey") << QStringList{u"--known"_s, u"K"_s, u"--known-points"_s, u"1001,9999"_s};
    QTest::newRow("point twice") << QStringList{u"--known"_s, u"K"_s, u"--known-points"_s, u"1001,1002,1001"_s};
    QTest::newRow("empty item") << QStringList{u"--known"_s, u"K"_s, u"--known-points"_s, u"1001,,1002"_s};
    QTest::newRow("points without the file") << QStringList{u"--known-points"_s, u"1001"_s};
    QTest::newRow("two files to standard output") << QStringList{u"--output"_s, u"-"_s, u"--truth"_s, u"-"_s};
}

// Wrong usage writes none of the files.
void TestExchangeGenerator::commandLineRefusals()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QStringList args = sampleArguments;
    if (!arguments.contains(u"--output"_s))
        args << u"--output"_s << dir.filePath(u"s.xml"_s);
    for (const QString& a : std::as_const(arguments))
        args << (a == u"K" ? dir.filePath(u"k.csv"_s) : a);
    const ToolRun r = runGenerator(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.startsWith(u"gen-exchange: "_s));
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestExchangeGenerator)
#include "tst_exchangegenerator.moc"
