#pragma once

#include <QtGlobal>

// The totals and counters of one deletion run, from the start of a delete
// command to its end. The delete command resets them; nothing clears them at
// the end, so they keep the last run's values until the next command.
struct DeletionRun {
    qint64 TotalBytes = 0;   // bytes to erase: the marked files, or the whole tree
    qint64 TotalFiles = 0;   // files to erase
    qint64 TotalFolders = 0; // subfolders below the folder being erased, at all depths
    qint64 BytesErased = 0;  // bytes overwritten so far
    qint64 FilesErased = 0;  // files erased so far

    void reset() { *this = DeletionRun(); }
};

// Adds to a counter; an addition that would leave the counter's range is
// skipped and the counter keeps its value. Returns whether it was added.
inline bool addToCounter(qint64& counter, qint64 amount) {
    qint64 sum = 0;
    if (__builtin_add_overflow(counter, amount, &sum))
        return false;
    counter = sum;
    return true;
}

// What the progress display remembers between runs, for the life of the main
// window: a new run compares its first percentage with the last of the run
// before.
struct ProgressMemory {
    int LastPercent = 0;     // starts "empty", which compares equal to 0
    int LastBlinkSecond = 0; // the second of the minute of the last picture change
};

// Set to stop a run: by the progress window's Cancel button, by Cancel in the
// retry prompt, by No to the special-file warning. Polled, never waited on.
inline bool CancelRequested = false;

// The answer to the confirmation dialog shown last: true only for Yes.
inline bool ConfirmResult = false;
