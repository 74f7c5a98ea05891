#pragma once

#include "geodesy/knownpointheight.h"
#include "model/knownpoint.h"
#include "model/outcome.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <array>

class Document;
struct ProjectChange;

// The 既知点 window's table over the Document's known points: number, name, latitude and
// longitude as angle texts, the three heights as given, whether the point is in the
// network, and the ellipsoidal height it is used with (or why there is none). Heights
// the point does not give but that follow from the others or from the geoid model are
// shown pale. Every edit goes to the Document as one command; a typed value that cannot
// be taken is refused with a message and changes nothing.
class KnownPointsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        NumberColumn,
        NameColumn,
        LatitudeColumn,
        LongitudeColumn,
        EllipsoidalColumn,
        ElevationColumn,
        GeoidColumn,
        InNetworkColumn,
        HeightUsedColumn,
        ColumnCount
    };

    explicit KnownPointsModel(Document& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The geoid model's heights, for points that give an elevation without a geoid
    // height; empty: none chosen.
    void setGeoid(GeoidHeightAt geoid);

    // The points the project's set-ups name, sorted: what a number may be chosen from.
    const QStringList& projectPoints() const { return projectPoints_; }
    // Whether a switched-on baseline's set-up names `number`.
    bool inNetwork(const QString& number) const { return network_.contains(number); }
    KnownPointHeight heightOf(int row) const;

    // Takes no more edits and hears no more of the Document: for a table being torn
    // down, whose open editor would commit.
    void detach();

signals:
    // A typed value was refused; nothing changed.
    void editRefused(const QString& message);

private:
    void projectChanged(const ProjectChange& change);
    void readProject();
    Result<KnownPoint> edited(KnownPoint point, int column, const QString& text) const;
    QString heightText(int row, int column) const;

    Document& document_;
    GeoidHeightAt geoid_;
    QSet<QString> network_;
    QStringList projectPoints_;
    QHash<QString, QString> nameOfPoint_; // the project's name (ptCode) of each point
    int shownRows_ = 0;
    bool detached_ = false;
    std::array<QMetaObject::Connection, 2> connections_;
};
