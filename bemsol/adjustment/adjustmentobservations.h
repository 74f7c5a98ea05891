#pragma once

#include "checks/checkresult.h"
#include "model/projectmodel.h"
#include "model/surveysettings.h"

#include <Eigen/Core>
#include <QList>
#include <QSet>
#include <QStringList>

#include <vector>

// The baselines the adjustment can use, as numbers: the usable baselines of the checks
// whose weight can be made. A baseline i→j says X_j − X_i = vector + v with weight P = Σ⁻¹.
struct Observation
{
    int baseline = 0; // baseline number in the project
    int start = 0;    // into ObservationSet::points
    int end = 0;
    Eigen::Vector3d vector = Eigen::Vector3d::Zero();
    Eigen::Matrix3d covariance = Eigen::Matrix3d::Zero(); // Σ, m²
    Eigen::Matrix3d weight = Eigen::Matrix3d::Zero();     // P = Σ⁻¹
};

struct ObservationSet
{
    QStringList points;                    // point numbers, in order of first appearance
    std::vector<Observation> observations; // in baseline order
    QList<UnusableBaseline> unusable;      // in baseline order; switched-off ones not listed
    int switchedOff = 0;
};

// The baselines of `model` not in `off` that the adjustment can use. Beyond the checks'
// reasons, a baseline is unusable when its weight cannot be made: with covariance weights
// a covariance (CovXX … CovZZ) that does not read or is not positive definite, with fixed
// weights a start end whose X, Y, Z (posX …), where north, east and up are taken, do not
// read.
ObservationSet ReadObservations(const ProjectModel& model, const QSet<int>& off,
                                const AdjustmentSettings& settings);

// The baseline's covariance from its six texts (m², symmetric), or the reason it cannot
// weight the baseline.
struct CovarianceReading
{
    Eigen::Matrix3d covariance = Eigen::Matrix3d::Zero();
    Eigen::Matrix3d weight = Eigen::Matrix3d::Zero();
    QString reason; // empty when usable
};
CovarianceReading ReadCovariance(const VectorData& vector);

// Σ = Rᵀ·diag(σN², σE², σU²)·R and its inverse, for the start end's frame R.
void FixedWeight(const Eigen::Matrix3d& startFrame, const AdjustmentSettings& settings,
                 Eigen::Matrix3d& covariance, Eigen::Matrix3d& weight);
