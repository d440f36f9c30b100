#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace platform {

// A "drive" of the design is a mounted volume: its root is the mount path.
struct Volume {
    QByteArray mountPath; // the volume's root folder
    QString displayText;  // the drive list's text; begins with the mount path
    QByteArray fsType;    // as the mount table names it ("ext4", "btrfs", ...)
};

// Mounted volumes, the volume of a path, and a current folder per volume
// (POSIX has one working directory; the layer keeps one folder per volume and
// changes the working directory when a folder becomes current).
class Volumes {
public:
    virtual ~Volumes() = default;

    virtual QList<Volume> list() = 0;
    // Whether the volume's folder can be listed now: 0, or the errno.
    virtual int probe(const QByteArray& mountPath) = 0;

    // The mount path of the volume that holds the path (the longest mount path
    // that is a leading folder of it). The path need not exist.
    QByteArray volumeOf(const QByteArray& path);
    bool isRoot(const QByteArray& folder);
    const Volume* find(const QByteArray& mountPath);

    // The folder last made current on the volume: at first the working
    // directory on its own volume and the root on the others.
    QByteArray currentFolder(const QByteArray& mountPath);
    // Makes the folder the current folder of its volume and the process's working
    // directory. Returns 0, or the errno of the failed change.
    int makeCurrent(const QByteArray& folder);
    // The current folder of the volume, without changing the working directory.
    void rememberCurrent(const QByteArray& folder);

protected:
    virtual int changeDirectory(const QByteArray& folder);
    virtual QByteArray workingDirectory();

private:
    void ensureStarted();
    QList<Volume> m_cache;
    QHash<QByteArray, QByteArray> m_current;
    bool m_started = false;
};

// The mounted real file systems, read from Qt's view of the mount table.
class SystemVolumes : public Volumes {
public:
    QList<Volume> list() override;
    int probe(const QByteArray& mountPath) override;
};

// For tests: a fixed set of volumes, some of which can be made to fail their probe.
class FakeVolumes : public Volumes {
public:
    void add(const QByteArray& mountPath, const QByteArray& fsType = "ext4");
    void setProbeError(const QByteArray& mountPath, int error) { m_errors[mountPath] = error; }
    QList<Volume> list() override { return m_volumes; }
    int probe(const QByteArray& mountPath) override { return m_errors.value(mountPath, 0); }

private:
    QList<Volume> m_volumes;
    QHash<QByteArray, int> m_errors;
};

QString volumeDisplayText(const QByteArray& mountPath, const QByteArray& fsType);

} // namespace platform
