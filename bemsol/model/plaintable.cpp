#include "plaintable.h"

QString PlainTableRow(const QStringList& cells, const QList<int>& widths)
{
    QString line;
    for (int i = 0; i < cells.size(); ++i) {
        const int w = i < widths.size() ? widths[i] : 0;
        line += w < 0 ? cells[i].leftJustified(-w) : cells[i].rightJustified(w);
        line += u' ';
    }
    while (line.endsWith(u' '))
        line.chop(1);
    return line + u'\n';
}
