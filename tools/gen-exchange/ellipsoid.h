#pragma once

// GRS80, the ellipsoid of JGD2011 and of the exchange file's coordinates.
namespace grs80 {
inline constexpr double semiMajor = 6378137.0;
inline constexpr double flattening = 1.0 / 298.257222101;
inline constexpr double eccentricity2 = (2.0 - flattening) * flattening;
} // namespace grs80
