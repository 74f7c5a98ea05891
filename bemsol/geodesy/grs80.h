#pragma once

// GRS80, and the decimal π that all angle texts are computed with: texts must come out
// digit for digit as the surveyors' earlier documents have them.
namespace Grs80 {
inline constexpr double a = 6378137.0;
inline constexpr double f = 1.0 / 298.257222101;
inline constexpr double e2 = (2.0 - f) * f;
} // namespace Grs80
inline constexpr double decimalPi = 3.14159265358979;
