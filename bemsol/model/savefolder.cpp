#include "savefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A name beside `target` that nothing has yet, hidden from the file manager's view.
QString besideName(const QString& target, const char* kind)
{
    const QFileInfo info(target);
    for (;;) {
        const QString name = QStringLiteral(".%1.%2-%3")
                                 .arg(info.fileName(), QLatin1String(kind))
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        const QString path = QDir(info.absolutePath()).filePath(name);
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool isBareName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
           && !name.contains(u'\\');
}

} // namespace

SaveFolder::SaveFolder(const QString& folder, OwnFile ownFile)
    : folder_(QFileInfo(folder).absoluteFilePath()), ownFile_(std::move(ownFile))
{
}

SaveFolder::~SaveFolder()
{
    discard();
}

Outcome SaveFolder::failure(const QString& reason) const
{
    return Outcome::failure(
        QStringLiteral("フォルダを書き込めません: %1\n%2").arg(shown(folder_), reason));
}

void SaveFolder::discard()
{
    if (!staging_.isEmpty())
        QDir(staging_).removeRecursively();
    staging_.clear();
}

Outcome SaveFolder::open()
{
    discard();
    const QFileInfo target(folder_);
    if (target.exists() && !target.isDir())
        return failure(QStringLiteral("同じ名前のファイルがあります。"));
    if (target.isDir()) {
        const QFileInfoList entries =
            QDir(folder_).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            if (entry.isDir() || !ownFile_ || !ownFile_(entry.fileName()))
                return failure(QStringLiteral("このフォルダには、以前に書き込んだもの以外に「%1」があるため、"
                                              "置き換えません。空のフォルダか新しいフォルダを指定してください。")
                                   .arg(entry.fileName()));
        }
    }
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent))
        return failure(QStringLiteral("フォルダ %1 を作成できません。").arg(shown(parent)));
    const QString staging = besideName(folder_, "new");
    if (!QDir().mkdir(staging))
        return failure(QStringLiteral("フォルダ %1 に書き込めません。").arg(shown(parent)));
    staging_ = staging;
    return Outcome::success();
}

Outcome SaveFolder::add(const QString& fileName, const QByteArray& bytes)
{
    if (staging_.isEmpty())
        return failure(QStringLiteral("書込みが始まっていません。"));
    if (!isBareName(fileName)) {
        discard();
        return failure(QStringLiteral("ファイル名「%1」が使えません。").arg(fileName));
    }
    QFile file(QDir(staging_).filePath(fileName));
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                         && file.write(bytes) == bytes.size() && file.flush();
    if (!written) {
        const QString reason = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        file.close();
        discard();
        return failure(reason);
    }
    return Outcome::success();
}

Outcome SaveFolder::commit()
{
    if (staging_.isEmpty())
        return failure(QStringLiteral("書込みが始まっていません。"));
    QDir dir;
    if (!QFileInfo(folder_).isDir()) {
        if (!dir.rename(staging_, folder_)) {
            discard();
            return failure(QStringLiteral("書き込んだフォルダの名前を変えられません。"));
        }
        staging_.clear();
        return Outcome::success();
    }
    // The old folder steps aside first and comes back if the new one cannot take its place.
    const QString old = besideName(folder_, "old");
    if (!dir.rename(folder_, old)) {
        discard();
        return failure(QStringLiteral("以前のフォルダを置き換えられません（使用中ではありませんか）。"));
    }
    if (!dir.rename(staging_, folder_)) {
        dir.rename(old, folder_);
        discard();
        return failure(QStringLiteral("書き込んだフォルダの名前を変えられません。"));
    }
    staging_.clear();
    QDir(old).removeRecursively();
    return Outcome::success();
}
