#pragma once

#include <QHash>
#include <QString>

// The widths the user gave the grid's columns, kept in the program's settings between
// runs as the window's placement is: column number to width in pixels.
QHash<int, int> ReadColumnWidthSettings(const QString& settingsPath);
// Replaces the kept widths with `widths`.
void WriteColumnWidthSettings(const QString& settingsPath, const QHash<int, int>& widths);
