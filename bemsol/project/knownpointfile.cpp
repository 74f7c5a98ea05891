#include "knownpointfile.h"

#include "geodesy/decimaltext.h"
#include "geodesy/dmstext.h"
#include "geodesy/geodetictext.h"
#include "model/textcodec.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

enum Column {
    NumberColumn,
    NameColumn,
    LatitudeColumn,
    LongitudeColumn,
    PackedLatitudeColumn,
    PackedLongitudeColumn,
    EllipsoidalColumn,
    ElevationColumn,
    GeoidColumn,
    ColumnCount
};

constexpr std::array<const char16_t*, ColumnCount> columnNames{
    knownPointNumberHeader,         knownPointNameHeader,          knownPointLatitudeHeader,
    knownPointLongitudeHeader,      knownPointPackedLatitudeHeader, knownPointPackedLongitudeHeader,
    knownPointEllipsoidalHeader,    knownPointElevationHeader,     knownPointGeoidHeader,
};

// Where each column is in a row; -1 for a column the table does not have.
using ColumnMap = std::array<int, ColumnCount>;

// The columns of the export, which a paste without a header follows too.
constexpr std::array<Column, 7> exportColumns{NumberColumn,      NameColumn,      LatitudeColumn,
                                              LongitudeColumn,   EllipsoidalColumn, ElevationColumn,
                                              GeoidColumn};

QString columnName(int column)
{
    return QString::fromUtf16(columnNames[size_t(column)]);
}

// A header as people type it: blanks anywhere and full-width brackets are the same.
QString normalHeader(const QString& cell)
{
    QString h;
    for (const QChar c : cell) {
        if (c.isSpace())
            continue;
        h += c == u'（' ? QChar(u'(') : c == u'）' ? QChar(u')') : c;
    }
    return h;
}

int columnOfHeader(const QString& cell)
{
    const QString h = normalHeader(cell);
    for (int c = 0; c < ColumnCount; ++c)
        if (h == columnName(c))
            return c;
    return -1;
}

QString rowError(int line, const QString& what)
{
    return QStringLiteral("%1行目: %2").arg(line).arg(what);
}

Result<ColumnMap> mapHeader(const CsvRecord& header)
{
    ColumnMap map;
    map.fill(-1);
    for (int i = 0; i < header.cells.size(); ++i) {
        const int c = columnOfHeader(header.cells[i]);
        if (c < 0)
            continue; // another column of the user's, passed over
        if (map[size_t(c)] >= 0)
            return Outcome::failure(rowError(header.line, QStringLiteral("同じ列が二つあります: %1").arg(columnName(c))));
        map[size_t(c)] = i;
    }
    for (const auto& [plain, packed] : {std::pair{LatitudeColumn, PackedLatitudeColumn},
                                        std::pair{LongitudeColumn, PackedLongitudeColumn}}) {
        if (map[plain] >= 0 && map[packed] >= 0)
            return Outcome::failure(rowError(
                header.line, QStringLiteral("%1と%2の列が両方あります").arg(columnName(plain), columnName(packed))));
    }
    QStringList missing;
    if (map[NumberColumn] < 0)
        missing << columnName(NumberColumn);
    if (map[LatitudeColumn] < 0 && map[PackedLatitudeColumn] < 0)
        missing << columnName(LatitudeColumn);
    if (map[LongitudeColumn] < 0 && map[PackedLongitudeColumn] < 0)
        missing << columnName(LongitudeColumn);
    if (!missing.isEmpty())
        return Outcome::failure(
            rowError(header.line, QStringLiteral("見出しに%1の列がありません").arg(missing.join(u'、'))));
    return map;
}

ColumnMap exportOrder()
{
    ColumnMap map;
    map.fill(-1);
    for (size_t i = 0; i < exportColumns.size(); ++i)
        map[exportColumns[i]] = int(i);
    return map;
}

QString cellOf(const CsvRecord& record, int index)
{
    return index >= 0 && index < record.cells.size() ? record.cells[index].trimmed() : QString();
}

// An angle of the row, in degrees within ±`limit`.
Result<double> angleOf(const CsvRecord& row, const ColumnMap& map, Column plain, Column packed,
                       double limit)
{
    const bool isPacked = map[packed] >= 0;
    const Column column = isPacked ? packed : plain;
    const QString text = cellOf(row, map[column]);
    const QString name = columnName(plain);
    if (text.isEmpty())
        return Outcome::failure(rowError(row.line, QStringLiteral("%1がありません").arg(name)));
    const std::optional<double> angle = isPacked ? ReadPackedDmsText(text) : ReadTypedDmsText(text);
    if (!angle)
        return Outcome::failure(rowError(row.line, QStringLiteral("%1が読めません: %2").arg(columnName(column), text)));
    if (!(std::fabs(*angle) <= limit))
        return Outcome::failure(
            rowError(row.line, QStringLiteral("%1が±%2°の外です: %3").arg(name).arg(limit).arg(text)));
    return *angle;
}

// A height of the row: nothing for an empty cell, a failure for one that is no finite
// number.
Result<std::optional<double>> heightOf(const CsvRecord& row, const ColumnMap& map, Column column)
{
    const QString text = cellOf(row, map[column]);
    if (text.isEmpty())
        return std::optional<double>();
    const std::optional<double> value = ReadDecimalText(text);
    if (!value)
        return Outcome::failure(
            rowError(row.line, QStringLiteral("%1が有限の数値ではありません: %2").arg(columnName(column), text)));
    return value;
}

Result<KnownPoint> pointOf(const CsvRecord& row, const ColumnMap& map)
{
    KnownPoint p;
    p.number = cellOf(row, map[NumberColumn]);
    if (p.number.isEmpty())
        return Outcome::failure(rowError(row.line, QStringLiteral("点番号がありません")));
    p.name = cellOf(row, map[NameColumn]);
    const Result<double> latitude = angleOf(row, map, LatitudeColumn, PackedLatitudeColumn, 90);
    if (!latitude)
        return latitude.outcome();
    const Result<double> longitude = angleOf(row, map, LongitudeColumn, PackedLongitudeColumn, 180);
    if (!longitude)
        return longitude.outcome();
    p.latitude = *latitude;
    p.longitude = *longitude;
    for (const auto& [column, member] : {std::pair{EllipsoidalColumn, &KnownPoint::ellipsoidalHeight},
                                         std::pair{ElevationColumn, &KnownPoint::elevation},
                                         std::pair{GeoidColumn, &KnownPoint::geoidHeight}}) {
        const Result<std::optional<double>> height = heightOf(row, map, column);
        if (!height)
            return height.outcome();
        p.*member = *height;
    }
    if (!p.ellipsoidalHeight && !p.elevation)
        return Outcome::failure(rowError(row.line, QStringLiteral("高さがありません (楕円体高か標高が要ります)")));
    return p;
}

Result<KnownPointList> pointsOf(const QList<CsvRecord>& rows, qsizetype first, const ColumnMap& map)
{
    KnownPointList points;
    QHash<QString, int> lineOfNumber;
    for (qsizetype i = first; i < rows.size(); ++i) {
        Result<KnownPoint> point = pointOf(rows[i], map);
        if (!point)
            return point.outcome();
        if (const auto seen = lineOfNumber.constFind(point->number); seen != lineOfNumber.cend())
            return Outcome::failure(rowError(
                rows[i].line, QStringLiteral("点番号が重複しています: %1 (%2行目と同じ)").arg(point->number).arg(*seen)));
        lineOfNumber.insert(point->number, rows[i].line);
        points << std::move(*point);
    }
    return points;
}

// The line of the first character that is no character.
int lineOfFirst(const QString& text, QChar c)
{
    const qsizetype at = text.indexOf(c);
    return 1 + int(QStringView(text).first(at < 0 ? 0 : at).count(u'\n'));
}

// UTF-8 when the bytes are UTF-8, else Shift-JIS; refused when they are neither.
Result<QString> textOf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return Outcome::failure(QStringLiteral("1行目: UTF-16 のファイルは読めません (UTF-8 か Shift-JIS で保存してください)"));
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = bom ? bytes.sliced(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (utf8.hasError()) {
        if (bom)
            return Outcome::failure(rowError(lineOfFirst(text, QChar(0xFFFD)),
                                             QStringLiteral("UTF-8 として読めない文字があります")));
        const QString shiftJis = DecodeShiftJis(body);
        if (shiftJis.contains(QChar(0xFFFD))) {
            // The line where the likelier reading breaks: the later of the two.
            const int line = std::max(lineOfFirst(text, QChar(0xFFFD)), lineOfFirst(shiftJis, QChar(0xFFFD)));
            return Outcome::failure(
                rowError(line, QStringLiteral("UTF-8 としても Shift-JIS としても読めない文字があります")));
        }
        text = shiftJis;
    }
    if (text.contains(QChar(0)))
        return Outcome::failure(rowError(lineOfFirst(text, QChar(0)), QStringLiteral("文字でないバイト (NUL) があります")));
    return text;
}

QString angleCell(double degrees)
{
    return DmsTextFromDegrees(degrees, 8);
}

QString heightCell(const std::optional<double>& metres)
{
    if (!metres)
        return {};
    if (*metres == 0)
        return QStringLiteral("0"); // no "-0"
    return QString::number(*metres, 'f', QLocale::FloatingPointShortest);
}

} // namespace

Result<KnownPointList> KnownPointsFromRecords(const QList<CsvRecord>& records)
{
    if (records.isEmpty())
        return KnownPointList{};
    bool hasHeader = false;
    for (const QString& cell : records.front().cells)
        hasHeader = hasHeader || columnOfHeader(cell) == NumberColumn;
    if (!hasHeader)
        return pointsOf(records, 0, exportOrder());
    const Result<ColumnMap> map = mapHeader(records.front());
    if (!map)
        return map.outcome();
    return pointsOf(records, 1, *map);
}

Result<KnownPointList> DecodeKnownPointFile(QByteArrayView bytes)
{
    const Result<QString> text = textOf(bytes);
    if (!text)
        return text.outcome();
    const Result<QList<CsvRecord>> records = SplitCsvRecords(*text);
    if (!records)
        return records.outcome();
    if (records->isEmpty())
        return Outcome::failure(rowError(1, QStringLiteral("見出しの行がありません")));
    const Result<ColumnMap> map = mapHeader(records->front());
    if (!map)
        return map.outcome();
    return pointsOf(*records, 1, *map);
}

Result<KnownPointList> ReadKnownPointFile(const QString& path)
{
    QFile file(path);
    const auto refused = [&](const QString& why) {
        return Outcome::failure(QStringLiteral("既知点ファイルを読めません: %1\n%2").arg(path, why));
    };
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString());
    // Tens of thousands of points would be a few megabytes.
    constexpr qint64 largest = 64 * 1024 * 1024;
    if (file.size() > largest)
        return refused(QStringLiteral("既知点ファイルとしては大きすぎます"));
    Result<KnownPointList> points = DecodeKnownPointFile(file.readAll());
    if (!points)
        return refused(points.message());
    return points;
}

Outcome CheckKnownPointsWritable(const KnownPointList& points)
{
    QHash<QString, int> rowOfNumber;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const KnownPoint& p = points[i];
        const int line = int(i) + 2; // below the header
        if (p.number.trimmed().isEmpty())
            return Outcome::failure(rowError(line, QStringLiteral("点番号がありません")));
        if (const auto seen = rowOfNumber.constFind(p.number); seen != rowOfNumber.cend())
            return Outcome::failure(rowError(
                line, QStringLiteral("点番号が重複しています: %1 (%2行目と同じ)").arg(p.number).arg(*seen)));
        rowOfNumber.insert(p.number, line);
        if (!p.ellipsoidalHeight && !p.elevation)
            return Outcome::failure(
                rowError(line, QStringLiteral("%1: 高さがありません (楕円体高か標高が要ります)").arg(p.number)));
    }
    return Outcome::success();
}

QByteArray EncodeKnownPointFile(const KnownPointList& points)
{
    QStringList header;
    for (const Column c : exportColumns)
        header << columnName(c);
    QString text = CsvLine(header) + QStringLiteral("\r\n");
    for (const KnownPoint& p : points) {
        text += CsvLine({p.number, p.name, angleCell(p.latitude), angleCell(p.longitude),
                         heightCell(p.ellipsoidalHeight), heightCell(p.elevation), heightCell(p.geoidHeight)});
        text += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

Outcome WriteKnownPointFile(const KnownPointList& points, const QString& path)
{
    if (const Outcome writable = CheckKnownPointsWritable(points); !writable)
        return writable;
    const QByteArray bytes = EncodeKnownPointFile(points);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Outcome::failure(QStringLiteral("既知点ファイルを書き込めません: %1\n%2").arg(path, file.errorString()),
                                {}, Outcome::Severity::Critical);
    return Outcome::success();
}
