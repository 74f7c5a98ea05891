// Feeds arbitrary bytes to the gsigeo2011 ASC reader. A refused file must name the file
// and a line the file has. An accepted file is read again here, plainly: it must hold
// exactly the header's rows × columns of numbers, and answer at its own nodes (placed by
// the spacing in whole seconds) with their values, nothing at a 999 node; in a cell's
// middle with the mean of its corners when all four have values, else nothing.
#include "geodesy/geoidmodel.h"

#include "../support/plainreading.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cmath>
#include <cstdint>

using namespace plainreading;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<GeoidModel> read = GeoidModel::readAsc(bytes, QStringLiteral("fuzz.asc"));
    if (!read) {
        checkRefusal(read.message(), QStringLiteral("ジオイド・モデルを読み込めません: fuzz.asc の "),
                     bytes);
        return 0;
    }
    const GeoidModel& model = *read;

    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    const qsizetype lineEnd = text.indexOf('\n');
    QByteArray header = text.first(lineEnd < 0 ? text.size() : lineEnd).toByteArray();
    header.replace(',', ' ');
    const QList<QByteArrayView> head = fieldsOf(header);
    if (head.size() != 8)
        broken("an accepted header without eight fields");
    PlainGrid grid;
    grid.south = acceptedNumber(head[0]);
    grid.west = acceptedNumber(head[1]);
    const long long latitudeStep = std::llround(acceptedNumber(head[2]) * 3600);
    const long long longitudeStep = std::llround(acceptedNumber(head[3]) * 3600);
    grid.rows = std::llround(acceptedNumber(head[4]));
    grid.columns = std::llround(acceptedNumber(head[5]));
    const QList<QByteArrayView> values =
        fieldsOf(lineEnd < 0 ? QByteArrayView() : text.sliced(lineEnd + 1), true);
    if (values.size() != grid.rows * grid.columns || model.nodeCount() != grid.rows * grid.columns)
        broken("a grid other than its header's");

    for (QByteArrayView v : values)
        grid.heights.push_back(acceptedNumber(v));
    // Rows from the south, placed by the spacing in whole seconds.
    grid.latitudeOf = [&](double r) { return grid.south + r * double(latitudeStep) / 3600; };
    grid.longitudeOf = [&](double c) { return grid.west + c * double(longitudeStep) / 3600; };
    grid.north = grid.south + double((grid.rows - 1) * latitudeStep) / 3600;
    grid.east = grid.west + double((grid.columns - 1) * longitudeStep) / 3600;
    grid.none = [](double h) { return h == 999.0; };
    checkGeoidGrid(model, grid);
    return 0;
}
