#include "platform/filelayer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

int lastError(int fallback = EIO) {
    return errno != 0 ? errno : fallback;
}

} // namespace

int PosixFileLayer::status(const QByteArray& path, EntryStatus& out) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return lastError();
    out.kind = entryKindOfMode(st.st_mode);
    out.size = out.kind == EntryKind::File ? static_cast<qint64>(st.st_size) : 0;
    return 0;
}

int PosixFileLayer::setAttributesNormal(const QByteArray& path) {
    errno = 0;
    if (platform::setAttributesNormal(path))
        return 0;
    return lastError(EPERM);
}

int PosixFileLayer::openForOverwrite(const QByteArray& path, int& handle, qint64& size) {
    handle = -1;
    // Looked at before the open, so that a device or a FIFO is never opened at
    // all (opening some devices has effects of its own), and again through the
    // handle, so that an entry swapped in between is not written either.
    struct stat before {};
    if (::lstat(path.constData(), &before) != 0)
        return lastError();
    if (!S_ISREG(before.st_mode))
        return EINVAL;
    const int fd =
        ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino) {
        ::close(fd);
        return EINVAL;
    }
    handle = fd;
    size = static_cast<qint64>(opened.st_size);
    return 0;
}

int PosixFileLayer::writeAt(int handle, const char* data, qint64 length, qint64 offset) {
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(handle, data + done, static_cast<size_t>(length - done),
                                   static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (n == 0)
            return EIO;
        done += n;
    }
    return 0;
}

int PosixFileLayer::flushRange(int handle, qint64 offset, qint64 length, FlushMode mode) {
    const unsigned flags =
        mode == FlushMode::Start
            ? SYNC_FILE_RANGE_WRITE
            : SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    if (::sync_file_range(handle, static_cast<off_t>(offset), static_cast<off_t>(length), flags) ==
        0) {
        // The range is on the device: its pages need not stay in memory. Left
        // there, a large file's pages would all be dropped at once when it is
        // removed, which holds the caller for a long time.
        if (mode == FlushMode::Wait)
            ::posix_fadvise(handle, static_cast<off_t>(offset), static_cast<off_t>(length),
                            POSIX_FADV_DONTNEED);
        return 0;
    }
    if (errno == ENOSYS || errno == EINVAL || errno == ESPIPE) {
        // No range writeback here: waiting falls back to a whole flush, which
        // still keeps the amount of unwritten data small.
        return mode == FlushMode::Wait ? flush(handle) : 0;
    }
    return lastError();
}

int PosixFileLayer::flush(int handle) {
    if (::fdatasync(handle) == 0)
        return 0;
    if (errno == EINVAL && ::fsync(handle) == 0)
        return 0;
    return lastError();
}

int PosixFileLayer::truncate(int handle, qint64 length) {
    if (::ftruncate(handle, static_cast<off_t>(length)) == 0)
        return 0;
    return lastError();
}

int PosixFileLayer::close(int handle) {
    // Linux releases the descriptor even when close reports EINTR.
    if (::close(handle) == 0 || errno == EINTR)
        return 0;
    return lastError();
}

int PosixFileLayer::renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return lastError();
    // A file system without the flag: a hard link fails on an existing name as
    // well, so the fallback never replaces anything either.
    if (::link(from.constData(), to.constData()) != 0)
        return lastError();
    if (::unlink(from.constData()) != 0) {
        const int error = lastError();
        ::unlink(to.constData());
        return error;
    }
    return 0;
}

int PosixFileLayer::remove(const QByteArray& path) {
    if (::unlink(path.constData()) == 0)
        return 0;
    return lastError();
}

} // namespace platform
