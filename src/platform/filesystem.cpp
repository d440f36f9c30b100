/*
 * Provides the platform file-system services on raw byte paths, using Linux statx, open, ioctl,
 * readdir and getcwd. The statx lookups here all pass AT_SYMLINK_NOFOLLOW, so an answer describes
 * the entry itself and a link is reported as a link. attributesOf turns one statx result into
 * Attribute bits, and readAttributes and OpenFolder::details both use it, so a lookup by path and
 * a lookup by bare name agree. displayName escapes a name character by character, with
 * utf8Sequence deciding where each valid character ends. absolutePath works on the text alone and
 * touches the file system only through getcwd.
 */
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

struct Statx {
    struct statx st {};
    bool ok = false;
};

Statx statAt(int dirFd, const char* path) {
    Statx r;
    // The immutable and append-only bits come through stx_attributes, which the kernel fills
    // whatever the mask asks for.
    const unsigned mask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME;
    r.ok = ::statx(dirFd, path, AT_SYMLINK_NOFOLLOW, mask, &r.st) == 0;
    return r;
}

Statx statEntry(const QByteArray& path) {
    return statAt(AT_FDCWD, path.constData());
}

bool immutableOrAppendOnly(const struct statx& st) {
    // Only bits that the file system reports in stx_attributes_mask are counted; where it reports
    // neither, the entry is never taken as immutable or append-only.
    const auto known = st.stx_attributes_mask & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND);
    return (st.stx_attributes & known) != 0;
}

int attributesOf(const struct statx& st, const QByteArray& name) {
    int attrs = 0;
    const EntryKind kind = entryKindOfMode(st.stx_mode);
    if (!(st.stx_mode & S_IWUSR))
        attrs |= AttrReadOnly;
    if (name.startsWith('.'))
        attrs |= AttrHidden;
    // A link, device, FIFO or socket is marked system whatever its flags; for example, a link
    // named ".cfg" with mode 0777 gives Hidden|System, which is 6.
    if (immutableOrAppendOnly(st) || (kind != EntryKind::File && kind != EntryKind::Directory))
        attrs |= AttrSystem;
    if (kind == EntryKind::Directory)
        attrs |= AttrDirectory;
    return attrs;
}

void appendByteEscape(QString& out, uchar byte) {
    // Writes "\x" and two upper-case hex digits, so byte 0xE9 becomes "\xE9".
    static const char hex[] = "0123456789ABCDEF";
    out += QLatin1String("\\x");
    out += QLatin1Char(hex[byte >> 4]);
    out += QLatin1Char(hex[byte & 0xF]);
}

// Length of the valid UTF-8 sequence at p (at most n bytes), and its code point;
// 0 when the bytes there are not valid UTF-8 (overlong, surrogate, out of range).
int utf8Sequence(const uchar* p, qsizetype n, char32_t& cp) {
    // The lead byte gives the sequence length and its payload bits, and min is the smallest code
    // point that length may carry, which rejects overlong forms. For example, C0 80 decodes to 0,
    // below min 0x80, so it is refused; ED A0 80 decodes to 0xD800, a surrogate, and is refused
    // too.
    const uchar b = p[0];
    int len = 0;
    char32_t min = 0;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2;
        cp = b & 0x1F;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        cp = b & 0x0F;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        cp = b & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the name is invalid, so only its lead byte is escaped and
    // the bytes after it are examined on their own.
    if (n < len)
        return 0;
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

EntryKind entryKindOfMode(unsigned mode) {
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Directory;
    if (S_ISLNK(mode))
        return EntryKind::Symlink;
    return EntryKind::Other;
}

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

QString displayName(const QByteArray& name) {
    const auto* p = reinterpret_cast<const uchar*>(name.constData());
    const qsizetype n = name.size();
    bool plain = true;
    // A name of printable ASCII alone reads the same as Latin-1 text, so it needs no decoding or
    // escapes.
    for (qsizetype i = 0; i < n && plain; ++i)
        plain = p[i] >= 0x20 && p[i] < 0x7F;
    if (plain)
        return QString::fromLatin1(name);

    QString out;
    out.reserve(n + 8);
    for (qsizetype i = 0; i < n;) {
        char32_t cp = 0;
        const int len = utf8Sequence(p + i, n - i, cp);
        // Only the one offending byte is escaped, and the scan resumes at the next byte; "a", FF,
        // "b" shows as "a\xFFb".
        if (len == 0) {
            appendByteEscape(out, p[i]);
            ++i;
            continue;
        }
        if (cp == '\t') {
            out += QLatin1String("\\t");
        } else if (cp == '\n') {
            out += QLatin1String("\\n");
        } else if (cp == '\r') {
            out += QLatin1String("\\r");
        } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            for (int k = 0; k < len; ++k)
                appendByteEscape(out, p[i + k]);
        } else {
            out += QString::fromUcs4(&cp, 1);
        }
        i += len;
    }
    return out;
}

std::optional<int> readAttributes(const QByteArray& path) {
    const Statx s = statEntry(path);
    if (!s.ok)
        return std::nullopt;
    return attributesOf(s.st, baseName(path));
}

OpenFolder::OpenFolder(const QByteArray& folder) {
    // The O_PATH descriptor only anchors the statx lookups in details; an empty folder means the
    // working directory. When the open fails, m_fd stays -1 and details answers nothing.
    m_fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

OpenFolder::~OpenFolder() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<EntryDetails> OpenFolder::details(const QByteArray& name) const {
    // A name with "/" is refused, so a lookup never leaves this folder.
    if (m_fd < 0 || name.isEmpty() || name.contains('/'))
        return std::nullopt;
    const Statx s = statAt(m_fd, name.constData());
    if (!s.ok)
        return std::nullopt;
    EntryDetails d;
    d.kind = entryKindOfMode(s.st.stx_mode);
    d.size = static_cast<qint64>(s.st.stx_size);
    d.modifiedSecs = static_cast<qint64>(s.st.stx_mtime.tv_sec);
    d.attributes = attributesOf(s.st, name);
    return d;
}

bool setAttributesNormal(const QByteArray& path) {
    const Statx s = statEntry(path);
    if (!s.ok)
        return false;
    const EntryKind kind = entryKindOfMode(s.st.stx_mode);
    // Only regular files and folders are changed; any other entry counts as done.
    if (kind != EntryKind::File && kind != EntryKind::Directory)
        return true; // links and devices are removed as entries; nothing to change
    bool ok = true;
    if (immutableOrAppendOnly(s.st)) {
        // O_NOFOLLOW: never change the flags of what a link points to.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        // The flags are read first so that only the immutable and append-only bits are cleared and
        // every other flag is written back as it was.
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
        // Keeps the permission, set-id and sticky bits and adds owner write: 0444 becomes 0644.
        const mode_t mode = (s.st.stx_mode & 07777) | S_IWUSR;
        // The mode is changed even when the flags could not be, and the "&& ok" keeps an earlier
        // failure in the result.
        ok = ::fchmodat(AT_FDCWD, path.constData(), mode, 0) == 0 && ok;
    }
    return ok;
}

std::optional<EntryInfo> entryInfo(const QByteArray& path) {
    const Statx s = statEntry(path);
    if (!s.ok)
        return std::nullopt;
    EntryInfo info;
    info.kind = entryKindOfMode(s.st.stx_mode);
    info.size = static_cast<qint64>(s.st.stx_size);
    // Sub-second parts of the time are dropped.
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
        // errno is cleared before each readdir because a null result means either the end, with
        // errno still 0, or a read error.
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            error = errno;
            break;
        }
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        // In Ordinary mode, dot names are skipped before any statx is made.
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
        // Some file systems give no type in the listing, so the entry is examined by path instead.
        case DT_UNKNOWN: {
            const Statx s = statEntry(prefix + name);
            entry.kind = s.ok ? entryKindOfMode(s.st.stx_mode) : EntryKind::Other;
            break;
        }
        default:
            entry.kind = EntryKind::Other;
        }
        if (mode == ListMode::Ordinary) {
            // Ordinary mode keeps only files and folders; a link to a folder is dropped. A second
            // statx drops the immutable and append-only ones, and also any entry that vanished
            // meanwhile.
            if (entry.kind != EntryKind::File && entry.kind != EntryKind::Directory)
                continue;
            const Statx s = statEntry(prefix + name);
            if (!s.ok || immutableOrAppendOnly(s.st))
                continue;
        }
        out.append(entry);
    }
    ::closedir(dir);
    // Entries read before an error stay appended to out, so a caller can get a partial list
    // together with the errno.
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
    // getcwd with a null buffer allocates the text, which is freed here; on failure the result is
    // empty.
    if (char* cwd = ::getcwd(nullptr, 0)) {
        out = QByteArray(cwd);
        ::free(cwd);
    }
    return out;
}

QByteArray absolutePath(const QByteArray& path) {
    QByteArray full = path;
    // When the working directory is unknown, the join yields "/" plus the path, so a relative path
    // is taken from the root.
    if (!full.startsWith('/'))
        full = joinPath(currentDirectory(), path);
    QList<QByteArray> parts;
    for (const QByteArray& part : full.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // A ".." above the root is dropped: "/../x" gives "/x". With the working directory
        // "/home/u", "a/./b/../c" gives "/home/u/c".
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
