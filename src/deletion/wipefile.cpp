#include "deletion/wipefile.h"

#include "deletion/countformat.h"

#include <QTime>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace {

// A name collision is drawn again; this many in a row means the folder does not
// behave as a folder should, and the rename is given up.
constexpr int kMaxNameDraws = 10000;

const QByteArray& spaces() {
    static const QByteArray buffer(kPassLength, kOverwriteByte);
    return buffer;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray() : path.left(slash + 1);
}

bool isGone(platform::FileLayer& files, const QByteArray& path) {
    platform::EntryStatus st;
    const int error = files.status(path, st);
    return error == ENOENT || error == ENOTDIR;
}

// Sends an overwrite to the device as it is written, at the device's pace.
class FlushPacer {
public:
    FlushPacer(platform::FileLayer& files, int handle) : m_files(files), m_handle(handle) {}

    // The file has been written up to end. False when a flush fails.
    bool written(qint64 end) {
        using platform::FlushMode;
        if (end - m_started >= kFlushChunk) {
            if (m_files.flushRange(m_handle, m_started, end - m_started, FlushMode::Start) != 0)
                return false;
            m_started = end;
        }
        while (m_started - m_arrived > kInFlight) {
            const qint64 n = std::min(kFlushChunk, m_started - m_arrived);
            if (m_files.flushRange(m_handle, m_arrived, n, FlushMode::Wait) != 0)
                return false;
            m_arrived += n;
        }
        if (end - m_synced >= kSyncStep) {
            if (m_files.flush(m_handle) != 0)
                return false;
            m_synced = end;
        }
        return true;
    }

private:
    platform::FileLayer& m_files;
    int m_handle;
    qint64 m_started = 0; // sent to the device
    qint64 m_arrived = 0; // known to be on the device
    qint64 m_synced = 0;  // flushed past the device's cache
};

// Overwrites every byte of an open regular file, then the filler, then flushes.
// Returns false as soon as something fails; addedBytes tells what was counted.
bool overwrite(Eraser& e, int handle, qint64 length, qint64& addedBytes) {
    FlushPacer pacer(e.files, handle);
    qint64 offset = 0;
    // An empty file still takes one pass, which writes nothing.
    do {
        e.progress.processEvents();
        const qint64 run = std::min(kPassLength, length - offset);
        if (run > 0 && e.files.writeAt(handle, spaces().constData(), run, offset) != 0)
            return false;
        if (addToCounter(e.run.BytesErased, run))
            addedBytes += run;
        ProgressStep(e);
        offset += run;
        if (!pacer.written(offset))
            return false;
    } while (offset < length);

    // The filler starts over the last byte; an empty file gets none.
    const int filler = FillerLength(e.random.uniform());
    if (length > 0 && e.files.writeAt(handle, spaces().constData(), filler, length - 1) != 0)
        return false;
    // On the device before the name goes: a removed file's unwritten pages are
    // dropped, and the old contents would stay on the disk.
    if (e.files.flush(handle) != 0)
        return false;

    // Only spaces are left on the device; a large file's blocks go back in
    // steps, so that the delete has little left to free.
    const qint64 written = length > 0 ? length - 1 + filler : 0;
    if (written > kReleaseStep) {
        for (qint64 keep = (written - 1) / kReleaseStep * kReleaseStep; keep >= 0;
             keep -= kReleaseStep) {
            e.progress.processEvents();
            e.files.truncate(handle, keep);
        }
    }
    return true;
}

// Gives the entry a random numeric name in its folder. Returns the name taken,
// or an empty name when the rename failed.
QByteArray renameToRandom(Eraser& e, const QByteArray& current, const QByteArray& folder) {
    for (int draw = 0; draw < kMaxNameDraws; ++draw) {
        const QByteArray candidate =
            folder + QByteArray::number(RandomNameNumber(e.random.uniform()));
        const int error = e.files.renameNoReplace(current, candidate);
        if (error == 0)
            return candidate;
        if (error != EEXIST)
            break;
    }
    return QByteArray();
}

} // namespace

int Eraser::currentSecondOfMinute() {
    return QTime::currentTime().second();
}

int FillerLength(double r) {
    return 100 + static_cast<int>(std::floor(r * 999 + 1));
}

qint64 RandomNameNumber(double r) {
    return static_cast<qint64>(std::floor(r * 99999999 + 1));
}

QString RetryPromptText(const QString& path) {
    return QStringLiteral("Unable to delete ") + path + QStringLiteral(".  It may be in use ") +
           QStringLiteral("by another program.  You may need to ") + QStringLiteral("\"release\"") +
           QStringLiteral(" it from ") +
           QStringLiteral("the other program before continuing.  Try again?");
}

QString RetryPromptTitle() {
    return QStringLiteral("Unable to Delete File");
}

void ProgressStep(Eraser& e) {
    e.progress.setLineText(ProgressLine::BytesProcessed,
                           QStringLiteral("Bytes Erased: ") + CountFormat(e.run.BytesErased));
    if (e.run.TotalBytes != 0) {
        const double p = std::floor(static_cast<double>(e.run.BytesErased) /
                                    static_cast<double>(e.run.TotalBytes) * 100.0);
        if (p != e.memory.LastPercent) {
            // The last percents belong to the completion step.
            e.memory.LastPercent = static_cast<int>(std::clamp(p, 1.0, 97.0));
            e.progress.setCompletion(QString::number(e.memory.LastPercent) +
                                         QStringLiteral("% Complete "),
                                     e.memory.LastPercent / 100.0);
        }
    }
    const int second = e.secondOfMinute();
    if (second != e.memory.LastBlinkSecond) {
        e.memory.LastBlinkSecond = second;
        e.progress.toggleBlink();
    }
}

WipeResult WipeFile(Eraser& e, const QByteArray& path) {
    const QByteArray folder = folderOf(path);
    const QString shownPath = platform::displayPath(path);
    // Where the file is now: its own name, or its random name when it was
    // renamed but could not be removed.
    QByteArray current = path;

    for (;;) {
        e.progress.setLineText(ProgressLine::ErasingData,
                               QStringLiteral("Erasing Data in: ") + shownPath);
        platform::EntryStatus st;
        const int statusError = e.files.status(current, st);
        if (statusError == ENOENT || statusError == ENOTDIR)
            return WipeResult::Missing;

        qint64 added = 0;
        bool complete = false;
        if (statusError != 0 || st.kind == platform::EntryKind::Directory) {
            complete = false; // never a folder, never what cannot be looked at
        } else if (st.kind == platform::EntryKind::File) {
            e.files.setAttributesNormal(current);
            int handle = -1;
            qint64 length = 0;
            if (e.files.openForOverwrite(current, handle, length) == 0) {
                complete = overwrite(e, handle, length, added);
                complete = e.files.close(handle) == 0 && complete;
            }
        } else {
            // A link, FIFO, socket or device: nothing to overwrite, the entry
            // itself goes. The turn and the step keep the display alive.
            e.progress.processEvents();
            ProgressStep(e);
            complete = true;
        }

        QByteArray randomName;
        if (complete) {
            randomName = renameToRandom(e, current, folder);
            if (!randomName.isEmpty()) {
                current = randomName;
                e.files.remove(current);
            }
        }

        const bool gone = complete && isGone(e.files, path) &&
                          (randomName.isEmpty() || isGone(e.files, randomName));
        if (gone) {
            addToCounter(e.run.FilesErased, 1);
            e.progress.setLineText(ProgressLine::FilesErased, QStringLiteral("Files Erased: ") +
                                                                  CountFormat(e.run.FilesErased));
            return WipeResult::Erased;
        }

        addToCounter(e.run.BytesErased, -added);
        ProgressStep(e);
        switch (e.progress.askRetry(RetryPromptText(shownPath), RetryPromptTitle())) {
        case RetryAnswer::Yes:
            // Try again where the file is now: under its random name if it is
            // still there, otherwise under the name the prompt showed.
            if (!randomName.isEmpty() && isGone(e.files, randomName))
                current = path;
            break;
        case RetryAnswer::No:
            return WipeResult::Kept;
        case RetryAnswer::Cancel:
            CancelRequested = true;
            e.progress.withdrawCancel();
            return WipeResult::Cancelled;
        }
    }
}
