#pragma once

#include <QByteArray>

namespace platform {

// Whether overwriting a file in place reaches the blocks that held its old
// contents. Copy-on-write and log-structured file systems write changed blocks
// to new places, so the old data stays on the device; network and FUSE file
// systems give no way to tell.
enum class OverwriteReach { Yes, No, Unknown };

struct FileSystemKind {
    QByteArray name; // as the mount table calls it, e.g. "ext4", "btrfs", "fuse.sshfs"
    OverwriteReach reach = OverwriteReach::Unknown;
};

// The table: the file-system magic number, its name and whether an overwrite
// reaches the old data there.
FileSystemKind fileSystemKindOfMagic(unsigned long magic);

class FileSystemTypes {
public:
    virtual ~FileSystemTypes() = default;
    // The file system that holds the folder.
    virtual FileSystemKind kindOf(const QByteArray& folder) = 0;
};

class SystemFileSystemTypes : public FileSystemTypes {
public:
    FileSystemKind kindOf(const QByteArray& folder) override;
};

class FakeFileSystemTypes : public FileSystemTypes {
public:
    FileSystemKind answer{"ext4", OverwriteReach::Yes};
    int asked = 0;
    FileSystemKind kindOf(const QByteArray&) override {
        ++asked;
        return answer;
    }
};

} // namespace platform
