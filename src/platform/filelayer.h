#pragma once

#include "platform/filesystem.h"

#include <QByteArray>

// The file operations that erasing a file needs, behind one interface so that
// tests can make any of them fail and see what was done. Every operation
// returns 0 or the errno that stopped it.
namespace platform {

struct EntryStatus {
    EntryKind kind = EntryKind::Other;
    qint64 size = 0; // bytes of a regular file; 0 for anything else
};

enum class FlushMode {
    Start, // starts writing the range to the device and returns
    Wait,  // returns when the range is on the device (its pages may then leave memory)
};

class FileLayer {
public:
    virtual ~FileLayer() = default;

    // The entry itself: a link is described, not followed.
    virtual int status(const QByteArray& path, EntryStatus& out) = 0;
    // Owner write on, immutable and append-only off, where permitted.
    virtual int setAttributesNormal(const QByteArray& path) = 0;
    // Opens an existing regular file for writing. Never creates a file, never
    // follows a link, never waits for a FIFO or a device: anything but a regular
    // file is refused. Gives the handle and the file's length.
    virtual int openForOverwrite(const QByteArray& path, int& handle, qint64& size) = 0;
    // Writes all the bytes at the offset, or fails.
    virtual int writeAt(int handle, const char* data, qint64 length, qint64 offset) = 0;
    virtual int flushRange(int handle, qint64 offset, qint64 length, FlushMode mode) = 0;
    // The file's data on the device (fdatasync), past any write cache of the
    // device itself.
    virtual int flush(int handle) = 0;
    // Cuts the file to the length, giving its blocks back to the file system.
    virtual int truncate(int handle, qint64 length) = 0;
    virtual int close(int handle) = 0;
    // Renames an entry; fails with EEXIST rather than replace an existing one.
    virtual int renameNoReplace(const QByteArray& from, const QByteArray& to) = 0;
    // Removes the entry itself (a link, not its target).
    virtual int remove(const QByteArray& path) = 0;
};

class PosixFileLayer : public FileLayer {
public:
    int status(const QByteArray& path, EntryStatus& out) override;
    int setAttributesNormal(const QByteArray& path) override;
    int openForOverwrite(const QByteArray& path, int& handle, qint64& size) override;
    int writeAt(int handle, const char* data, qint64 length, qint64 offset) override;
    int flushRange(int handle, qint64 offset, qint64 length, FlushMode mode) override;
    int flush(int handle) override;
    int truncate(int handle, qint64 length) override;
    int close(int handle) override;
    int renameNoReplace(const QByteArray& from, const QByteArray& to) override;
    int remove(const QByteArray& path) override;
};

} // namespace platform
