#pragma once

#include <QStringList>

// bemsol-cli documents INPUT OUTDIR [--known FILE.csv] [settings and adjust options]
// [--fields FILE]: every document of the survey into OUTDIR, one line printed each.
int RunDocumentsCommand(const QStringList& arguments);
