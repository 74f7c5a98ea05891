#include "geoidmodel.h"

#include "geoidgrid.h"
#include "gridtext.h"

#include <utility>

namespace {

// An ISG file has a line that begins with begin_of_head; an ASC file holds only numbers.
bool hasIsgHeader(QByteArrayView bytes)
{
    static constexpr QByteArrayView mark("begin_of_head");
    for (qsizetype at = bytes.indexOf(mark); at >= 0; at = bytes.indexOf(mark, at + 1)) {
        qsizetype before = at;
        while (before > 0 && IsBlankByte(bytes[before - 1]))
            --before;
        if (before == 0 || bytes[before - 1] == '\n' || bytes.first(before) == "\xEF\xBB\xBF")
            return true;
    }
    return false;
}

} // namespace

GeoidModel::GeoidModel(const QString& fileName, const QString& modelName,
                       std::shared_ptr<const GeoidGrid> grid)
    : fileName_(fileName), modelName_(modelName), grid_(std::move(grid))
{
}

Result<GeoidModel> GeoidModel::readFile(const QString& path)
{
    const Result<QByteArray> bytes = ReadGridFile(GeoidModelWhat(), path);
    if (!bytes)
        return bytes.outcome();
    return hasIsgHeader(*bytes) ? readIsg(*bytes, path) : readAsc(*bytes, path);
}

QString GeoidModel::description() const
{
    return modelName_.isEmpty() ? fileName_ : modelName_;
}

qsizetype GeoidModel::nodeCount() const
{
    return grid_->rows * grid_->columns;
}

std::optional<double> GeoidModel::heightAt(double latitude, double longitude) const
{
    return grid_->heightAt(latitude, longitude);
}
