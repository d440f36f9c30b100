/*
 * Wraps another FileLayer for tests. Each call is recorded in the public lists and counters, then
 * either returns the errno injected through a public field or is passed to the wrapped layer.
 * Write faults are counted in bytes, so a test can make a write fail partway, and flushes can be
 * skipped so that written data stays unflushed.
 */
#include "platform/faultyfilelayer.h"

#include <algorithm>

namespace platform {

// Status and attribute calls are neither recorded nor faultable; they pass straight through.
int FaultyFileLayer::status(const QByteArray& path, EntryStatus& out) {
    return m_real.status(path, out);
}

int FaultyFileLayer::setAttributesNormal(const QByteArray& path) {
    return m_real.setAttributesNormal(path);
}

// The path is recorded before any fault is checked, so a failed open still appears in opened.
int FaultyFileLayer::openForOverwrite(const QByteArray& path, int& handle, qint64& size) {
    opened.append(path);
    if (openError != 0) {
        handle = -1;
        return openError;
    }
    return m_real.openForOverwrite(path, handle, size);
}

int FaultyFileLayer::writeAt(int handle, const char* data, qint64 length, qint64 offset) {
    writes.append({offset, length});
    // With a limit of 100 bytes, 60 already written and a 50-byte write, 40 bytes go to the file,
    // bytesWritten becomes 100 and writeError is returned; each later write then writes nothing
    // and fails.
    if (failWritesAfterBytes >= 0 && bytesWritten + length > failWritesAfterBytes) {
        // A short write: what still fits goes to the file, then the error.
        const qint64 fits = std::max<qint64>(0, failWritesAfterBytes - bytesWritten);
        if (fits > 0 && m_real.writeAt(handle, data, fits, offset) == 0)
            bytesWritten += fits;
        return writeError;
    }
    const int error = m_real.writeAt(handle, data, length, offset);
    if (error == 0)
        bytesWritten += length;
    return error;
}

int FaultyFileLayer::flushRange(int handle, qint64 offset, qint64 length, FlushMode mode) {
    ++rangeFlushes;
    // The call is counted first, and an injected error takes precedence over skipFlushes.
    if (flushRangeError != 0)
        return flushRangeError;
    if (skipFlushes)
        return 0;
    return m_real.flushRange(handle, offset, length, mode);
}

int FaultyFileLayer::flush(int handle) {
    ++flushes;
    if (flushError != 0)
        return flushError;
    if (skipFlushes)
        return 0;
    return m_real.flush(handle);
}

int FaultyFileLayer::truncate(int handle, qint64 length) {
    truncatedTo.append(length);
    return m_real.truncate(handle, length);
}

int FaultyFileLayer::close(int handle) {
    // The real handle is closed even when an error is injected, so the test keeps no descriptor
    // open.
    const int error = m_real.close(handle);
    return closeError != 0 ? closeError : error;
}

int FaultyFileLayer::renameNoReplace(const QByteArray& from, const QByteArray& to) {
    renamedTo.append(to);
    if (renameError != 0)
        return renameError;
    const int error = m_real.renameNoReplace(from, to);
    // Unlike renamedTo, renamedFrom lists only the names that were actually moved.
    if (error == 0)
        renamedFrom.append(from);
    return error;
}

int FaultyFileLayer::remove(const QByteArray& path) {
    if (removeError != 0)
        return removeError;
    const int error = m_real.remove(path);
    // A name is listed only after it really was removed; an injected error skips the real call and
    // leaves the file in place.
    if (error == 0)
        removed.append(path);
    return error;
}

} // namespace platform
