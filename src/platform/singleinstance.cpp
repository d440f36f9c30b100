/*
 * Keeps one running copy per user through two names in one folder: a lock file whose holder is the
 * running copy, and a local socket on which that copy listens. Callers check anotherIsRunning
 * first; the lock holder then calls listen, while a second copy calls askRunningCopyToActivate,
 * which sends one line that the listener turns into activationRequested.
 */
#include "platform/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace platform {
namespace {

const char kRequest[] = "activate\n";

} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder) {
    if (m_folder.isEmpty())
        m_folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // When the runtime location is unknown too, the temporary folder is used.
    if (m_folder.isEmpty())
        m_folder = QDir::tempPath();
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::anotherIsRunning() {
    // A lock this object already holds means this copy is the running one, so calling again does
    // not lock anew.
    if (m_lock && m_lock->isLocked())
        return false;
    m_lock = std::make_unique<QLockFile>(m_folder + QStringLiteral("/purgatron.lock"));
    m_lock->setStaleLockTime(0); // a lock is stale only when its process is gone
    // A wait of 0 makes tryLock answer at once instead of waiting for the holder.
    if (m_lock->tryLock(0))
        return false;
    // Only a lock held elsewhere counts as another copy; any other error returns false, and this
    // copy goes on without the lock.
    return m_lock->error() == QLockFile::LockFailedError;
}

bool SingleInstance::listen() {
    const QString name = m_folder + QStringLiteral("/purgatron.socket");
    // Clears a leftover socket of that name, which would otherwise make listen fail.
    QLocalServer::removeServer(name); // left over by a copy that crashed
    m_server = new QLocalServer(this);
    // Only the same user may connect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // Any data that contains the word counts as one request; the socket is then closed and
            // deletes itself once disconnected.
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("activate"))
                    emit activationRequested();
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::askRunningCopyToActivate(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(m_folder + QStringLiteral("/purgatron.socket"));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRequest);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    // The disconnect may wait for buffered data to be written, so it is awaited when it did not
    // finish at once.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}

} // namespace platform
