#pragma once

#include <QStringList>

// dravel-cli REPORT.htm OUT.txt [--category 新設|改算による座標変換|改測による座標変換]
//           [--content TEXT] [--datum 0|1] [--zone 1..19]
// Exit status: 0 written, 1 the report or the options were refused (message on standard
// error), 2 wrong usage, a zone that is none of the nineteen among it.
int runDravelCli(const QStringList& args);
