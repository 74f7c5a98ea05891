#include "userid.h"

#ifdef Q_OS_WIN
#include <QtGlobal>
#else
#include <unistd.h>
#endif

QString UserKey()
{
#ifdef Q_OS_WIN
    // Windows has no numeric user id to hand; the account name is unique on the machine.
    QString name = qEnvironmentVariable("USERNAME");
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.')
            c = u'_';
    return name.isEmpty() ? QStringLiteral("user") : name;
#else
    return QString::number(getuid());
#endif
}
