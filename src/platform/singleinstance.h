#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace platform {

// One running copy per user: a lock file in the runtime folder tells a second
// copy that the first runs, and a local socket beside it lets the second ask the
// first to restore and raise its main window.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // An empty folder means the user's runtime folder.
    explicit SingleInstance(const QString& folder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another copy holds the lock. Otherwise this copy takes it.
    bool anotherIsRunning();
    // Starts answering activation requests (the copy that holds the lock).
    bool listen();
    // Asks the running copy to restore and raise its main window; true when the
    // request was delivered.
    bool askRunningCopyToActivate(int timeoutMs = 2000);

signals:
    void activationRequested();

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace platform
