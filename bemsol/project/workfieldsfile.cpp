#include "workfieldsfile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace {

// Six short fields: anything larger is no such file.
constexpr qint64 largestFile = 64 * 1024;

QString* fieldNamed(WorkFields& fields, QStringView key)
{
    for (const WorkFieldName& name : workFieldNames)
        if (key == QString::fromUtf8(name.caption))
            return &(fields.*name.member);
    return nullptr;
}

QString captionsText()
{
    QStringList captions;
    for (const WorkFieldName& name : workFieldNames)
        captions << QString::fromUtf8(name.caption);
    return captions.join(QStringLiteral(", "));
}

Outcome lineRefused(int line, const QString& why)
{
    return Outcome::failure(QStringLiteral("作業情報のファイルの %1 行目: %2").arg(line).arg(why));
}

} // namespace

Result<WorkFields> DecodeWorkFieldsFile(QByteArrayView bytes, WorkFields fields)
{
    const QByteArrayView body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    const QList<QByteArrayView> lines = [&] {
        QList<QByteArrayView> split;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= body.size(); ++i)
            if (i == body.size() || body[i] == '\n') {
                split << body.sliced(start, i - start);
                start = i + 1;
            }
        return split;
    }();
    QSet<QString> seen;
    for (int n = 0; n < lines.size(); ++n) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = QString(utf8.decode(lines[n])).trimmed();
        if (utf8.hasError())
            return lineRefused(n + 1, QStringLiteral("UTF-8 の文字ではないバイトがあります。"));
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return lineRefused(n + 1, QStringLiteral("「項目=値」の形ではありません: %1").arg(line));
        const QString key = line.left(equals).trimmed();
        QString* field = fieldNamed(fields, key);
        if (!field)
            return lineRefused(n + 1, QStringLiteral("項目「%1」はありません (%2)。").arg(key, captionsText()));
        if (seen.contains(key))
            return lineRefused(n + 1, QStringLiteral("項目「%1」が二度あります。").arg(key));
        seen.insert(key);
        *field = line.mid(equals + 1).trimmed();
    }
    return fields;
}

Result<WorkFields> ReadWorkFieldsFile(const QString& path, WorkFields fields)
{
    QFile file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::failure(QStringLiteral("作業情報のファイルを開けません: %1\n%2").arg(shown, file.errorString()));
    if (file.size() > largestFile)
        return Outcome::failure(QStringLiteral("作業情報のファイルが大きすぎます: %1").arg(shown));
    Result<WorkFields> read = DecodeWorkFieldsFile(file.read(largestFile + 1), std::move(fields));
    if (!read)
        return Outcome::failure(QStringLiteral("%1\n%2").arg(read.message(), shown));
    return read;
}
