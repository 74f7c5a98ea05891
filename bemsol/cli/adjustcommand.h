#pragma once

#include <QStringList>

// bemsol-cli adjust INPUT --known FILE.csv [--names FILE|--no-names] [--off LIST]
// [--weights covariance|fixed] [--semidynamic FILE.par] [--geoid FILE] [--zone N]
// [--fix NUMBER] [--class 1|2|3|4] [--json]: the network adjustment (三次元網平均計算) of
// INPUT, as a readable summary or one line of JSON. A project file's own known points,
// geodesy files, switches and settings stand where the line says nothing. Exit 0 when the
// adjustment ran, whatever it found; 1 for a refused input (a file that cannot be read, no
// known point in the network, a point outside the .par file); 2 for wrong usage.
int RunAdjustCommand(const QStringList& arguments);
