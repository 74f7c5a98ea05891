#pragma once

// A file's bytes, read and written whole, for tests that lay out inputs and look at what
// the program wrote.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

// Empty when the file cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A test cannot go on without its input, so a failure ends it.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}
