#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A file system on a loop-mounted image made by the test, for tests that need
// what only a real file system does (immutable files, what is left on the
// device). Needs root; a test skips when unavailableReason() is not empty.
// The image is unmounted and its loop device detached when the object goes,
// also when the test fails.
namespace testsupport {

class LoopImage {
public:
    // Makes an image file of the given size in a temporary folder, runs the
    // file-system maker on it (the image's path is appended to the command),
    // attaches a loop device and mounts it with the given type: at mountPoint,
    // which must exist, or at a folder of the image's own temporary folder.
    explicit LoopImage(qint64 bytes,
                       const QStringList& mkfs = {QStringLiteral("mkfs.ext4"), QStringLiteral("-q"),
                                                  QStringLiteral("-F")},
                       const QString& type = QStringLiteral("ext4"),
                       const QByteArray& mountPoint = QByteArray());
    ~LoopImage();
    LoopImage(const LoopImage&) = delete;
    LoopImage& operator=(const LoopImage&) = delete;

    // Empty when images can be made here; otherwise why not.
    static QString unavailableReason(const QString& mkfsProgram = QStringLiteral("mkfs.ext4"));

    bool isValid() const { return m_mounted; }
    QString error() const { return m_error; }
    QByteArray mountPoint() const { return m_mountPoint; }
    QString imagePath() const { return m_image; }

    // A path inside the mounted file system; aborts for an empty path or one
    // that climbs out of it.
    QByteArray guardedPath(const QByteArray& relative) const;

    bool unmount();
    bool remount();

    // Offset of the first copy of the bytes in the raw image, or -1. Read the
    // image when it is unmounted, so that everything has reached it.
    qint64 find(const QByteArray& needle) const;
    QByteArray read(qint64 offset, qint64 length) const;

private:
    bool run(const QString& program, const QStringList& args, QByteArray* output = nullptr);
    void detach();

    QTemporaryDir m_dir;
    QString m_image;
    QByteArray m_mountPoint;
    QString m_type;
    QString m_loopDevice;
    QString m_error;
    bool m_mounted = false;
};

// Where a file's bytes lie on its device: (offset, length) pairs.
QList<QPair<qint64, qint64>> physicalExtents(const QByteArray& path);

// Writes a file and makes sure its contents are on the device.
bool writeDurably(const QByteArray& path, const QByteArray& contents);

} // namespace testsupport
