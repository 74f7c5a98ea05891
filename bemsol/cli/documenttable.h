#pragma once

#include "results/documentsource.h"

#include "model/outcome.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// Every document of a survey that `bemsol-cli documents` writes, one row each: the fixed
// name in the output folder, what the document is called, what it needs besides the
// project, and its writer.

enum class DocumentNeeds
{
    Project,    // the project alone
    Checks,     // the checks (点検計算) as run
    Adjustment, // the adjustment (網平均計算) as run
};

struct DocumentRow
{
    QString fileName; // in the output folder; the results report is a folder of pages
    QString label;
    DocumentNeeds needs = DocumentNeeds::Project;
    std::function<Outcome(const DocumentSource& source, const QString& path)> write;
};

// What some writers take besides the DocumentSource.
struct DocumentContext
{
    QString scratchFolder;       // the report database of the field book and the record
    QSet<QString> knownNumbers;  // the known points the observation diagram marks
};

QList<DocumentRow> DocumentRows(const DocumentContext& context);
