/*
 * Test fixtures in a private temporary folder, addressed by native byte paths so that names which
 * are not valid UTF-8 work. guardedPath is the single gate that makeFolder and makeFile pass
 * through. The free helpers read and write whole files with plain system calls, build repeated
 * test contents, and switch the immutable attribute.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

Fixture::Fixture() : m_dir(QDir::tempPath() + QStringLiteral("/purgatron-test-XXXXXX")) {}

Fixture::~Fixture() {
    // Removed by native names first: a name that is not valid UTF-8 cannot be
    // removed through QDir. Never follows a link, never leaves the device.
    const QByteArray root = nativePath();
    // Never walks an invalid folder or "/".
    if (!m_dir.isValid() || root.isEmpty() || root == "/")
        return;
    ::nftw(
        root.constData(),
        [](const char* path, const struct stat*, int, struct FTW* at) {
            // Level 0 is the root itself, which is not removed here. FTW_DEPTH visits contents
            // before their folder, so folders are already empty when removed. Errors are ignored,
            // and returning 0 lets the walk continue; at most 16 descriptors stay open.
            if (at->level > 0)
                ::remove(path);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

QByteArray Fixture::nativePath() const {
    return QFile::encodeName(m_dir.path());
}

QByteArray Fixture::guardedPath(const QByteArray& relative) const {
    const QByteArray root = nativePath();
    // The root must be valid and not "/"; the relative path must be non-empty, not absolute, and
    // have no ".." segment, or the process aborts.
    if (!m_dir.isValid() || root.isEmpty() || root == "/" || relative.isEmpty() ||
        relative.startsWith('/') || relative == ".." || relative.startsWith("../") ||
        relative.contains("/../") || relative.endsWith("/..")) {
        std::fprintf(stderr, "refusing a path outside the fixture: %s\n", relative.constData());
        std::abort();
    }
    return root + '/' + relative;
}

QByteArray Fixture::makeFolder(const QByteArray& relative) const {
    const QByteArray p = guardedPath(relative);
    ::mkdir(p.constData(), 0755);
    return p;
}

QByteArray Fixture::makeFile(const QByteArray& relative, const QByteArray& contents) const {
    const QByteArray p = guardedPath(relative);
    // Parent folders are not created; writeAll gives up without reporting.
    writeAll(p, contents);
    return p;
}

QByteArray readAll(const QByteArray& path) {
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return out;
    // Reads until end of file; an error partway returns the bytes read so far.
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, n);
    }
    ::close(fd);
    return out;
}

// Partial writes are looped over; there is no fsync and no report of failure.
void writeAll(const QByteArray& path, const QByteArray& contents) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    qsizetype done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.constData() + done, contents.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
}

// Repeats the marker and cuts to size: "AB" with size 5 gives "ABABA".
QByteArray filledWith(const QByteArray& marker, qint64 size) {
    QByteArray out;
    out.reserve(size);
    while (out.size() < size)
        out += marker;
    out.truncate(size);
    return out;
}

bool setImmutable(const QByteArray& path, bool on) {
    // O_NOFOLLOW makes the open fail on a symbolic link instead of changing its target.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Changes only the immutable bit and keeps the other flags; setting it usually needs
        // privilege, and a failed ioctl gives false.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace testsupport
