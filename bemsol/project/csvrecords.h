#pragma once

#include "model/outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Delimited text as spreadsheets write it: comma-separated files, and the tab-separated
// rows they put on the clipboard. A cell may be quoted ("..."), and then holds the
// separator, line breaks and doubled quotes ("" for "); a quote inside an unquoted
// cell is taken as it stands. Lines end with CR LF, LF or CR.

struct CsvRecord
{
    int line = 0; // where the record begins, from 1
    QStringList cells;
};

// The records of `text`, leaving out those whose every cell is empty (a blank line, or a
// spreadsheet's row of separators). A quote left open at the end is refused with the
// line where its cell began.
Result<QList<CsvRecord>> SplitCsvRecords(QStringView text, QChar separator = u',');

// `cells` as one line of comma-separated text without its line end, quoting each cell
// that would not come back as it is otherwise.
QString CsvLine(const QStringList& cells);
