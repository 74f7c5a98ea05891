#include "filerefusal.h"

#include <QDir>
#include <QFileInfo>

Outcome NamingFile(Outcome refusal, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (refusal.ok || refusal.message.isEmpty() || refusal.message.contains(shown))
        return refusal;
    const qsizetype lineEnd = refusal.message.indexOf(u'\n');
    if (lineEnd < 0)
        refusal.message += u'\n' + shown;
    else
        refusal.message.insert(lineEnd + 1, shown + u'\n');
    return refusal;
}
