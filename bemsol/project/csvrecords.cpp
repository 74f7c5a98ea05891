#include "csvrecords.h"

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Past the line end at `i` (CR LF counts once).
qsizetype afterLineEnd(QStringView text, qsizetype i)
{
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        return i + 2;
    return i + 1;
}

bool allEmpty(const QStringList& cells)
{
    for (const QString& c : cells)
        if (!c.isEmpty())
            return false;
    return true;
}

} // namespace

Result<QList<CsvRecord>> SplitCsvRecords(QStringView text, QChar separator)
{
    QList<CsvRecord> records;
    CsvRecord record{1, {}};
    QString cell;
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool cellStarted = false; // something of the record was read
    while (i < n) {
        const QChar c = text[i];
        if (c == u'"' && cell.isEmpty()) {
            // A quoted cell: up to the quote that is not doubled.
            const int openedAt = line;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        cell += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (isLineEnd(text[i])) {
                    cell += u'\n';
                    i = afterLineEnd(text, i);
                    ++line;
                    continue;
                }
                cell += text[i++];
            }
            if (!closed)
                return Outcome::failure(QStringLiteral("%1行目: 引用符 (\") が閉じていません").arg(openedAt));
            cellStarted = true;
            continue;
        }
        if (c == separator) {
            record.cells << cell;
            cell.clear();
            cellStarted = true;
            ++i;
            continue;
        }
        if (isLineEnd(c)) {
            record.cells << cell;
            cell.clear();
            if (!allEmpty(record.cells))
                records << record;
            i = afterLineEnd(text, i);
            ++line;
            record = {line, {}};
            cellStarted = false;
            continue;
        }
        cell += c;
        cellStarted = true;
        ++i;
    }
    if (cellStarted) {
        record.cells << cell;
        if (!allEmpty(record.cells))
            records << record;
    }
    return records;
}

QString CsvLine(const QStringList& cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += u',';
        const QString& c = cells[i];
        const bool quoted = c.contains(u',') || c.contains(u'"') || c.contains(u'\n') ||
                            c.contains(u'\r') || c.contains(u'\t') || c != c.trimmed();
        if (!quoted) {
            line += c;
            continue;
        }
        line += u'"';
        line += QString(c).replace(u'"', QStringLiteral("\"\""));
        line += u'"';
    }
    return line;
}
