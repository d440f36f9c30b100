/*
 * Walks a folder tree depth first, adding one to TotalFolders for each subfolder, and one to
 * TotalFiles plus the file's size to TotalBytes for each file. After each folder it writes both
 * totals on the progress display, so the figures grow from the deepest folders upward. The top
 * folder itself is never added; the totals text counts it instead.
 */
#include "deletion/countfoldertree.h"

#include "deletion/countformat.h"
#include "deletion/deletionrun.h"
#include "deletion/progresssink.h"
#include "platform/foldertree.h"

namespace {

void countFolder(const platform::FolderTree& tree, const QByteArray& folder, DeletionRun& run,
                 ProgressSink& progress) {
    const platform::FolderListing listing = tree.list(folder);
    // Only a failed listing that returned nothing is skipped; an error that still produced entries
    // counts what was found.
    if (listing.error != 0 && listing.folders.isEmpty() && listing.files.isEmpty())
        return;
    for (const platform::TreeEntry& sub : listing.folders) {
        addToCounter(run.TotalFolders, 1);
        // Subfolders are counted before this folder's files, so this folder's totals are written
        // after all folders beneath it.
        countFolder(tree, sub.path, run, progress);
    }
    for (const platform::TreeEntry& file : listing.files) {
        addToCounter(run.TotalFiles, 1);
        addToCounter(run.TotalBytes, file.size);
    }
    progress.setLineText(ProgressLine::TotalEntries,
                         FolderTotalsText(run.TotalFiles, run.TotalFolders));
    progress.setLineText(ProgressLine::TotalBytes, TotalBytesText(run.TotalBytes));
}

} // namespace

QString FolderTotalsText(qint64 files, qint64 folders) {
    return QStringLiteral("Total Files to Erase: ") + QString::number(files) +
           QStringLiteral(" in ") + QString::number(folders + 1) +
           (folders == 0 ? QStringLiteral(" folder") : QStringLiteral(" folders"));
}

QString TotalBytesText(qint64 bytes) {
    return QStringLiteral("Total Bytes to Erase: ") + CountFormat(bytes);
}

void CountFolderTree(const QByteArray& folder, DeletionRun& run, ProgressSink& progress) {
    const platform::FolderTree tree(folder);
    // A tree that cannot be opened leaves the totals and the display unchanged.
    if (!tree.isValid())
        return;
    countFolder(tree, tree.top(), run, progress);
}
