#pragma once

#include "platform/filesystemtype.h"

#include <QByteArray>
#include <QString>

namespace platform {
class MessageBoxes;
}

// Before a run in a folder whose file system may keep the old data when a file
// is overwritten (copy-on-write, log-structured, network or FUSE), the user is
// told so once per folder and asked whether to go on. Returns false when the
// user answered No: the command then ends with nothing changed. Sets ReachWarned
// whenever the warning was shown, whatever the answer; the main window clears it
// at every folder change.
bool WarnOverwriteReach(const QByteArray& folder, bool& ReachWarned,
                        platform::FileSystemTypes& fileSystems, platform::MessageBoxes& messages);

QString OverwriteWarningText(const platform::FileSystemKind& kind);
QString OverwriteWarningTitle();
