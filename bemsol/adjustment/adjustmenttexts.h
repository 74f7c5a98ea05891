#pragma once

#include "adjustmentresult.h"

#include <QString>

#include <optional>

// How the command line, the window and the documents write the parts of an adjustment
// result, so that they never disagree.

// "基線解析の分散・共分散", "固定値 (水平 4mm, 高さ 7mm)".
QString WeightsText(const AdjustmentSettings& settings);
// "実用網平均 (固定点 K01, K02)", "仮定三次元網平均 (固定点 K01)".
QString AdjustmentKindText(const AdjustmentResult& result);
// Metres to millimetres as the checks round them: "0.003", "-0.012"; empty for nothing.
QString RoundedMetresText(const std::optional<double>& metres);
// A dimensionless statistic to two decimals: "1.23"; empty for nothing.
QString StatisticText(const std::optional<double>& value);

// The readable summary the command line prints: settings, the figures of the solution,
// the points and the baselines with their verdicts, and what was left out.
QString AdjustmentSummaryText(const AdjustmentResult& result, const QString& source);
