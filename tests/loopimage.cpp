/*
 * Test support for real file systems. LoopImage makes an image file in a temporary folder, formats
 * it with the given maker, attaches a loop device and mounts it. Every external tool goes through
 * run, which records the failing command and its stderr in m_error. isValid is true only while the
 * image is mounted. The destructor unmounts, falls back to a lazy unmount, and detaches last. The
 * free functions report a file's physical extents and write a file through to the device.
 */
#include "loopimage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace testsupport {
namespace {

const QStringList kSystemPaths = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                  QStringLiteral("/usr/bin"), QStringLiteral("/bin")};

// Looks on PATH first, then in the sbin and bin folders, where losetup and the mkfs tools often
// live outside an ordinary PATH.
QString tool(const QString& name) {
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, kSystemPaths);
    return path;
}

bool isMountPoint(const QByteArray& path) {
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    // Field 5 is the mount point, with blanks and the like escaped as octal.
    QByteArray escaped = path;
    // Backslash is escaped first; otherwise the backslashes that the later replacements insert
    // would be escaped again. "/mnt/a b" becomes "/mnt/a\040b".
    escaped.replace('\\', "\\134")
        .replace(' ', "\\040")
        .replace('\t', "\\011")
        .replace('\n', "\\012");
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && fields[4] == escaped)
            return true;
    }
    return false;
}

} // namespace

// Checks run in order: root, then loop support, then each tool; the first reason found is
// returned.
QString LoopImage::unavailableReason(const QString& mkfsProgram) {
    if (::geteuid() != 0)
        return QStringLiteral("needs root to attach and mount a loop device");
    if (!QFile::exists(QStringLiteral("/dev/loop-control")))
        return QStringLiteral("no loop devices here");
    for (const QString& t : {QStringLiteral("losetup"), QStringLiteral("mount"),
                             QStringLiteral("umount"), mkfsProgram})
        if (tool(t).isEmpty())
            return t + QStringLiteral(" is not installed");
    return QString();
}

LoopImage::LoopImage(qint64 bytes, const QStringList& mkfs, const QString& type,
                     const QByteArray& mountPoint)
    : m_dir(QDir::tempPath() + QStringLiteral("/purgatron-image-XXXXXX")), m_type(type) {
    // An empty mkfs list is reported with the same message as a failed temporary folder.
    if (!m_dir.isValid() || mkfs.isEmpty()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    m_image = m_dir.filePath(QStringLiteral("image"));
    {
        QFile image(m_image);
        // The inner scope closes the image file before the file-system maker opens it.
        if (!image.open(QIODevice::WriteOnly) || !image.resize(bytes)) {
            m_error = QStringLiteral("cannot make the image file");
            return;
        }
    }
    // The image path goes last on the maker's command line; on failure m_error is already set and
    // the object stays unmounted.
    if (!run(tool(mkfs.first()), mkfs.mid(1) << m_image))
        return;
    QByteArray device;
    // "--find --show" prints the device it attached; trimming removes the newline.
    if (!run(tool(QStringLiteral("losetup")),
             {QStringLiteral("--find"), QStringLiteral("--show"), m_image}, &device))
        return;
    m_loopDevice = QString::fromLocal8Bit(device.trimmed());
    if (mountPoint.isEmpty()) {
        m_mountPoint = QFile::encodeName(m_dir.filePath(QStringLiteral("mnt")));
        QDir().mkpath(QFile::decodeName(m_mountPoint));
    } else {
        m_mountPoint = mountPoint;
    }
    // The result is not checked here; isValid() and error() report it.
    remount();
}

LoopImage::~LoopImage() {
    unmount();
    if (m_mounted || isMountPoint(m_mountPoint)) {
        // Still mounted: a lazy unmount, and the temporary folder is kept, so
        // that its removal never walks into a mounted file system.
        run(tool(QStringLiteral("umount")),
            {QStringLiteral("-l"), QFile::decodeName(m_mountPoint)});
        m_dir.setAutoRemove(false);
        std::fprintf(stderr, "LoopImage: %s needed a lazy unmount\n", m_mountPoint.constData());
    }
    detach();
}

void LoopImage::detach() {
    if (m_loopDevice.isEmpty())
        return;
    run(tool(QStringLiteral("losetup")), {QStringLiteral("-d"), m_loopDevice});
    m_loopDevice.clear();
}

// An empty program means tool() found nothing. Timeout after 120 s, a crash or a non-zero exit all
// count as failure, and the message holds the full command line and its stderr. Standard output is
// handed back only on success.
bool LoopImage::run(const QString& program, const QStringList& args, QByteArray* output) {
    if (program.isEmpty()) {
        m_error = QStringLiteral("a tool is missing");
        return false;
    }
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                  QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

bool LoopImage::unmount() {
    if (!m_mounted)
        return true;
    ::sync();
    if (!run(tool(QStringLiteral("umount")), {QFile::decodeName(m_mountPoint)}))
        return false;
    m_mounted = false;
    return true;
}

bool LoopImage::remount() {
    if (m_mounted)
        return true;
    if (m_loopDevice.isEmpty())
        return false;
    // A failed mount leaves m_mounted false and m_error set by run.
    m_mounted = run(tool(QStringLiteral("mount")),
                    {QStringLiteral("-t"), m_type, m_loopDevice, QFile::decodeName(m_mountPoint)});
    return m_mounted;
}

// Rejects ".." as a path segment and leading "/", but allows "." segments; it aborts instead of
// returning so that a test never acts outside the mount.
QByteArray LoopImage::guardedPath(const QByteArray& relative) const {
    if (!m_mounted || m_mountPoint.isEmpty() || m_mountPoint == "/" || relative.isEmpty() ||
        relative.startsWith('/') || relative == ".." || relative.startsWith("../") ||
        relative.contains("/../") || relative.endsWith("/..")) {
        std::fprintf(stderr, "refusing a path outside the image: %s\n", relative.constData());
        std::abort();
    }
    return m_mountPoint + '/' + relative;
}

qint64 LoopImage::find(const QByteArray& needle) const {
    QFile image(m_image);
    if (needle.isEmpty() || !image.open(QIODevice::ReadOnly))
        return -1;
    // Reads 8 MiB at a time and carries the last needle-1 bytes forward, so a match split across
    // chunks is still found. With a 4-byte needle and a 10-byte window without a match, keep is 3,
    // base grows by 7, and index 0 of the next window lies at image offset base.
    constexpr qint64 kChunk = 8 << 20;
    QByteArray carry;
    qint64 base = 0; // image offset of carry's first byte
    for (;;) {
        const QByteArray chunk = image.read(kChunk);
        if (chunk.isEmpty())
            return -1;
        const QByteArray window = carry + chunk;
        const qsizetype at = window.indexOf(needle);
        if (at >= 0)
            return base + at;
        const qsizetype keep = std::min<qsizetype>(needle.size() - 1, window.size());
        base += window.size() - keep;
        carry = window.right(keep);
    }
}

// Empty when the image cannot be opened or the seek fails; the result is shorter near the end of
// the image.
QByteArray LoopImage::read(qint64 offset, qint64 length) const {
    QFile image(m_image);
    if (!image.open(QIODevice::ReadOnly) || !image.seek(offset))
        return QByteArray();
    return image.read(length);
}

// FIEMAP_FLAG_SYNC flushes the file before mapping. At most the first 64 extents are reported; a
// failed open or ioctl gives an empty list.
QList<QPair<qint64, qint64>> physicalExtents(const QByteArray& path) {
    QList<QPair<qint64, qint64>> out;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return out;
    constexpr int kMaxExtents = 64;
    std::vector<char> buffer(sizeof(fiemap) + kMaxExtents * sizeof(fiemap_extent));
    auto* map = reinterpret_cast<fiemap*>(buffer.data());
    map->fm_start = 0;
    map->fm_length = FIEMAP_MAX_OFFSET;
    map->fm_flags = FIEMAP_FLAG_SYNC;
    map->fm_extent_count = kMaxExtents;
    if (::ioctl(fd, FS_IOC_FIEMAP, map) == 0) {
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i)
            out.append({static_cast<qint64>(map->fm_extents[i].fe_physical),
                        static_cast<qint64>(map->fm_extents[i].fe_length)});
    }
    ::close(fd);
    return out;
}

// Loops over partial writes and stops on an error or a zero write; true only when every byte was
// written and fsync succeeded.
bool writeDurably(const QByteArray& path, const QByteArray& contents) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.constData() + done, contents.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    const bool ok = done == contents.size() && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace testsupport
