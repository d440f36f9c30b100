#pragma once

#include "platform/filelayer.h"

#include <QList>
#include <cerrno>

namespace platform {

// For tests: passes every operation to another layer, records what was done, and
// fails the operations a test asks to fail.
class FaultyFileLayer : public FileLayer {
public:
    explicit FaultyFileLayer(FileLayer& real) : m_real(real) {}

    struct Write {
        qint64 offset = 0;
        qint64 length = 0;
        bool operator==(const Write&) const = default;
    };

    // Faults, as errno values (0: none).
    int openError = 0;
    int writeError = ENOSPC;
    qint64 failWritesAfterBytes = -1; // bytes written before writes fail; -1: never
    int flushRangeError = 0;
    int flushError = 0;
    int closeError = 0;
    int renameError = 0;
    int removeError = 0;
    // Flushes succeed without doing anything: the overwrite stays in the page cache.
    bool skipFlushes = false;

    // What happened.
    QList<Write> writes;
    QList<QByteArray> opened;
    QList<QByteArray> renamedFrom;
    QList<QByteArray> renamedTo; // every name tried, taken or not
    QList<QByteArray> removed;
    QList<qint64> truncatedTo;
    int rangeFlushes = 0;
    int flushes = 0;
    qint64 bytesWritten = 0;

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

private:
    FileLayer& m_real;
};

} // namespace platform
