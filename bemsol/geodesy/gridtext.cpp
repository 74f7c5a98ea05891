#include "gridtext.h"

#include "model/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Larger than any grid GSI publishes (the geoid models are tens of megabytes) by far;
// a file beyond it is not one of them and is not read into memory.
constexpr qint64 maxGridFileBytes = qint64(1) << 30;

} // namespace

QByteArrayView WithoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

bool TextLines::next()
{
    if (next_ > bytes_.size() || (next_ == bytes_.size() && number_ > 0))
        return false;
    const qsizetype lf = bytes_.indexOf('\n', next_);
    const qsizetype end = lf < 0 ? bytes_.size() : lf;
    line_ = bytes_.sliced(next_, end - next_);
    if (line_.endsWith('\r'))
        line_.chop(1);
    next_ = lf < 0 ? bytes_.size() + 1 : lf + 1;
    ++number_;
    return true;
}

QByteArrayView TrimmedLine(QByteArrayView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && IsBlankByte(line[begin]))
        ++begin;
    while (end > begin && IsBlankByte(line[end - 1]))
        --end;
    return line.sliced(begin, end - begin);
}

int SplitAtBlanks(QByteArrayView line, QByteArrayView* fields, int capacity)
{
    int count = 0;
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p != end) {
        while (p != end && IsBlankByte(*p))
            ++p;
        if (p == end)
            break;
        const char* const start = p;
        while (p != end && !IsBlankByte(*p))
            ++p;
        if (count < capacity)
            fields[count] = QByteArrayView(start, p - start);
        ++count;
    }
    return count;
}

Outcome FileLineRefusal(const QString& what, const QString& fileName, qsizetype line,
                        const QString& reason)
{
    return Outcome::failure(QStringLiteral("%1を読み込めません: %2 の %3 行目: %4")
                                .arg(what, fileName)
                                .arg(line)
                                .arg(reason));
}

QString QuotedBytes(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes.first(qMin<qsizetype>(bytes.size(), 24)));
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

QString HeaderText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? DecodeShiftJis(bytes) : text;
}

Result<QByteArray> ReadGridFile(const QString& what, const QString& path)
{
    QFile file(path);
    const auto unreadable = [&](const QString& why) {
        return Outcome::failure(QStringLiteral("%1を読み込めません: %2\n%3")
                                    .arg(what, QFileInfo(path).absoluteFilePath(), why));
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    if (file.size() > maxGridFileBytes)
        return unreadable(QStringLiteral("ファイルが大きすぎます（%1 バイト）").arg(file.size()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    return bytes;
}
