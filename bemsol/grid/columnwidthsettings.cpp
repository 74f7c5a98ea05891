#include "columnwidthsettings.h"

#include "gridcolumns.h"

#include <QSettings>

namespace {

const QString group = QStringLiteral("gridColumnWidths");
// Wider than any screen: a larger number is no width a user dragged.
constexpr int widestColumn = 10000;

} // namespace

QHash<int, int> ReadColumnWidthSettings(const QString& settingsPath)
{
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.beginGroup(group);
    // The file is the user's to edit: keys and values that name no column or no width
    // are passed over.
    QHash<int, int> widths;
    for (const QString& key : settings.childKeys()) {
        bool columnOk = false;
        bool widthOk = false;
        const int column = key.toInt(&columnOk);
        const int width = settings.value(key).toInt(&widthOk);
        if (columnOk && widthOk && column >= 0 && column < GridColumn::Count && width > 0
            && width <= widestColumn)
            widths.insert(column, width);
    }
    return widths;
}

void WriteColumnWidthSettings(const QString& settingsPath, const QHash<int, int>& widths)
{
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.beginGroup(group);
    settings.remove(QString()); // the whole group: a width the user no longer set goes
    for (auto w = widths.cbegin(); w != widths.cend(); ++w)
        settings.setValue(QString::number(w.key()), w.value());
}
