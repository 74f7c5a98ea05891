#pragma once

#include "model/outcome.h"

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

struct GeoidGrid;

// A geoid model as GSI publishes it: the geoid height (ジオイド高, the ellipsoid to the
// geoid, metres) on a grid of latitude and longitude. ジオイド2024 comes as an ISG 2.0
// file, ジオイド2011 (gsigeo2011) as an ASC file. A model is read once and its grid
// shared by every copy.
class GeoidModel
{
public:
    // gsigeo2011 ASC: a first line "lat0 lon0 dlat dlon nlat nlon kind version" (degrees),
    // then nlat·nlon heights as one stream of numbers, rows from the south, each from the
    // west; 999.0000 is no value. The spacings, written to six decimals, are taken as the
    // nearest whole number of arc-seconds.
    static Result<GeoidModel> readAsc(QByteArrayView bytes, const QString& fileName);
    // ISG 2.0: a header between begin_of_head and end_of_head of "key : value" or
    // "key = value" lines, then the rows from north to south, each from west to east.
    // The nodes lie evenly between the header's bounds.
    static Result<GeoidModel> readIsg(QByteArrayView bytes, const QString& fileName);
    // ISG when a line begins with begin_of_head, else ASC.
    static Result<GeoidModel> readFile(const QString& path);

    // The file's name without its folder.
    const QString& fileName() const { return fileName_; }
    // The model's name from an ISG header when it gives one, else the file's name.
    QString description() const;
    qsizetype nodeCount() const;

    // Bilinear in the four nodes around the point (degrees); nothing outside the grid or
    // with a node of no value among those the point needs.
    std::optional<double> heightAt(double latitude, double longitude) const;

private:
    GeoidModel(const QString& fileName, const QString& modelName,
               std::shared_ptr<const GeoidGrid> grid);

    QString fileName_;
    QString modelName_;
    std::shared_ptr<const GeoidGrid> grid_;
};
