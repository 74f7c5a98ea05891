// The ISG 2.0 reader of GeoidModel (the International Service for the Geoid's format,
// in which GSI publishes ジオイド2024).
#include "decimaltext.h"
#include "dmstext.h"
#include "geoidgrid.h"
#include "geoidmodel.h"
#include "gridtext.h"

#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <cmath>
#include <functional>

namespace {

// A refusal of the file at one of its lines, naming the file.
using Refusal = std::function<Outcome(qsizetype, const QString&)>;

struct HeaderValue
{
    QString text;
    qsizetype line = 0;
};

// The header's "key : value" lines by key, lower case with single blanks ("lat min").
struct IsgHeader
{
    QHash<QString, HeaderValue> values;
    qsizetype endLine = 0;   // the end_of_head line
    qsizetype dataStart = 0; // where the values begin in the text

    // The value, or nothing when the key is absent or given as "---" (not applicable).
    std::optional<HeaderValue> value(const QString& key) const
    {
        const auto found = values.constFind(key);
        if (found == values.cend() || found->text == QLatin1String("---"))
            return std::nullopt;
        return *found;
    }
};

// The format is international: its few non-ASCII signs (the degree sign of dms bounds)
// come as UTF-8 or, failing that, Latin-1.
QString isgText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool lineStarts(QByteArrayView line, const char* word)
{
    return TrimmedLine(line).startsWith(word);
}

// The header's lines from begin_of_head to end_of_head, or the refusal of it. Lines
// before begin_of_head are the file's comment.
Result<IsgHeader> readHeader(QByteArrayView text, const Refusal& refuse)
{
    TextLines lines(text);
    bool begun = false;
    while (!begun && lines.next())
        begun = lineStarts(lines.line(), "begin_of_head");
    if (!begun)
        return refuse(lines.number(), QStringLiteral("「begin_of_head」で始まる行がありません"));
    IsgHeader header;
    while (lines.next()) {
        const QByteArrayView line = TrimmedLine(lines.line());
        if (line.startsWith("end_of_head")) {
            header.endLine = lines.number();
            header.dataStart = qMin(lines.rest(), text.size());
            return header;
        }
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        const qsizetype equals = line.indexOf('=');
        const qsizetype separator = colon < 0 ? equals : equals < 0 ? colon : qMin(colon, equals);
        if (separator < 0)
            return refuse(lines.number(),
                          QStringLiteral("見出しの行「%1」が「項目 : 値」の形ではありません")
                              .arg(QuotedBytes(line)));
        const QString key = isgText(line.first(separator)).simplified().toLower();
        const QString value = isgText(line.sliced(separator + 1)).trimmed();
        if (const auto earlier = header.values.constFind(key); earlier != header.values.cend())
            return refuse(
                lines.number(),
                QStringLiteral("見出しの「%1」が %2 行目にもあります").arg(key).arg(earlier->line));
        header.values.insert(key, HeaderValue{value, lines.number()});
    }
    return refuse(lines.number(), QStringLiteral("「end_of_head」で始まる行がありません"));
}

// An angle of the header in its coord units: decimal degrees, or "39°30'15.5"".
std::optional<double> headerAngle(const QString& text, bool dms)
{
    if (!dms)
        return ReadDecimalText(text);
    QString signs = text;
    signs.replace(u'\'', u'′').replace(u'"', u'″');
    if (!signs.endsWith(u'″') || signs.count(u'°') != 1 || signs.count(u'′') != 1 ||
        signs.count(u'″') != 1)
        return std::nullopt;
    return ParseDmsText(signs);
}

std::optional<qsizetype> headerCount(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    return ok && n >= 2 && n <= 999999999 ? std::optional<qsizetype>(n) : std::nullopt;
}

// Whether the header's coordinates are in degrees, minutes and seconds (else degrees),
// or the refusal of a layout this reader does not know: it reads a grid, from north to
// south and west to east, of geodetic coordinates.
Result<bool> coordinatesInDms(const IsgHeader& header, const Refusal& refuse)
{
    if (const auto format = header.value(QStringLiteral("data format"));
        format && format->text.compare(QLatin1String("grid"), Qt::CaseInsensitive) != 0)
        return refuse(format->line,
                      QStringLiteral("データの形式「%1」には対応していません（grid のみ）")
                          .arg(format->text));
    if (const auto ordering = header.value(QStringLiteral("data ordering"));
        ordering && ordering->text.toLower().remove(u' ') != QLatin1String("n-to-s,w-to-e"))
        return refuse(
            ordering->line,
            QStringLiteral("データの並び「%1」には対応していません（N-to-S, W-to-E のみ）")
                .arg(ordering->text));
    if (const auto type = header.value(QStringLiteral("coord type"));
        type && type->text.compare(QLatin1String("geodetic"), Qt::CaseInsensitive) != 0)
        return refuse(type->line,
                      QStringLiteral("座標の種類「%1」には対応していません（geodetic のみ）")
                          .arg(type->text));
    const auto units = header.value(QStringLiteral("coord units"));
    if (!units || units->text.compare(QLatin1String("deg"), Qt::CaseInsensitive) == 0)
        return false;
    if (units->text.compare(QLatin1String("dms"), Qt::CaseInsensitive) == 0)
        return true;
    return refuse(
        units->line,
        QStringLiteral("座標の単位「%1」には対応していません（deg または dms）").arg(units->text));
}

// The grid's bounds and its numbers of rows and columns from the header.
Result<std::shared_ptr<GeoidGrid>> gridOf(const IsgHeader& header, bool dms, const Refusal& refuse)
{
    const auto missing = [&](const char* key) {
        return refuse(header.endLine,
                      QStringLiteral("見出しに「%1」がありません").arg(QLatin1String(key)));
    };
    static constexpr const char* boundKeys[4] = {"lat min", "lat max", "lon min", "lon max"};
    double bounds[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto value = header.value(QLatin1String(boundKeys[i]));
        if (!value)
            return missing(boundKeys[i]);
        const std::optional<double> angle = headerAngle(value->text, dms);
        if (!angle)
            return refuse(value->line,
                          QStringLiteral("%1「%2」が%3の角度ではありません")
                              .arg(QLatin1String(boundKeys[i]), value->text,
                                   dms ? QStringLiteral("度分秒") : QStringLiteral("度単位")));
        bounds[i] = *angle;
    }
    static constexpr const char* countKeys[2] = {"nrows", "ncols"};
    qsizetype counts[2] = {};
    for (int i = 0; i < 2; ++i) {
        const auto value = header.value(QLatin1String(countKeys[i]));
        if (!value)
            return missing(countKeys[i]);
        const std::optional<qsizetype> count = headerCount(value->text);
        if (!count)
            return refuse(value->line, QStringLiteral("%1「%2」は2以上の整数のはずです")
                                           .arg(QLatin1String(countKeys[i]), value->text));
        counts[i] = *count;
    }
    auto grid = std::make_shared<GeoidGrid>();
    grid->south = bounds[0];
    grid->north = bounds[1];
    grid->west = bounds[2];
    grid->east = bounds[3];
    grid->rows = counts[0];
    grid->columns = counts[1];
    if (!(grid->south < grid->north && grid->west < grid->east) || grid->south < -90 ||
        grid->north > 90 || grid->west < -180 || grid->east > 360)
        return refuse(
            header.endLine,
            QStringLiteral("格子の範囲（緯度 %1〜%2 度、経度 %3〜%4 度）が正しくありません")
                .arg(grid->south)
                .arg(grid->north)
                .arg(grid->west)
                .arg(grid->east));
    return grid;
}

// The nodes lie on the bounds, nrows − 1 steps apart; a delta that says otherwise (cells
// counted instead of nodes) would put every height half a cell astray. The deltas are
// optional: the bounds place the nodes.
Outcome checkDeltas(const IsgHeader& header, bool dms, const GeoidGrid& grid, const Refusal& refuse)
{
    static constexpr const char* deltaKeys[2] = {"delta lat", "delta lon"};
    static constexpr const char* countKeys[2] = {"nrows", "ncols"};
    const double spans[2] = {grid.north - grid.south, grid.east - grid.west};
    const qsizetype counts[2] = {grid.rows, grid.columns};
    for (int i = 0; i < 2; ++i) {
        const auto value = header.value(QLatin1String(deltaKeys[i]));
        if (!value)
            continue;
        const std::optional<double> delta = headerAngle(value->text, dms);
        if (!delta || !(*delta > 0))
            return refuse(value->line, QStringLiteral("%1「%2」が正の角度ではありません")
                                           .arg(QLatin1String(deltaKeys[i]), value->text));
        if (!(std::abs(spans[i] / *delta - double(counts[i] - 1)) <= 0.5))
            return refuse(value->line, QStringLiteral("%1「%2」が範囲と %3 %4 に合いません")
                                           .arg(QLatin1String(deltaKeys[i]), value->text,
                                                QLatin1String(countKeys[i]))
                                           .arg(counts[i]));
    }
    return Outcome::success();
}

Result<std::optional<double>> noValueOf(const IsgHeader& header, const Refusal& refuse)
{
    const auto value = header.value(QStringLiteral("nodata"));
    if (!value)
        return std::optional<double>();
    const std::optional<double> noValue = ReadDecimalText(value->text);
    if (!noValue)
        return refuse(value->line,
                      QStringLiteral("nodata「%1」が数値ではありません").arg(value->text));
    return noValue;
}

} // namespace

Result<GeoidModel> GeoidModel::readIsg(QByteArrayView bytes, const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const Refusal refuse = [&](qsizetype line, const QString& reason) {
        return FileLineRefusal(GeoidModelWhat(), name, line, reason);
    };
    const QByteArrayView text = WithoutByteOrderMark(bytes);
    const Result<IsgHeader> header = readHeader(text, refuse);
    if (!header)
        return header.outcome();
    const Result<bool> dms = coordinatesInDms(*header, refuse);
    if (!dms)
        return dms.outcome();
    const Result<std::shared_ptr<GeoidGrid>> grid = gridOf(*header, *dms, refuse);
    if (!grid)
        return grid.outcome();
    if (const Outcome deltas = checkDeltas(*header, *dms, **grid, refuse); !deltas)
        return deltas;
    const Result<std::optional<double>> noValue = noValueOf(*header, refuse);
    if (!noValue)
        return noValue.outcome();
    if (const std::optional<GridTextRefusal> refusal = ReadGridHeights(
            text.sliced(header->dataStart), header->endLine + 1, *noValue, true, **grid))
        return refuse(refusal->line, refusal->reason);
    const auto modelName = header->value(QStringLiteral("model name"));
    return GeoidModel(name, modelName ? modelName->text : QString(), *grid);
}
