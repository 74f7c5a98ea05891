#pragma once

// The keys of a JSON text in the order written, which a parsed QJsonObject forgets.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The keys of every object in the order written, objects in the order they close.
inline QList<QStringList> keysInOrder(const QByteArray& json)
{
    QList<QStringList> closed;
    QList<QStringList> open;
    QString pendingString;
    bool haveString = false;
    const QString text = QString::fromUtf8(json);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            QString s;
            for (++i; i < text.size() && text[i] != u'"'; ++i) {
                if (text[i] == u'\\')
                    ++i;
                s += text[i];
            }
            pendingString = s;
            haveString = true;
            continue;
        }
        if (c == u':' && haveString && !open.isEmpty())
            open.last() << pendingString;
        if (!c.isSpace())
            haveString = false;
        if (c == u'{')
            open.append(QStringList{});
        else if (c == u'}' && !open.isEmpty())
            closed.append(open.takeLast());
    }
    return closed;
}
