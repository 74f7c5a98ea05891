#pragma once

#include "adjustment/adjustmentresult.h"
#include "checks/checkresult.h"
#include "model/projectmodel.h"
#include "model/surveysettings.h"

#include <QDate>
#include <QSet>
#include <QString>

// What every document handed in after the adjustment is drawn from: the project, the
// baselines left out, the adjustment and the checks as they were run, the survey's
// settings (class, tolerances, the work's header fields) and where the numbers came from.
// The documents compute nothing of their own: what they print, the results hold.
struct DocumentSource
{
    const ProjectModel* model = nullptr;
    QSet<int> switchedOff;
    const AdjustmentResult* adjustment = nullptr;
    QString adjustmentProblem;           // why there is no adjustment: the documents say so
    const CheckResult* checks = nullptr; // the 精度管理表's lines on the checks
    SurveySettings settings;
    QString sourceFile; // the exchange or project file, as the caption shows it
    QDate computed;     // the date printed as the computation's
};
