#pragma once

#include <QStringList>

// bemsol-cli known FILE.csv [--semidynamic FILE.par] [--geoid FILE]: what the program
// reads of a known-point file, as one line of JSON: each point's number, name, latitude
// and longitude (decimal degrees), the ellipsoidal height it is used with, its geoid
// height (given, or the model's of --geoid) and elevation, and with the semi-dynamic
// parameters of --semidynamic its position at the present epoch (今期). Exit 0 when
// read, 1 for a refused file or a point the parameters do not cover, 2 for wrong usage.
int RunKnownCommand(const QStringList& arguments);
