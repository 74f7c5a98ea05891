// bench-geodesyfiles: reads generated files of the real sizes — an ISG 2.0 grid the size
// of ジオイド2024 (15°–50°N at 1′, 120°–160°E at 1′30″: 2101 × 1601 = 3.36 million
// nodes), an ASC grid the size of gsigeo2011 (1801 × 1201) and a .par file of 60,000
// nodes — and, in the same run, a plain loop that splits the same bytes at blanks and
// converts each piece with std::from_chars. The loop is the yardstick: the readers do
// that and check and store what they read; they should stay near it, and the geoid well
// under a second.
#include "benchsupport.h"
#include "geodesy/geoidmodel.h"
#include "geodesy/semidynamic.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A smooth made-up surface of geoid heights, in metres.
double surface(double latitude, double longitude)
{
    return 30 + 10 * std::sin(latitude * 0.31) * std::cos(longitude * 0.17) + 0.001 * longitude;
}

void appendNumber(QByteArray& text, double value, const char* format)
{
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    text.append(buffer, n);
}

QByteArray isgFile()
{
    QByteArray text = "begin_of_head ================================================\n"
                      "model name     : BENCHGEO\n"
                      "data format    : grid\n"
                      "data ordering  : N-to-S, W-to-E\n"
                      "coord type     : geodetic\n"
                      "coord units    : deg\n"
                      "lat min        =    15.000000\n"
                      "lat max        =    50.000000\n"
                      "lon min        =   120.000000\n"
                      "lon max        =   160.000000\n"
                      "delta lat      =     0.016667\n"
                      "delta lon      =     0.025000\n"
                      "nrows          =         2101\n"
                      "ncols          =         1601\n"
                      "nodata         =   -9999.0000\n"
                      "ISG format     =          2.0\n"
                      "end_of_head ==================================================\n";
    text.reserve(2101 * 1601 * 11 + 4096);
    for (int row = 0; row < 2101; ++row) {
        const double latitude = 50 - row / 60.0;
        for (int column = 0; column < 1601; ++column) {
            const double longitude = 120 + column / 40.0;
            appendNumber(text, column % 997 == 5 ? -9999.0 : surface(latitude, longitude),
                         "%11.4f");
        }
        text.append('\n');
    }
    return text;
}

QByteArray ascFile()
{
    QByteArray text = "  20.00000 120.00000  0.016667  0.025000  1801  1201  1  ver2.2\n";
    text.reserve(1801 * 1201 * 9 + 4096);
    int onLine = 0;
    for (int row = 0; row < 1801; ++row) {
        for (int column = 0; column < 1201; ++column) {
            appendNumber(text,
                         column % 997 == 5 ? 999.0 : surface(20 + row / 60.0, 120 + column / 40.0),
                         "%9.4f");
            if (++onLine == 28) {
                text.append('\n');
                onLine = 0;
            }
        }
    }
    return text;
}

// 240 node rows from 30°N by 250 node columns from 130°E.
QByteArray parFile()
{
    QByteArray text =
        "JGD2011 R 7 2025 semi-dynamic benchmark\nparameters\nMeshCode dB(sec)  dL(sec) dH(m)\n";
    for (int row = 0; row < 240; ++row) {
        const long long north = 30 * 3600 + row * 150LL;
        for (int column = 0; column < 250; ++column) {
            const long long east = 130 * 3600 + column * 225LL;
            const long long code = (north / 2400) * 1000000 + (east / 3600 - 100) * 10000 +
                                   (north % 2400 / 300) * 1000 + (east % 3600 / 450) * 100 +
                                   (north % 300 / 30) * 10 + east % 450 / 45;
            char buffer[96];
            const int n = std::snprintf(buffer, sizeof buffer, "%08lld %9.5f %9.5f %9.4f\n", code,
                                        0.01 * std::sin(row * 0.1), -0.02 * std::cos(column * 0.1),
                                        0.001 * row);
            text.append(buffer, n);
        }
    }
    return text;
}

// The yardstick: every blank-separated piece after `start` converted by from_chars.
double fromCharsLoop(const QByteArray& text, qsizetype start)
{
    const char* p = text.constData() + start;
    const char* const end = text.constData() + text.size();
    double sum = 0;
    while (p != end) {
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
        const char* const first = p;
        while (p != end && *p != ' ' && *p != '\n' && *p != '\r' && *p != '\t')
            ++p;
        double value = 0;
        if (first != p && std::from_chars(first, p, value).ec == std::errc())
            sum += value;
    }
    return sum;
}

volatile double sink = 0;

void compare(const char* name, const QByteArray& bytes, qsizetype valuesStart, int runs,
             const std::function<void()>& read)
{
    const double megabytes = double(bytes.size()) / 1e6;
    Timing reader, yardstick;
    for (int i = 0; i < runs; ++i) {
        reader.measure(read);
        yardstick.measure([&] { sink = fromCharsLoop(bytes, valuesStart); });
    }
    std::printf("%-6s %5.1f MB  read best %6.1f ms wall %6.1f ms cpu   from_chars loop %6.1f ms "
                "wall %6.1f ms cpu   "
                "ratio %.2f wall %.2f cpu\n",
                name, megabytes, reader.wallMs, reader.cpuMs, yardstick.wallMs, yardstick.cpuMs,
                reader.wallMs / yardstick.wallMs, reader.cpuMs / yardstick.cpuMs);
}

} // namespace

int main(int argc, char* argv[])
{
    BenchOptions args;
    if (!args.parse(argc, argv)) {
        std::fprintf(stderr, "usage: bench-geodesyfiles [--runs N]\n");
        return 2;
    }
    const QByteArray isg = isgFile();
    const QByteArray asc = ascFile();
    const QByteArray par = parFile();

    // Peak memory first, before any reading has left freed memory in this process.
    const long long isgPeak =
        PeakGrowthKiB([&] { (void)GeoidModel::readIsg(isg, QStringLiteral("bench.isg")); });

    // Each file once, to see that it reads what was generated.
    const Result<GeoidModel> isgModel = GeoidModel::readIsg(isg, QStringLiteral("bench.isg"));
    const Result<GeoidModel> ascModel = GeoidModel::readAsc(asc, QStringLiteral("bench.asc"));
    const Result<SemiDynamicParameters> parameters =
        SemiDynamicParameters::read(par, QStringLiteral("bench.par"));
    for (const Outcome* o : {&isgModel.outcome(), &ascModel.outcome(), &parameters.outcome()}) {
        if (!o->ok) {
            std::fprintf(stderr, "bench-geodesyfiles: refused: %s\n", qPrintable(o->message));
            return 1;
        }
    }
    const double expected = surface(35.5, 139.5);
    std::printf("input  ISG %lld nodes, ASC %lld nodes, .par %lld nodes; at 35.5°N 139.5°E ISG "
                "%.4f, ASC %.4f "
                "(surface %.4f)\n",
                (long long)isgModel->nodeCount(), (long long)ascModel->nodeCount(),
                (long long)parameters->nodeCount(),
                isgModel->heightAt(35.5, 139.5).value_or(qQNaN()),
                ascModel->heightAt(35.5, 139.5).value_or(qQNaN()), expected);

    compare("ISG", isg, isg.indexOf("end_of_head"), args.runs, [&] {
        if (!GeoidModel::readIsg(isg, QStringLiteral("bench.isg")))
            std::abort();
    });
    compare("ASC", asc, asc.indexOf('\n'), args.runs, [&] {
        if (!GeoidModel::readAsc(asc, QStringLiteral("bench.asc")))
            std::abort();
    });
    compare(".par", par, par.indexOf("MeshCode"), args.runs, [&] {
        if (!SemiDynamicParameters::read(par, QStringLiteral("bench.par")))
            std::abort();
    });
    std::printf("memory ISG read peak growth %.1f MiB (the grid as doubles: %.1f MiB)\n",
                KiBToMiB(isgPeak), double(isgModel->nodeCount()) * 8 / 1048576.0);

    // Lookups: 100,000 heights and 100,000 round trips 元期 → 今期 → 元期.
    const Timing heights = BestOf(args.runs, [&] {
        double sum = 0;
        for (int i = 0; i < 100000; ++i)
            sum += isgModel->heightAt(30 + (i % 1000) * 0.01, 130 + (i / 1000) * 0.1).value_or(0);
        sink = sum;
    });
    const Timing trips = BestOf(args.runs, [&] {
        double sum = 0;
        for (int i = 0; i < 100000; ++i) {
            const GeodeticCoordinates p{30.1 + (i % 1000) * 0.0009, 130.1 + (i / 1000) * 0.014, 10};
            const Result<GeodeticCoordinates> now = ToCurrentEpoch(*parameters, p, QString());
            if (!now)
                std::abort();
            const Result<GeodeticCoordinates> back = ToReferenceEpoch(*parameters, *now, QString());
            if (!back)
                std::abort();
            sum += back->latitude;
        }
        sink = sum;
    });
    std::printf(
        "lookup 100,000 geoid heights %.1f ms; 100,000 round trips 元期→今期→元期 %.1f ms\n",
        heights.wallMs, trips.wallMs);
    return 0;
}
