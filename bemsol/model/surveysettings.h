#pragma once

#include <QString>

// The survey's settings that the checks, the adjustment and the documents share, kept with
// the project (a new field needs its key in project/companionfile.cpp to be kept). The defaults are the tolerances, limits and fixed variances of the
// public-survey rules (作業規程の準則, 基準点測量 and its 運用基準); an organisation may
// set stricter ones.

// 1級 to 4級 of the public control survey.
enum class SurveyClass { First = 1, Second = 2, Third = 3, Fourth = 4 };

enum class ObservationMethod { Static, ShortStatic };

// What the checks (点検計算) judge against.
struct CheckSettings
{
    SurveyClass surveyClass = SurveyClass::First;
    ObservationMethod method = ObservationMethod::Static;

    // Loop closures: |ΔN|, |ΔE| ≤ loopLimitNE·√N and |ΔU| ≤ loopLimitU·√N, metres.
    double loopLimitNE = 0.020;
    double loopLimitU = 0.030;
    int maxLoopSides = 10;
    // Repeated baselines: |ΔN|, |ΔE| ≤ repeatLimitNE and |ΔU| ≤ repeatLimitU, metres.
    double repeatLimitNE = 0.020;
    double repeatLimitU = 0.030;
    // Closures between known points over N baselines:
    // |ΔN|, |ΔE| ≤ closureBaseNE + closurePerSideNE·√N, |ΔU| ≤ closureBaseU + closurePerSideU·√N.
    double closureBaseNE = 0.060;
    double closurePerSideNE = 0.020;
    double closureBaseU = 0.150;
    double closurePerSideU = 0.030;

    // Static observation. 1級 baselines of longBaseline metres or more need the long
    // observation; every other baseline the ordinary one.
    double longBaseline = 10000;
    double staticLongMinutes = 120;
    int staticLongSatellites = 5;
    double staticMinutes = 60;
    int staticSatellites = 4;
    double staticMaxInterval = 30; // seconds

    // Short static observation (3級 and 4級 only).
    double shortStaticMinutes = 20;
    int shortStaticSatellites = 5;
    double shortStaticMaxInterval = 15;

    bool operator==(const CheckSettings&) const = default;
};

// How the baselines are weighted in the adjustment: by their own covariance from the
// baseline processing, or by the rules' fixed variances in north, east and up.
enum class AdjustmentWeights { Covariance, Fixed };

// What the network adjustment (三次元網平均計算) is set to, and what it judges against.
struct AdjustmentSettings
{
    AdjustmentWeights weights = AdjustmentWeights::Covariance;
    // Empty: every usable known point is held fixed (実用網平均); a known point's number:
    // that point alone (仮定三次元網平均).
    QString fixedPoint;
    // The plane zone of the results, 1..19; 0 chooses the zone nearest the network.
    int zone = 0;

    // The fixed variances as standard deviations, metres: dN = dE = (4 mm)², dU = (7 mm)².
    double fixedSigmaN = 0.004;
    double fixedSigmaE = 0.004;
    double fixedSigmaU = 0.007;

    // 斜距離の残差 of a baseline, and the standard deviations of a new point's
    // horizontal position and height, metres.
    double slopeResidualLimit = 0.08;
    double horizontalSigmaLimit = 0.10;
    double heightSigmaLimit = 0.20;

    bool operator==(const AdjustmentSettings&) const = default;
};

// The outside files the geodesy reads, chosen by the user once for the project: GSI's
// semi-dynamic correction parameters (.par) and geoid model. Empty: none.
struct GeodesyFiles
{
    QString semiDynamicPath;
    QString geoidPath;

    bool operator==(const GeodesyFiles&) const = default;
};

// The work's header fields that the accuracy-control table (精度管理表) and the
// documents' covers print.
struct WorkFields
{
    QString workName;              // 作業名
    QString areaName;              // 地区名
    QString planningOrganisation;  // 計画機関
    QString surveyingOrganisation; // 作業機関
    QString period;                // 期間
    QString chiefEngineer;         // 主任技術者

    bool operator==(const WorkFields&) const = default;
};

// The work's fields in the order they are shown, each with its key (in the companion
// file, and the dialog's box names) and its caption (on the documents, in the dialog and
// in the fields file of the command line).
struct WorkFieldName
{
    QString WorkFields::*member;
    const char* key;
    const char* caption; // UTF-8
};

inline constexpr WorkFieldName workFieldNames[] = {
    {&WorkFields::workName, "workName", "作業名"},
    {&WorkFields::areaName, "areaName", "地区名"},
    {&WorkFields::planningOrganisation, "planningOrganisation", "計画機関"},
    {&WorkFields::surveyingOrganisation, "surveyingOrganisation", "作業機関"},
    {&WorkFields::period, "period", "期間"},
    {&WorkFields::chiefEngineer, "chiefEngineer", "主任技術者"},
};

struct SurveySettings
{
    CheckSettings checks;
    AdjustmentSettings adjustment;
    GeodesyFiles files;
    WorkFields work;

    bool operator==(const SurveySettings&) const = default;
};
