#include "desktopopener.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr qint64 heardForMs = 60 * 1000;

// The exit codes xdg-open documents.
QString openerFailure(const QString& opener, int exitCode)
{
    QString what;
    switch (exitCode) {
    case 2: what = QStringLiteral("ファイルが見つかりません"); break;
    case 3: what = QStringLiteral("開くアプリケーションが見つかりません"); break;
    case 4: what = QStringLiteral("開けませんでした"); break;
    default: what = QStringLiteral("失敗しました"); break;
    }
    return QStringLiteral("%1: %2 (終了コード %3)").arg(opener, what).arg(exitCode);
}

bool startWatched(const QString& opener, const QString& path, const OpenFailed& failed)
{
    // Parentless: the application the opener starts may stay after we end, and a
    // QProcess destroyed would kill it. For the same reason it writes to no pipe of ours.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({path});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    const QString name = QFileInfo(opener).fileName();
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed, clock, name](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (clock.elapsed() > heardForMs || !failed)
                             return;
                         if (status == QProcess::CrashExit)
                             failed(QStringLiteral("%1: 異常終了しました").arg(name));
                         else if (exitCode != 0)
                             failed(openerFailure(name, exitCode));
                     });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

} // namespace

bool OpenWithDesktop(const QString& path, const OpenFailed& failed)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty())
        return startWatched(opener, path, failed);
#else
    Q_UNUSED(failed);
#endif
    // Windows and macOS answer whether an application took the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString LibreOfficeLockFile(const QString& documentPath)
{
    const QFileInfo document(documentPath);
    return document.dir().filePath(QStringLiteral(".~lock.%1#").arg(document.fileName()));
}
