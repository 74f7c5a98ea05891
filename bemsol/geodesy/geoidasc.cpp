// The gsigeo2011 ASC reader of GeoidModel.
#include "decimaltext.h"
#include "geoidgrid.h"
#include "geoidmodel.h"
#include "gridtext.h"

#include <QFileInfo>
#include <cmath>
#include <functional>

namespace {

// 999.0000 marks a node of no value.
constexpr double ascNoValue = 999.0;

// The spacing, written to six decimals of a degree, as the whole number of arc-seconds
// it stands for: 0.016667 is 60″, 0.025000 is 90″. Nothing for a spacing that is no
// whole number of seconds to within the file's rounding.
std::optional<long long> wholeSeconds(double degrees)
{
    const double seconds = degrees * 3600;
    if (!(seconds >= 0.5 && seconds <= 3600 * 90))
        return std::nullopt;
    const double nearest = std::round(seconds);
    if (std::abs(seconds - nearest) > 0.01)
        return std::nullopt;
    return static_cast<long long>(nearest);
}

// A count of rows or columns: plain digits, two at least.
std::optional<qsizetype> rowOrColumnCount(QByteArrayView field)
{
    if (field.isEmpty() || field.size() > 9)
        return std::nullopt;
    qsizetype n = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n >= 2 ? std::optional<qsizetype>(n) : std::nullopt;
}

// The grid the first line describes ("lat0 lon0 dlat dlon nlat nlon kind version"), or
// its refusal. Commas between the fields are read as blanks.
Result<std::shared_ptr<GeoidGrid>> gridOf(QByteArrayView line,
                                          const std::function<Outcome(const QString&)>& refuse)
{
    QByteArray header = line.toByteArray();
    header.replace(',', ' ');
    QByteArrayView fields[8];
    const int count = SplitAtBlanks(header, fields, 8);
    if (count != 8)
        return refuse(QStringLiteral("見出しの行は「緯度 経度 緯度間隔 経度間隔 行数 列数 種別 "
                                     "版」の8項目のはずが %1 項目です")
                          .arg(count));
    static constexpr const char* angleNames[4] = {"南端の緯度", "西端の経度", "緯度の間隔",
                                                  "経度の間隔"};
    double angles[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value = ReadDecimalText(fields[i]);
        if (!value)
            return refuse(QStringLiteral("%1「%2」が数値ではありません")
                              .arg(QString::fromUtf8(angleNames[i]), QuotedBytes(fields[i])));
        angles[i] = *value;
    }
    const std::optional<long long> latitudeStep = wholeSeconds(angles[2]);
    const std::optional<long long> longitudeStep = wholeSeconds(angles[3]);
    if (!latitudeStep || !longitudeStep)
        return refuse(QStringLiteral("格子の間隔 %1 度、%2 度が整数の秒になりません")
                          .arg(QuotedBytes(fields[2]), QuotedBytes(fields[3])));
    const std::optional<qsizetype> rows = rowOrColumnCount(fields[4]);
    const std::optional<qsizetype> columns = rowOrColumnCount(fields[5]);
    if (!rows || !columns)
        return refuse(QStringLiteral("行数「%1」と列数「%2」は2以上の整数のはずです")
                          .arg(QuotedBytes(fields[4]), QuotedBytes(fields[5])));

    auto grid = std::make_shared<GeoidGrid>();
    grid->south = angles[0];
    grid->west = angles[1];
    grid->rows = *rows;
    grid->columns = *columns;
    grid->north = grid->south + double((*rows - 1) * *latitudeStep) / 3600;
    grid->east = grid->west + double((*columns - 1) * *longitudeStep) / 3600;
    if (grid->south < -90 || grid->north > 90 || grid->west < -180 || grid->east > 360)
        return refuse(
            QStringLiteral("格子の範囲（緯度 %1〜%2 度、経度 %3〜%4 度）が地球上にありません")
                .arg(grid->south)
                .arg(grid->north)
                .arg(grid->west)
                .arg(grid->east));
    return grid;
}

} // namespace

Result<GeoidModel> GeoidModel::readAsc(QByteArrayView bytes, const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const auto refuse = [&](qsizetype line, const QString& reason) {
        return FileLineRefusal(GeoidModelWhat(), name, line, reason);
    };
    const QByteArrayView text = WithoutByteOrderMark(bytes);
    TextLines lines(text);
    lines.next();
    const Result<std::shared_ptr<GeoidGrid>> grid =
        gridOf(lines.line(), [&](const QString& reason) { return refuse(1, reason); });
    if (!grid)
        return grid.outcome();
    const QByteArrayView values =
        lines.rest() < text.size() ? text.sliced(lines.rest()) : QByteArrayView();
    if (const std::optional<GridTextRefusal> refusal =
            ReadGridHeights(values, 2, ascNoValue, false, **grid))
        return refuse(refusal->line, refusal->reason);
    return GeoidModel(name, QString(), *grid);
}
