#pragma once

#include <QByteArray>
#include <QString>

struct DeletionRun;
class ProgressSink;

// Counts the files, subfolders and bytes of a folder tree into the run's totals
// and writes the running totals on the progress display at the end of every
// folder, the deepest first. Links, FIFOs, sockets and devices count as files
// of no bytes; a folder where another file system is mounted is not counted.
void CountFolderTree(const QByteArray& folder, DeletionRun& run, ProgressSink& progress);

// "Total Files to Erase: 5 in 3 folders": the folder being erased counts too.
QString FolderTotalsText(qint64 files, qint64 folders);
QString TotalBytesText(qint64 bytes);
