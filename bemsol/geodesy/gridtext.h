#pragma once

#include "model/outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What the readers of GSI's grid files (the semi-dynamic parameters, the geoid models)
// share: their lines and blanks, and one form of refusal that names the file and the line.

// Blanks between fields; a line break ends the line instead.
inline bool IsBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArrayView WithoutByteOrderMark(QByteArrayView bytes);

// The lines of a text, "\n" or "\r\n" ended, numbered from 1.
class TextLines
{
public:
    explicit TextLines(QByteArrayView bytes) : bytes_(bytes) {}

    // Steps to the next line; false after the last.
    bool next();
    QByteArrayView line() const { return line_; }
    qsizetype number() const { return number_; }
    // Where the text after this line and its break begins.
    qsizetype rest() const { return next_; }

private:
    QByteArrayView bytes_;
    QByteArrayView line_;
    qsizetype next_ = 0;
    qsizetype number_ = 0;
};

// The line without blanks at either end.
QByteArrayView TrimmedLine(QByteArrayView line);

// Splits a line at its blanks into at most `capacity` fields; returns how many fields
// the line has, which may be more than were kept.
int SplitAtBlanks(QByteArrayView line, QByteArrayView* fields, int capacity);

// "ジオイド・モデルを読み込めません: JPGEO2024.isg の 12 行目: <reason>"; `what` names
// the kind of file.
Outcome FileLineRefusal(const QString& what, const QString& fileName, qsizetype line,
                        const QString& reason);

// A piece of a file quoted in a message: its first 24 bytes as UTF-8, control
// characters and damaged bytes shown as replacement characters.
QString QuotedBytes(QByteArrayView bytes);

// A header line as text: UTF-8 when it is, else Shift-JIS.
QString HeaderText(QByteArrayView bytes);

// The whole file at `path`, or the refusal naming it.
Result<QByteArray> ReadGridFile(const QString& what, const QString& path);
