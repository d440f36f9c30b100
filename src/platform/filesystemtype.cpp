#include "platform/filesystemtype.h"

#include <QFile>
#include <QStorageInfo>

#include <sys/vfs.h>

namespace platform {
namespace {

struct Row {
    unsigned long magic;
    const char* name;
    OverwriteReach reach;
};

// Kept in one place: extend it here when a file system is added.
constexpr Row kTable[] = {
    // In place: the overwrite lands on the old blocks.
    {0xEF53, "ext4", OverwriteReach::Yes}, // ext2, ext3 and ext4 share the magic
    {0x58465342, "xfs", OverwriteReach::Yes},
    {0x4d44, "vfat", OverwriteReach::Yes},
    {0x2011BAB0, "exfat", OverwriteReach::Yes},
    {0x7366746e, "ntfs3", OverwriteReach::Yes},
    {0x5346544e, "ntfs", OverwriteReach::Yes},
    {0x01021994, "tmpfs", OverwriteReach::Yes},
    // Copy-on-write and log-structured: changed blocks go elsewhere.
    {0x9123683E, "btrfs", OverwriteReach::No},
    {0x2fc12fc1, "zfs", OverwriteReach::No},
    {0xca451a4e, "bcachefs", OverwriteReach::No},
    {0x3434, "nilfs2", OverwriteReach::No},
    {0xF2F52010, "f2fs", OverwriteReach::No},
    {0x794c7630, "overlay", OverwriteReach::No},
    // Network and FUSE: the server or the user-space driver decides.
    {0x6969, "nfs", OverwriteReach::Unknown},
    {0xFF534D42, "cifs", OverwriteReach::Unknown},
    {0xFE534D42, "smb3", OverwriteReach::Unknown},
    {0x517B, "smbfs", OverwriteReach::Unknown},
    {0x65735546, "fuse", OverwriteReach::Unknown},
    {0x01021997, "9p", OverwriteReach::Unknown},
};

constexpr unsigned long kFuseMagic = 0x65735546;

} // namespace

FileSystemKind fileSystemKindOfMagic(unsigned long magic) {
    for (const Row& row : kTable) {
        if (row.magic == magic)
            return {row.name, row.reach};
    }
    return {QByteArray("unknown (0x") + QByteArray::number(static_cast<qulonglong>(magic), 16) +
                ')',
            OverwriteReach::Unknown};
}

FileSystemKind SystemFileSystemTypes::kindOf(const QByteArray& folder) {
    struct statfs st {};
    if (::statfs(folder.constData(), &st) != 0)
        return {"unknown", OverwriteReach::Unknown};
    const auto magic = static_cast<unsigned long>(st.f_type);
    FileSystemKind kind = fileSystemKindOfMagic(magic);
    // The mount table names the file system more precisely (ext2 rather than the
    // shared magic, or the FUSE driver such as fuse.sshfs).
    const QByteArray mounted = QStorageInfo(QFile::decodeName(folder)).fileSystemType();
    if (!mounted.isEmpty() && (magic == 0xEF53 || magic == kFuseMagic))
        kind.name = mounted;
    return kind;
}

} // namespace platform
