#pragma once

#include "geodeticcoordinates.h"
#include "model/outcome.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>

// The semi-dynamic correction (セミ・ダイナミック補正): GSI publishes once a year, as a
// .par file valid from April to March, how far the crust has carried each place since
// the reference epoch (元期) of JGD2011. Known points are published at 元期; GNSS sees
// them where they are now (今期).
//
// The file: header lines up to and including the one that begins "MeshCode", then one
// node a line: the eight-digit code of a third-order mesh (the node at its south-west
// corner), dB and dL in seconds of arc and dH in metres, blank-separated. The nodes lie
// on every fifth third-order mesh: 150″ of latitude by 225″ of longitude.

struct SemiDynamicShift
{
    double dB = 0; // seconds of arc, north
    double dL = 0; // seconds of arc, east
    double dH = 0; // metres, up
};

class SemiDynamicParameters
{
public:
    // A refused file gives a failure whose message names the file, the line and the reason.
    static Result<SemiDynamicParameters> read(QByteArrayView bytes, const QString& fileName);
    static Result<SemiDynamicParameters> readFile(const QString& path);

    // The file's name without its folder, and the header's first line: both are shown
    // and printed with the results.
    const QString& fileName() const { return fileName_; }
    const QString& title() const { return title_; }
    qsizetype nodeCount() const { return nodes_.size(); }

    // The correction at a point (degrees), bilinear in the cell around it; nothing when
    // a corner node the point needs is not in the file.
    std::optional<SemiDynamicShift> shiftAt(double latitude, double longitude) const;

private:
    struct Node
    {
        SemiDynamicShift shift;
        qsizetype line = 0; // where the file gives it
    };

    QString fileName_;
    QString title_;
    QHash<int, Node> nodes_; // by third-order mesh code
};

// 元期 → 今期: the correction at the point added to it.
// A point whose cell lacks a corner in the file fails with
// "セミ・ダイナミック補正パラメータの範囲外です: " and its number.
Result<GeodeticCoordinates> ToCurrentEpoch(const SemiDynamicParameters& parameters,
                                           const GeodeticCoordinates& reference,
                                           const QString& pointNumber);

// 今期 → 元期: the 元期 position P that the correction carries to the given Q, found by
// P₀ = Q, Pₖ₊₁ = Q − c(Pₖ) until P moves less than 1e-9″ (a few steps; the correction
// changes little over a cell). Fails as ToCurrentEpoch does.
Result<GeodeticCoordinates> ToReferenceEpoch(const SemiDynamicParameters& parameters,
                                             const GeodeticCoordinates& current,
                                             const QString& pointNumber);
