#pragma once

#include "platform/filesystem.h"

#include <QByteArray>
#include <QList>

namespace platform {

struct TreeEntry {
    QByteArray name; // the real name
    QByteArray path; // the folder's path, "/", the name
    EntryKind kind = EntryKind::Other;
    qint64 size = 0; // bytes of a regular file; 0 for any other entry
};

// The entries of one folder, in the order the file system gives them.
struct FolderListing {
    int error = 0;            // 0, or the errno that stopped the listing
    QList<TreeEntry> folders; // subfolders on the tree's file system
    QList<TreeEntry> files;   // every other entry: files, links, devices, FIFOs, sockets
    QList<TreeEntry> mounts;  // subfolders where another file system is mounted
};

// A folder tree walked the way erasing needs it: every entry is seen, whatever
// its name or attributes; links are never followed (a link to a folder is an
// entry of its own, listed with the files); and the walk never leaves the file
// system of the top folder (a mount point below it is listed apart and not
// entered). The tree lists one folder at a time and the caller recurses, so no
// list of the whole tree is ever held.
class FolderTree {
public:
    // The top must be a real folder, not a link to one.
    explicit FolderTree(const QByteArray& top);
    bool isValid() const { return m_valid; }
    const QByteArray& top() const { return m_top; }

    // Lists a folder of the tree. A folder that has been swapped for a link, or
    // that lies on another file system, is not listed (error ENOTDIR or EXDEV).
    FolderListing list(const QByteArray& folder) const;

private:
    QByteArray m_top;
    unsigned m_devMajor = 0;
    unsigned m_devMinor = 0;
    bool m_valid = false;
};

} // namespace platform
