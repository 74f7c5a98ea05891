#pragma once

#include "adjustmentresult.h"

#include <Eigen/Core>

#include <optional>

// The statistics of the adjustment, one formula each, on numbers already in the local
// north, east, up frame.

// The 1σ error ellipse of a horizontal covariance (north, east; m²): a ≥ b the square
// roots of its eigenvalues, the azimuth of a's axis clockwise from north in [0, 180).
// A circle has azimuth 0.
ErrorEllipse EllipseOf(double nn, double ne, double ee);

// w_k = v_k / (σ₀·√q_kk) for the residuals `v` and their cofactor `qvv` in north, east,
// up. A component whose q_kk is not positive cannot be tested and counts as 0; nothing
// when no component can be.
std::optional<Eigen::Vector3d> NormalisedResiduals(const Eigen::Vector3d& v,
                                                   const Eigen::Matrix3d& qvv, double sigma0);

// The axis of the component largest in magnitude; the first on a tie.
NeuAxis LargestAxis(const Eigen::Vector3d& w);

// The χ² quantile of `dof` degrees of freedom at probability 0.95; dof must be positive.
double ChiSquaredLimit(int dof);

// Whether |value| ≤ limit when both are rounded to millimetres as the check sheets round
// them (halves upward).
bool WithinRoundedLimit(double value, double limit);
