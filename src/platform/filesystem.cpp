#include "platform/filesystem.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

EntryKind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Directory;
    if (S_ISLNK(mode))
        return EntryKind::Symlink;
    return EntryKind::Other;
}

struct Statx {
    struct statx st {};
    bool ok = false;
};

Statx statEntry(const QByteArray& path) {
    Statx r;
    const unsigned mask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME;
    r.ok = ::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, mask, &r.st) == 0;
    return r;
}

bool immutableOrAppendOnly(const struct statx& st) {
    const auto known = st.stx_attributes_mask & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND);
    return (st.stx_attributes & known) != 0;
}

} // namespace

QByteArray joinPath(const QByteArray& folder, const QByteArray& name) {
    return withSeparator(folder) + name;
}

QByteArray withSeparator(const QByteArray& folder) {
    if (folder.endsWith('/'))
        return folder;
    return folder + '/';
}

QByteArray baseName(const QByteArray& path) {
    QByteArray p = path;
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    const qsizetype slash = p.lastIndexOf('/');
    return slash < 0 ? p : p.mid(slash + 1);
}

QString displayPath(const QByteArray& nativePath) {
    return QString::fromUtf8(nativePath);
}

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

std::optional<int> readAttributes(const QByteArray& path) {
    const Statx s = statEntry(path);
    if (!s.ok)
        return std::nullopt;
    int attrs = 0;
    const EntryKind kind = kindOf(s.st.stx_mode);
    if (!(s.st.stx_mode & S_IWUSR))
        attrs |= AttrReadOnly;
    if (baseName(path).startsWith('.'))
        attrs |= AttrHidden;
    if (immutableOrAppendOnly(s.st) || (kind != EntryKind::File && kind != EntryKind::Directory))
        attrs |= AttrSystem;
    if (kind == EntryKind::Directory)
        attrs |= AttrDirectory;
    return attrs;
}

bool setAttributesNormal(const QByteArray& path) {
    const Statx s = statEntry(path);
    if (!s.ok)
        return false;
    const EntryKind kind = kindOf(s.st.stx_mode);
    if (kind != EntryKind::File && kind != EntryKind::Directory)
        return true; // links and devices are removed as entries; nothing to change
    bool ok = true;
    if (immutableOrAppendOnly(s.st)) {
        // O_NOFOLLOW: never change the flags of what a link points to.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
            ok = false;
        } else {
            flags &= ~(FS_IMMUTABLE_FL | FS_APPEND_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    if (!(s.st.stx_mode & S_IWUSR)) {
        const mode_t mode = (s.st.stx_mode & 07777) | S_IWUSR;
        ok = ::fchmodat(AT_FDCWD, path.constData(), mode, 0) == 0 && ok;
    }
    return ok;
}

std::optional<EntryInfo> entryInfo(const QByteArray& path) {
    const Statx s = statEntry(path);
    if (!s.ok)
        return std::nullopt;
    EntryInfo info;
    info.kind = kindOf(s.st.stx_mode);
    info.size = static_cast<qint64>(s.st.stx_size);
    info.modified = QDateTime::fromSecsSinceEpoch(s.st.stx_mtime.tv_sec);
    return info;
}

int listDirectory(const QByteArray& folder, ListMode mode, QList<DirEntry>& out) {
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return errno;
    const QByteArray prefix = withSeparator(folder);
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            error = errno;
            break;
        }
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        if (mode == ListMode::Ordinary && name.startsWith('.'))
            continue;
        DirEntry entry;
        entry.name = name;
        switch (e->d_type) {
        case DT_REG:
            entry.kind = EntryKind::File;
            break;
        case DT_DIR:
            entry.kind = EntryKind::Directory;
            break;
        case DT_LNK:
            entry.kind = EntryKind::Symlink;
            break;
        case DT_UNKNOWN: {
            const Statx s = statEntry(prefix + name);
            entry.kind = s.ok ? kindOf(s.st.stx_mode) : EntryKind::Other;
            break;
        }
        default:
            entry.kind = EntryKind::Other;
        }
        if (mode == ListMode::Ordinary) {
            if (entry.kind != EntryKind::File && entry.kind != EntryKind::Directory)
                continue;
            const Statx s = statEntry(prefix + name);
            if (!s.ok || immutableOrAppendOnly(s.st))
                continue;
        }
        out.append(entry);
    }
    ::closedir(dir);
    return error;
}

bool isDirectory(const QByteArray& path) {
    const Statx s = statEntry(path);
    return s.ok && S_ISDIR(s.st.stx_mode);
}

bool exists(const QByteArray& path) {
    return statEntry(path).ok;
}

} // namespace platform

namespace platform {

QByteArray currentDirectory() {
    QByteArray out;
    if (char* cwd = ::getcwd(nullptr, 0)) {
        out = QByteArray(cwd);
        ::free(cwd);
    }
    return out;
}

QByteArray absolutePath(const QByteArray& path) {
    QByteArray full = path;
    if (!full.startsWith('/'))
        full = joinPath(currentDirectory(), path);
    QList<QByteArray> parts;
    for (const QByteArray& part : full.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    QByteArray out;
    for (const QByteArray& part : std::as_const(parts))
        out += '/' + part;
    return out.isEmpty() ? QByteArray("/") : out;
}

} // namespace platform
