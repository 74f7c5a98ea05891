#pragma once

#include "adjustmentresult.h"
#include "geodesy/geodesymodels.h"
#include "geodesy/knownpointposition.h"
#include "model/outcome.h"
#include "model/projectmodel.h"
#include "model/surveysettings.h"

#include <QSet>

// The 三次元網平均計算 of the open project over the baselines not in `off` (the grid's "×"
// rows, the command line's --off), with the known points as resolved (their 今期
// positions) and the geodesy models the results are given with.
//
// In the 実用網平均 (no fixed point in the settings) every known point in the network
// with a position is held; in the 仮定三次元網平均 the one named alone, the others adjusted
// and compared. Fails, with the message the user is to see, for settings that cannot be
// used, when no known point of the network can be held (or the one named cannot), and
// when a point's 今期 position cannot be taken back to 元期.
Result<AdjustmentResult> RunAdjustment(const ProjectModel& model, const QSet<int>& off,
                                       const KnownPointPositions& knownPoints,
                                       const AdjustmentSettings& settings,
                                       SurveyClass surveyClass = SurveyClass::First,
                                       const GeodesyModels& geodesy = {});

// Success, or why the adjustment cannot run with these settings.
Outcome ValidateAdjustmentSettings(const AdjustmentSettings& settings);
