#include "knownpointsmodel.h"

#include "document/document.h"
#include "geodesy/decimaltext.h"
#include "geodesy/dmstext.h"
#include "geodesy/geodetictext.h"
#include "model/projectfield.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

const QColor paleText(0x80, 0x80, 0x80);
const QColor failingText(0xa0, 0x00, 0x00);

// Heights as a surveyor reads them: to the millimetre at least, and every digit given.
QString metresText(double metres)
{
    QString text = QString::number(metres, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    if (decimals < 3)
        text = QString::number(metres, 'f', 3);
    return text == u"-0.000" ? QStringLiteral("0.000") : text;
}

// A height the point does not give, to the millimetre.
QString computedMetresText(double metres)
{
    const QString text = QString::number(metres, 'f', 3);
    return text == u"-0.000" ? QStringLiteral("0.000") : text;
}

QString shownHeight(const std::optional<double>& metres, HeightSource source)
{
    if (!metres)
        return {};
    return source == HeightSource::Given ? metresText(*metres) : computedMetresText(*metres);
}

// What an edited height cell holds: the number, or nothing for an empty cell.
QString editText(const std::optional<double>& metres)
{
    return metres ? QString::number(*metres, 'f', QLocale::FloatingPointShortest) : QString();
}

QString sourceText(HeightSource source, int column)
{
    switch (source) {
    case HeightSource::GeoidModel: return QStringLiteral("ジオイドモデルによる値");
    case HeightSource::Derived:
        return column == KnownPointsModel::GeoidColumn ? QStringLiteral("楕円体高 − 標高")
               : column == KnownPointsModel::ElevationColumn ? QStringLiteral("楕円体高 − ジオイド高")
                                                             : QStringLiteral("標高 + ジオイド高");
    default: return {};
    }
}

} // namespace

KnownPointsModel::KnownPointsModel(Document& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document)
{
    readProject();
    shownRows_ = int(document_.knownPoints().size());
    connections_[0] = connect(&document_, &Document::modelReset, this, [this] {
        beginResetModel();
        readProject();
        shownRows_ = int(document_.knownPoints().size());
        endResetModel();
    });
    connections_[1] = connect(&document_, &Document::projectEdited, this, &KnownPointsModel::projectChanged);
}

void KnownPointsModel::detach()
{
    detached_ = true;
    // By the handles: the Document may be gone already.
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
}

void KnownPointsModel::setGeoid(GeoidHeightAt geoid)
{
    geoid_ = std::move(geoid);
    if (shownRows_ > 0)
        emit dataChanged(index(0, EllipsoidalColumn), index(shownRows_ - 1, HeightUsedColumn));
}

void KnownPointsModel::readProject()
{
    const ProjectModel& m = document_.model();
    network_.clear();
    nameOfPoint_.clear();
    for (int b = 1; b <= m.baselineCount(); ++b) {
        const BaselineRecord& baseline = m.baselines[b];
        for (const OccupationRecord* o : {&m.startOccupationOf(baseline), &m.endOccupationOf(baseline)}) {
            if (o->pointName.isEmpty())
                continue;
            if (!nameOfPoint_.contains(o->pointName))
                nameOfPoint_.insert(o->pointName, o->ptCode);
            if (document_.switchOn(b))
                network_.insert(o->pointName);
        }
    }
    projectPoints_ = nameOfPoint_.keys();
    std::sort(projectPoints_.begin(), projectPoints_.end());
}

void KnownPointsModel::projectChanged(const ProjectChange& change)
{
    const int rows = int(document_.knownPoints().size());
    if (!change.fields.contains(ProjectField::KnownPoints) || rows == shownRows_) {
        readProject();
        if (rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
        return;
    }
    // Rows came or went (an import, a paste, a row added or deleted, or their undo).
    beginResetModel();
    readProject();
    shownRows_ = rows;
    endResetModel();
}

int KnownPointsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows_;
}

int KnownPointsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

KnownPointHeight KnownPointsModel::heightOf(int row) const
{
    return ResolveKnownPointHeight(document_.knownPoints()[row], geoid_);
}

QString KnownPointsModel::heightText(int row, int column) const
{
    const KnownPointHeight h = heightOf(row);
    switch (column) {
    case EllipsoidalColumn:
        return h.ellipsoidalSource == HeightSource::Given ? metresText(*h.ellipsoidalHeight) : QString();
    case ElevationColumn: return shownHeight(h.elevation, h.elevationSource);
    case GeoidColumn: return shownHeight(h.geoidHeight, h.geoidSource);
    case HeightUsedColumn:
        if (!h.ellipsoidalHeight)
            return h.reason;
        if (h.ellipsoidalSource == HeightSource::Derived)
            return QStringLiteral("%1 (%2)").arg(computedMetresText(*h.ellipsoidalHeight),
                                                 h.geoidSource == HeightSource::GeoidModel
                                                     ? QStringLiteral("標高 + ジオイドモデル")
                                                     : QStringLiteral("標高 + ジオイド高"));
        return metresText(*h.ellipsoidalHeight);
    default: return {};
    }
}

QVariant KnownPointsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shownRows_ || index.row() >= document_.knownPoints().size())
        return {};
    const int row = index.row();
    const int column = index.column();
    const KnownPoint& p = document_.knownPoints()[row];
    if (role == Qt::EditRole) {
        switch (column) {
        case NumberColumn: return p.number;
        case NameColumn: return p.name;
        case LatitudeColumn: return DmsTextFromDegrees(p.latitude, 8);
        case LongitudeColumn: return DmsTextFromDegrees(p.longitude, 8);
        case EllipsoidalColumn: return editText(p.ellipsoidalHeight);
        case ElevationColumn: return editText(p.elevation);
        case GeoidColumn: return editText(p.geoidHeight);
        default: return {};
        }
    }
    if (role == Qt::DisplayRole) {
        switch (column) {
        case NumberColumn: return p.number;
        case NameColumn: return p.name;
        case LatitudeColumn: return AngleTextFromDegrees(p.latitude, AngleKind::Latitude);
        case LongitudeColumn: return AngleTextFromDegrees(p.longitude, AngleKind::Longitude);
        case InNetworkColumn: return inNetwork(p.number) ? QStringLiteral("○") : QStringLiteral("×");
        default: return heightText(row, column);
        }
    }
    if (role == Qt::TextAlignmentRole) {
        const bool left = column == NameColumn || column == HeightUsedColumn;
        const Qt::Alignment horizontal = column == InNetworkColumn ? Qt::AlignHCenter
                                         : left                    ? Qt::AlignLeft
                                                                   : Qt::AlignRight;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    if (role == Qt::ForegroundRole || role == Qt::ToolTipRole) {
        const KnownPointHeight h = heightOf(row);
        HeightSource source = HeightSource::Given;
        if (column == GeoidColumn)
            source = h.geoidSource;
        else if (column == ElevationColumn)
            source = h.elevationSource;
        const bool pale = source == HeightSource::GeoidModel || source == HeightSource::Derived;
        const bool failing = (column == HeightUsedColumn && !h.ellipsoidalHeight) ||
                             (column == InNetworkColumn && !inNetwork(p.number));
        if (role == Qt::ForegroundRole) {
            if (failing)
                return QBrush(failingText);
            return pale ? QVariant(QBrush(paleText)) : QVariant();
        }
        if (pale)
            return sourceText(source, column);
        if (column == HeightUsedColumn)
            return heightText(row, column);
        if (column == InNetworkColumn)
            return inNetwork(p.number) ? QStringLiteral("出力する基線の観測点です")
                                       : QStringLiteral("出力する基線の観測点にありません");
    }
    return {};
}

QVariant KnownPointsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char16_t* captions[ColumnCount] = {u"点番号", u"点名",     u"緯度 B",   u"経度 L",
                                                    u"楕円体高", u"標高", u"ジオイド高", u"網内",
                                                    u"使用する楕円体高"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(captions[section]) : QVariant();
}

Qt::ItemFlags KnownPointsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() <= GeoidColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

Result<KnownPoint> KnownPointsModel::edited(KnownPoint p, int column, const QString& typed) const
{
    const QString text = typed.trimmed();
    switch (column) {
    case NumberColumn:
        for (const KnownPoint& other : document_.knownPoints())
            if (!text.isEmpty() && other.number == text && other.number != p.number)
                return Outcome::failure(QStringLiteral("点番号が重複しています: %1").arg(text));
        // A point of the project brings its name along, unless one was typed already.
        if (p.name.isEmpty())
            p.name = nameOfPoint_.value(text);
        p.number = text;
        return p;
    case NameColumn:
        p.name = text;
        return p;
    case LatitudeColumn:
    case LongitudeColumn: {
        const bool latitude = column == LatitudeColumn;
        const QString name = latitude ? QStringLiteral("緯度") : QStringLiteral("経度");
        const std::optional<double> angle = ReadTypedDmsText(text);
        if (!angle)
            return Outcome::failure(
                QStringLiteral("%1が読めません: %2 (35°39′29.1234″ の形で。′ ″ の代わりに ' \" も使えます)").arg(name, text));
        const double limit = latitude ? 90 : 180;
        if (!(std::fabs(*angle) <= limit))
            return Outcome::failure(QStringLiteral("%1が±%2°の外です: %3").arg(name).arg(limit).arg(text));
        (latitude ? p.latitude : p.longitude) = *angle;
        return p;
    }
    default: {
        std::optional<double> KnownPoint::*member = column == EllipsoidalColumn ? &KnownPoint::ellipsoidalHeight
                                                    : column == ElevationColumn ? &KnownPoint::elevation
                                                                                : &KnownPoint::geoidHeight;
        if (text.isEmpty()) {
            p.*member = std::nullopt;
            return p;
        }
        const std::optional<double> metres = ReadDecimalText(text);
        if (!metres)
            return Outcome::failure(QStringLiteral("%1が有限の数値ではありません: %2")
                                        .arg(headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), text));
        p.*member = metres;
        return p;
    }
    }
}

bool KnownPointsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (detached_ || role != Qt::EditRole || !index.isValid() || index.row() >= document_.knownPoints().size() ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    KnownPointList points = document_.knownPoints();
    const Result<KnownPoint> changed = edited(points[index.row()], index.column(), value.toString());
    if (!changed) {
        emit editRefused(changed.message());
        return false;
    }
    points[index.row()] = *changed;
    document_.setKnownPoints(points, QStringLiteral("既知点の編集"));
    return true;
}
