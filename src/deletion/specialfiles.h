#pragma once

#include <QByteArray>
#include <QString>

namespace platform {
class EventPump;
class MessageBoxes;
} // namespace platform

// The warning shown before special files are erased.
QString SpecialFileWarningText();
QString SpecialFileWarningTitle();

// Warns once when the file is special: read-only, hidden or system, or when its
// attributes cannot be read at all. Sets SpecialWarned when it warns, whatever
// the answer, and CancelRequested when the answer is No.
void WarnSpecialFile(const QByteArray& path, bool& SpecialWarned, platform::MessageBoxes& messages);

// Tests the files of a folder tree, each folder's own files before its
// subfolders, until the warning has been given; stops early when the answer was
// No. A "/" is added to the folder when it lacks one. The event loop runs once
// per file visited while no warning has been given.
void ScanForSpecialFiles(QByteArray& folder, bool& SpecialWarned, platform::MessageBoxes& messages,
                         platform::EventPump& events);
