#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One line of a plain-text table, as the command line prints it: each cell padded to
// its width (right-aligned, or left-aligned for a negative width; 0 leaves it as it
// is), one blank between cells, no blanks at the end, and a newline.
QString PlainTableRow(const QStringList& cells, const QList<int>& widths);
