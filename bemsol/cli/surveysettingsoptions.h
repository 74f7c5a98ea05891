#pragma once

#include "model/surveysettings.h"

#include <QStringList>

#include <optional>

struct CliArguments;

// The options of the survey's settings that several commands take, read alike:
// --class 1|2|3|4, --method static|short-static, --weights covariance|fixed, --zone N
// (1..19) and --fix NUMBER. Each command lists those it accepts, so an option it does not
// take never reaches here.
QStringList SurveySettingsValueOptions();

// `settings` with what the line gives over them; nothing for a value not known.
std::optional<SurveySettings> ApplySurveySettingsOptions(const CliArguments& arguments,
                                                         SurveySettings settings);
