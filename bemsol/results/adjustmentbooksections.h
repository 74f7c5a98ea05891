#pragma once

#include "adjustment/adjustmentresult.h"

#include <QList>
#include <QString>

class DocumentSheet;

// The numbered sections of the 三次元網平均計算簿 after its cover, each a table of the
// adjustment's own numbers.
class AdjustmentBookSections
{
public:
    AdjustmentBookSections(const AdjustmentResult& result, DocumentSheet& sheet);

    void draw();

private:
    QString numbered(const QString& title);
    void knownPoints();
    void approximate();
    void vectors();
    void residuals();
    void adjusted();
    void toReference();
    void deviations();
    void summary();
    void hypothesis();
    void leftOut();

    // A point's number, name and the line's label in the first columns, then three
    // values (e.g. B, L, height) in the three value columns.
    void pointColumns(const QString& number, const QString& name, const QString& label);
    void threeValues(const QString& a, const QString& b, const QString& c, bool boldB = false);
    // A place's latitude, longitude and ellipsoidal height in the value columns.
    void placeValues(const GeodeticCoordinates& at);
    // Three lines under a point's number and name: its place at one epoch (元期 when
    // `fromReference`, else 今期), the semi-dynamic correction, its place at the other.
    template <class Point>
    void epochRows(const QString& number, const QString& name, const Point& p, bool fromReference);
    // A baseline's number and its two ends.
    void baselineColumns(const QString& number, const QString& from, const QString& to);

    const AdjustmentResult& r_;
    DocumentSheet& s_;
    QList<const AdjustedPoint*> adjusted_; // the points not held
    int section_ = 0;
};
