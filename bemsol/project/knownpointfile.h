#pragma once

#include "csvrecords.h"
#include "model/knownpoint.h"
#include "model/outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The known-point file: comma-separated text in UTF-8 (with or without a byte order
// mark) or Shift-JIS, told apart by its bytes. A header row names the columns, in any
// order: 点番号, 緯度 and 経度 are needed, 点名, 楕円体高, 標高 and ジオイド高 may follow,
// other columns are passed over. Angles are angle texts (35°39′29.12345″, with a "-"
// for south or west), or packed DDD.MMSSssss under the headers 緯度(DMS) and
// 経度(DMS); heights are metres. A file with a bad row is refused whole, naming the row
// and why.

// The columns the file knows, and the order the export writes them in.
inline constexpr auto knownPointNumberHeader = u"点番号";
inline constexpr auto knownPointNameHeader = u"点名";
inline constexpr auto knownPointLatitudeHeader = u"緯度";
inline constexpr auto knownPointLongitudeHeader = u"経度";
inline constexpr auto knownPointPackedLatitudeHeader = u"緯度(DMS)";
inline constexpr auto knownPointPackedLongitudeHeader = u"経度(DMS)";
inline constexpr auto knownPointEllipsoidalHeader = u"楕円体高";
inline constexpr auto knownPointElevationHeader = u"標高";
inline constexpr auto knownPointGeoidHeader = u"ジオイド高";

// The known points of a file's bytes.
Result<KnownPointList> DecodeKnownPointFile(QByteArrayView bytes);
// The same from `path`; a refusal names the file.
Result<KnownPointList> ReadKnownPointFile(const QString& path);

// The known points of rows already split into cells, as a spreadsheet pastes them: the
// first row is the header when it names a 点番号 column, else the rows hold the cells
// in the export's order (点番号, 点名, 緯度, 経度, 楕円体高, 標高, ジオイド高).
Result<KnownPointList> KnownPointsFromRecords(const QList<CsvRecord>& records);

// Whether `points` can be written so that they read back: each numbered, once, with a
// height. The refusal names the row as the file would hold it.
Outcome CheckKnownPointsWritable(const KnownPointList& points);

// The file's bytes: UTF-8 with a byte order mark, so that spreadsheets open it as
// UTF-8, lines ending CR LF, angles with eight decimals of seconds (they read back
// within 1e-8″), heights as they are held.
QByteArray EncodeKnownPointFile(const KnownPointList& points);
// Written atomically; points CheckKnownPointsWritable refuses are not written.
Outcome WriteKnownPointFile(const KnownPointList& points, const QString& path);
