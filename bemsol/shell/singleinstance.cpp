#include "singleinstance.h"

#include "model/userid.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// A path is a line of UTF-8; anything longer than a path can be is not a request.
constexpr qint64 maxRequestBytes = 64 * 1024;
constexpr int connectTimeoutMs = 2000;
// The running copy answers from its event loop, which a long command may hold a while.
constexpr int answerTimeoutMs = 10000;
constexpr char taken[] = "ok\n";

QString channelNameFor(const QString& lockPath)
{
#ifdef Q_OS_WIN
    // A pipe name, not a path: one per lock.
    return QStringLiteral("bemsol-")
           + QString::fromLatin1(QCryptographicHash::hash(QDir::cleanPath(lockPath).toUtf8(),
                                                          QCryptographicHash::Sha1)
                                     .toHex()
                                     .left(16));
#else
    const QFileInfo lock(lockPath);
    return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".socket"));
#endif
}

} // namespace

SingleInstance::SingleInstance() : SingleInstance(defaultLockPath()) {}

SingleInstance::SingleInstance(const QString& lockPath)
    : lock_(lockPath), channelName_(channelNameFor(lockPath))
{
    // A copy that crashed leaves its lock behind; QLockFile recognises it by the dead
    // process, so no timeout is needed.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    if (!lock_.tryLock(0))
        return false;
    listen();
    return true;
}

void SingleInstance::listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, no other copy listens: a channel left by a crashed one is stale.
    QLocalServer::removeServer(channelName_);
    // Without the channel the program still runs; a second copy then only ends.
    if (!server_->listen(channelName_))
        return;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            readRequest(socket);
        }
    });
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxRequestBytes)
            socket->abort();
        return;
    }
    const QString path = QString::fromUtf8(socket->readLine(maxRequestBytes)).chopped(1);
    socket->write(taken);
    socket->disconnectFromServer();
    if (!path.isEmpty())
        emit fileHandedOver(path);
}

bool SingleInstance::handOver(const QString& path) const
{
    QLocalSocket socket;
    socket.connectToServer(channelName_);
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    socket.write(path.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(connectTimeoutMs))
        return false;
    while (socket.bytesAvailable() < qint64(sizeof(taken) - 1)) {
        if (!socket.waitForReadyRead(answerTimeoutMs))
            return false;
    }
    return socket.readAll() == taken;
}

QString SingleInstance::defaultLockPath()
{
    // The session's runtime folder is private to the user. Without one (no desktop
    // session) the shared temporary folder is used with the user's key in the name, so
    // users do not block each other — and Qt need not warn about the missing folder.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
            .filePath(QStringLiteral("bemsol.lock"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("bemsol-%1.lock").arg(UserKey()));
}
