#pragma once

#include "deletion/deletionrun.h"
#include "deletion/progresssink.h"
#include "deletion/randomsource.h"
#include "platform/filelayer.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The overwrite runs in passes of this many bytes, with an event-loop turn before each.
constexpr qint64 kPassLength = 204800;
constexpr char kOverwriteByte = ' ';
// How the overwrite reaches the device without long waits: every
// kFlushChunk bytes written are sent to the device at once; the writing waits
// while more than kInFlight bytes are on their way, which keeps it at the
// device's pace; and every kSyncStep bytes the file is flushed, so that the
// device's own write cache never holds much either. The flush before the
// rename then has little left to do, and no single call waits long.
constexpr qint64 kFlushChunk = qint64(1) << 20;
constexpr qint64 kInFlight = qint64(8) << 20;
constexpr qint64 kSyncStep = qint64(64) << 20;
// A file longer than this gives its blocks back in steps of this size, with an
// event-loop turn before each, once it is on the device: freeing the blocks of
// a large file at once, in the delete, holds the caller for a long time.
constexpr qint64 kReleaseStep = qint64(64) << 20;

// What erasing works with: the file operations, the random source, the run's
// counters, what the progress display remembers between runs, and where
// progress goes. The caller owns all of them.
struct Eraser {
    platform::FileLayer& files;
    RandomSource& random;
    DeletionRun& run;
    ProgressMemory& memory;
    ProgressSink& progress;
    // The second of the minute now (0 to 59); the animation changes when it does.
    std::function<int()> secondOfMinute = currentSecondOfMinute;

    static int currentSecondOfMinute();
};

enum class WipeResult {
    Erased,    // overwritten, flushed, renamed and gone under both names
    Kept,      // not erased; the user answered No in the retry prompt
    Cancelled, // not erased; the user answered Cancel (CancelRequested is set)
    Missing,   // there was nothing at the path to erase; not counted
};

// Erases the file at path, which is its real name, byte for byte: the file
// is overwritten with spaces in passes, padded with a filler of random length,
// flushed to the device, renamed to a random number in its folder (never
// replacing an entry) and removed; then neither name may be found.
//
// A link, FIFO, socket or device is never opened: the entry itself is renamed
// and removed, and what a link points to stays as it was. A folder is never
// touched.
//
// When the overwrite is incomplete (the open, a write or the flush fails) the
// file keeps its name and stays; when a name is still found at the end, the
// user is asked whether to try again. BytesErased grows by the bytes of each
// pass and gives them back for a file that stays; FilesErased grows by one for
// a file erased. The routine never reads CancelRequested: the caller does.
WipeResult WipeFile(Eraser& eraser, const QByteArray& path);

// The progress step after every pass: the byte count, the percentage (1 to
// 97, redrawn only when it changes) and, once a second, the animation.
void ProgressStep(Eraser& eraser);

// The retry prompt for a file that is still there.
QString RetryPromptText(const QString& path);
QString RetryPromptTitle();

// The random parts, from a uniform value r in [0, 1).
int FillerLength(double r);        // 101 to 1099
qint64 RandomNameNumber(double r); // 1 to 99999999
