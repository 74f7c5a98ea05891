#include "semidynamic.h"

#include "decimaltext.h"
#include "gridcell.h"
#include "gridtext.h"
#include "regionalmesh.h"

#include <QFileInfo>
#include <cmath>

namespace {

// The nodes' spacing: every fifth third-order mesh. A degree holds 3600/150 = 24 node
// rows and 3600/225 = 16 node columns.
constexpr long long nodeLatitudeSeconds = 150;
constexpr long long nodeLongitudeSeconds = 225;
constexpr double nodeRowsPerDegree = 24;
constexpr double nodeColumnsPerDegree = 16;

// 今期 → 元期 stops when a step moves the point less than this, in seconds of arc.
constexpr double settledSeconds = 1e-9;
// The correction changes by far less than its own size over a cell, so the steps
// shrink a thousandfold each; running out of them means the file's corrections are
// no displacement of the crust.
constexpr int maxReverseSteps = 50;

QString what()
{
    return QStringLiteral("セミ・ダイナミック補正パラメータ");
}

std::optional<int> eightDigits(QByteArrayView field)
{
    if (field.size() != 8)
        return std::nullopt;
    int code = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        code = code * 10 + (c - '0');
    }
    return code;
}

bool isNode(const MeshCorner& corner)
{
    return corner.latitudeSeconds % nodeLatitudeSeconds == 0 &&
           corner.longitudeSeconds % nodeLongitudeSeconds == 0;
}

// What a line after the header holds: nothing, a node, or the reason it is neither.
struct NodeLine
{
    bool blank = false;
    int code = 0;
    SemiDynamicShift shift;
    QString refusal;
};

NodeLine readNodeLine(QByteArrayView line)
{
    QByteArrayView fields[4];
    const int count = SplitAtBlanks(line, fields, 4);
    if (count == 0)
        return {.blank = true};
    if (count != 4)
        return {.refusal =
                    QStringLiteral("メッシュコード、dB、dL、dH の4項目でなく %1 項目あります")
                        .arg(count)};
    const std::optional<int> code = eightDigits(fields[0]);
    if (!code)
        return {.refusal = QStringLiteral("メッシュコード「%1」が8桁の数字ではありません")
                               .arg(QuotedBytes(fields[0]))};
    const std::optional<MeshCorner> corner = ThirdMeshCorner(*code);
    if (!corner)
        return {.refusal =
                    QStringLiteral("メッシュコード「%1」の第2次地域区画の桁が 0〜7 ではありません")
                        .arg(QuotedBytes(fields[0]))};
    if (!isNode(*corner))
        return {.refusal = QStringLiteral("メッシュコード「%1」は補正パラメータの格子点"
                                          "（第3次地域区画の5区画ごと）ではありません")
                               .arg(QuotedBytes(fields[0]))};
    NodeLine node{.code = *code};
    double* const values[3] = {&node.shift.dB, &node.shift.dL, &node.shift.dH};
    static constexpr const char* names[3] = {"dB", "dL", "dH"};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = ReadDecimalText(fields[i + 1]);
        if (!value)
            return {.refusal = QStringLiteral("%1「%2」が数値ではありません")
                                   .arg(QLatin1String(names[i]), QuotedBytes(fields[i + 1]))};
        *values[i] = *value;
    }
    return node;
}

Outcome outsideParameters(const QString& pointNumber)
{
    return Outcome::failure(QStringLiteral("セミ・ダイナミック補正パラメータの範囲外です: ") +
                            pointNumber);
}

} // namespace

Result<SemiDynamicParameters> SemiDynamicParameters::read(QByteArrayView bytes,
                                                          const QString& fileName)
{
    SemiDynamicParameters parameters;
    parameters.fileName_ = QFileInfo(fileName).fileName();
    const auto refuse = [&](qsizetype line, const QString& reason) {
        return FileLineRefusal(what(), parameters.fileName_, line, reason);
    };
    TextLines lines(WithoutByteOrderMark(bytes));
    // Room for a node a line: bounded by the file's own size.
    parameters.nodes_.reserve(bytes.count('\n') + 1);
    bool inHeader = true;
    while (lines.next()) {
        if (inHeader) {
            if (lines.number() == 1)
                parameters.title_ = HeaderText(TrimmedLine(lines.line()));
            inHeader = !TrimmedLine(lines.line()).startsWith("MeshCode");
            continue;
        }
        const NodeLine read = readNodeLine(lines.line());
        if (!read.refusal.isEmpty())
            return refuse(lines.number(), read.refusal);
        if (read.blank)
            continue;
        const qsizetype before = parameters.nodes_.size();
        Node& node = parameters.nodes_[read.code];
        if (parameters.nodes_.size() == before)
            return refuse(lines.number(), QStringLiteral("メッシュコード %1 が %2 行目にもあります")
                                              .arg(read.code, 8, 10, QLatin1Char('0'))
                                              .arg(node.line));
        node = {read.shift, lines.number()};
    }
    if (inHeader)
        return refuse(lines.number(), QStringLiteral("「MeshCode」で始まる見出しの行がありません"));
    if (parameters.nodes_.isEmpty())
        return refuse(lines.number(), QStringLiteral("補正パラメータの行が1つもありません"));
    return parameters;
}

Result<SemiDynamicParameters> SemiDynamicParameters::readFile(const QString& path)
{
    const Result<QByteArray> bytes = ReadGridFile(what(), path);
    if (!bytes)
        return bytes.outcome();
    return read(*bytes, path);
}

std::optional<SemiDynamicShift> SemiDynamicParameters::shiftAt(double latitude,
                                                               double longitude) const
{
    const std::optional<GridStep> north = GridStepOf(latitude * nodeRowsPerDegree);
    const std::optional<GridStep> east = GridStepOf(longitude * nodeColumnsPerDegree);
    if (!north || !east)
        return std::nullopt;
    const std::array<double, 4> weights = BilinearWeights(north->fraction, east->fraction);
    SemiDynamicShift sum;
    for (int k = 0; k < 4; ++k) {
        if (weights[k] == 0)
            continue;
        const long long row = north->index + k / 2;
        const long long column = east->index + k % 2;
        const std::optional<int> code =
            ThirdMeshCode(row * nodeLatitudeSeconds, column * nodeLongitudeSeconds);
        if (!code)
            return std::nullopt;
        const auto node = nodes_.constFind(*code);
        if (node == nodes_.cend())
            return std::nullopt;
        sum.dB += weights[k] * node->shift.dB;
        sum.dL += weights[k] * node->shift.dL;
        sum.dH += weights[k] * node->shift.dH;
    }
    return sum;
}

Result<GeodeticCoordinates> ToCurrentEpoch(const SemiDynamicParameters& parameters,
                                           const GeodeticCoordinates& reference,
                                           const QString& pointNumber)
{
    const std::optional<SemiDynamicShift> shift =
        parameters.shiftAt(reference.latitude, reference.longitude);
    if (!shift)
        return outsideParameters(pointNumber);
    return GeodeticCoordinates{
        .latitude = reference.latitude + shift->dB / 3600,
        .longitude = reference.longitude + shift->dL / 3600,
        .height = reference.height + shift->dH,
    };
}

Result<GeodeticCoordinates> ToReferenceEpoch(const SemiDynamicParameters& parameters,
                                             const GeodeticCoordinates& current,
                                             const QString& pointNumber)
{
    double latitude = current.latitude;
    double longitude = current.longitude;
    for (int step = 0; step < maxReverseSteps; ++step) {
        const std::optional<SemiDynamicShift> shift = parameters.shiftAt(latitude, longitude);
        if (!shift)
            return outsideParameters(pointNumber);
        const double nextLatitude = current.latitude - shift->dB / 3600;
        const double nextLongitude = current.longitude - shift->dL / 3600;
        const bool settled = std::abs(nextLatitude - latitude) * 3600 < settledSeconds &&
                             std::abs(nextLongitude - longitude) * 3600 < settledSeconds;
        latitude = nextLatitude;
        longitude = nextLongitude;
        if (!settled)
            continue;
        // The height's correction where the point settled.
        const std::optional<SemiDynamicShift> there = parameters.shiftAt(latitude, longitude);
        if (!there)
            return outsideParameters(pointNumber);
        return GeodeticCoordinates{
            .latitude = latitude, .longitude = longitude, .height = current.height - there->dH};
    }
    return Outcome::failure(
        QStringLiteral("セミ・ダイナミック補正の今期から元期への計算が収束しません: ") +
        pointNumber);
}
