#pragma once

#include "model/outcome.h"
#include "model/surveysettings.h"

#include <QString>

// Success, or why the checks cannot run with these settings (short static for 1級 or 2級,
// a limit that is not a positive number).
Outcome ValidateCheckSettings(const CheckSettings& settings);

// "1級" ... "4級"; "スタティック", "短縮スタティック".
QString SurveyClassText(SurveyClass surveyClass);
QString ObservationMethodText(ObservationMethod method);
