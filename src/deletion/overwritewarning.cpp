/*
 * Builds and shows the warning given before erasing in a folder whose file system may keep the old
 * data after an overwrite. WarnOverwriteReach asks the file-system service for the folder's kind
 * and returns at once when overwriting is known to reach the old data. Otherwise it shows a Yes/No
 * box built from OverwriteWarningText and OverwriteWarningTitle.
 */
#include "deletion/overwritewarning.h"

#include "platform/messagebox.h"

QString OverwriteWarningTitle() {
    return QStringLiteral("OLD DATA MAY REMAIN ON THE DISK");
}

QString OverwriteWarningText(const platform::FileSystemKind& kind) {
    const QString name = QString::fromUtf8(kind.name);
    QString why;
    // Every reach but No gets the uncertain wording; Yes never arrives here from
    // WarnOverwriteReach.
    if (kind.reach == platform::OverwriteReach::No)
        why = QStringLiteral("The files in this folder are on a ") + name +
              QStringLiteral(" file system, which writes changed data to new places on the "
                             "disk instead of over the old data.");
    else
        why = QStringLiteral("The files in this folder are on a ") + name +
              QStringLiteral(" file system, where Purgatron cannot tell whether overwriting "
                             "a file reaches the places that hold its old data.");
    return why + QStringLiteral("\r\r") +
           QStringLiteral("The files will be removed, but their former contents may stay "
                          "readable on the disk.") +
           QStringLiteral("\r\r") + QStringLiteral("Do you want to go on?");
}

bool WarnOverwriteReach(const QByteArray& folder, bool& ReachWarned,
                        platform::FileSystemTypes& fileSystems, platform::MessageBoxes& messages) {
    if (ReachWarned)
        return true;
    const platform::FileSystemKind kind = fileSystems.kindOf(folder);
    if (kind.reach == platform::OverwriteReach::Yes)
        return true;
    // The flag is set before the answer is known, so a No also keeps the warning from showing
    // again in this folder.
    ReachWarned = true;
    const platform::MsgAnswer answer =
        messages.show({OverwriteWarningText(kind), platform::MsgButtons::YesNo,
                       platform::MsgIcon::Exclamation, OverwriteWarningTitle()});
    return answer == platform::MsgAnswer::Yes;
}
