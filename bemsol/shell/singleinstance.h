#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// Holds the per-user lock that tells a second copy of the program that one is running,
// and the local channel through which a second copy hands the running one the file it
// was started with ("Open with" in the file manager), so the file is not lost.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The lock file in the per-user runtime folder.
    SingleInstance();
    // The channel lies beside the lock: "bemsol.lock" listens as "bemsol.socket".
    explicit SingleInstance(const QString& lockPath);
    ~SingleInstance() override;

    // True when this is the only running copy: the lock is held until destruction, and
    // the channel takes files handed over from then on.
    bool acquire();

    // For a second copy: hands `path` to the running copy and waits briefly for it to
    // take it. False when no copy answered.
    bool handOver(const QString& path) const;

    static QString defaultLockPath();

signals:
    // A second copy asked this one to open `path` (an absolute path).
    void fileHandedOver(const QString& path);

private:
    void listen();
    void readRequest(QLocalSocket* socket);

    QLockFile lock_;
    QString channelName_;
    QLocalServer* server_ = nullptr;
};
