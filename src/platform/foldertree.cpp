/*
 * Walks a folder tree one folder at a time without following links or crossing into another file
 * system. The constructor records the device of the top folder, and list compares each opened
 * folder and each subfolder against it, sorting the subfolders into folders and mounts. Each
 * folder is opened without following a link, then checked and examined through that descriptor, so
 * every answer comes from the folder actually opened and not from a second lookup of its path.
 */
#include "platform/foldertree.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Only type and size are asked for; statx fills the device numbers whatever the mask asks for.
constexpr unsigned kStatMask = STATX_TYPE | STATX_SIZE;

bool statAt(int dirFd, const char* name, int flags, struct statx& st) {
    // AT_NO_AUTOMOUNT keeps statx from mounting anything at an automount point, so that point is
    // reported as it stands.
    return ::statx(dirFd, name, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kStatMask, &st) == 0;
}

bool isMountRoot(const struct statx& st) {
#ifdef STATX_ATTR_MOUNT_ROOT
    // Catches a mount of the same device, such as a bind mount, whose device numbers match the
    // tree's; without this attribute, only a change of device marks a mount.
    return (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
           (st.stx_attributes & STATX_ATTR_MOUNT_ROOT);
#else
    (void)st;
    return false;
#endif
}

// A trailing "/" makes the kernel follow a link in the last part of a path, even
// with the no-follow flags; the walk never names a folder that way.
QByteArray bare(const QByteArray& folder) {
    QByteArray p = folder;
    // The root "/" is kept as it is; "a//" becomes "a".
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    return p;
}

} // namespace

FolderTree::FolderTree(const QByteArray& top) : m_top(bare(top)) {
    struct statx st {};
    // The top is examined without following a link, so a link to a folder leaves the tree invalid
    // and every later list fails with ENOENT.
    if (m_top.isEmpty() || !statAt(AT_FDCWD, m_top.constData(), 0, st) || !S_ISDIR(st.stx_mode))
        return;
    m_devMajor = st.stx_dev_major;
    m_devMinor = st.stx_dev_minor;
    m_valid = true;
}

FolderListing FolderTree::list(const QByteArray& folder) const {
    FolderListing out;
    if (!m_valid) {
        out.error = ENOENT;
        return out;
    }
    const QByteArray path = bare(folder);
    const int fd =
        ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // O_NOFOLLOW makes the open fail with ELOOP when the last part is a link, and that case is
        // reported as ENOTDIR.
        out.error = errno == ELOOP ? ENOTDIR : errno;
        return out;
    }
    struct statx self {};
    // The empty path with AT_EMPTY_PATH examines the descriptor itself, so the device check
    // applies to the folder that was opened.
    if (!statAt(fd, "", AT_EMPTY_PATH, self) || self.stx_dev_major != m_devMajor ||
        self.stx_dev_minor != m_devMinor) {
        ::close(fd);
        out.error = EXDEV;
        return out;
    }
    // On success, fdopendir takes over the descriptor and closedir closes it; on failure the
    // descriptor must still be closed here.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        out.error = errno;
        ::close(fd);
        return out;
    }
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            out.error = errno;
            break;
        }
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        TreeEntry entry;
        entry.name = name;
        entry.path = joinPath(path, name);
        struct statx st {};
        // Each entry is examined relative to the opened folder, not by its joined path.
        if (!statAt(::dirfd(dir), e->d_name, 0, st)) {
            // Gone or unreadable: listed with the files, whose checks will fail
            // on it, rather than passed over unseen.
            out.files.append(entry);
            continue;
        }
        entry.kind = entryKindOfMode(st.stx_mode);
        if (entry.kind == EntryKind::Directory) {
            // A subfolder on another device, or the root of any mount, goes to mounts and is never
            // returned for recursion.
            if (st.stx_dev_major != m_devMajor || st.stx_dev_minor != m_devMinor || isMountRoot(st))
                out.mounts.append(entry);
            else
                out.folders.append(entry);
            continue;
        }
        if (entry.kind == EntryKind::File)
            entry.size = static_cast<qint64>(st.stx_size);
        out.files.append(entry);
    }
    ::closedir(dir);
    // A read error keeps the entries already gathered, with the errno in error.
    return out;
}

} // namespace platform
