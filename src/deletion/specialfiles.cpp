/*
 * Looks for read-only, hidden or system files before a run and asks the user once whether to go
 * on. ScanForSpecialFiles opens a folder tree and walks it through scanFolder, testing each
 * folder's own files first and then its subfolders, depth first. WarnSpecialFile tests one file's
 * attributes and shows the warning. The walk shares CancelRequested and SpecialWarned with the
 * rest of the run: a No sets CancelRequested, which ends the walk at every level.
 */
#include "deletion/specialfiles.h"

#include "deletion/deletionrun.h"
#include "platform/eventpump.h"
#include "platform/filesystem.h"
#include "platform/foldertree.h"
#include "platform/messagebox.h"

namespace {

void scanFolder(const platform::FolderTree& tree, const QByteArray& folder, bool& SpecialWarned,
                platform::MessageBoxes& messages, platform::EventPump& events) {
    // After a No given in an earlier branch, each remaining subfolder call stops here, before it
    // lists anything.
    if (CancelRequested)
        return;
    const platform::FolderListing listing = tree.list(folder);
    // Once the warning has been given, files are no longer tested, but the subfolders below are
    // still listed, so after a Yes the walk still goes on to the tree's end.
    if (!SpecialWarned) {
        for (const platform::TreeEntry& file : listing.files) {
            events.processEvents();
            // The flag is tested again because the file before, in this same loop, may have raised
            // the warning.
            if (!SpecialWarned)
                WarnSpecialFile(file.path, SpecialWarned, messages);
            if (CancelRequested)
                return;
        }
    }
    for (const platform::TreeEntry& sub : listing.folders)
        scanFolder(tree, sub.path, SpecialWarned, messages, events);
}

} // namespace

QString SpecialFileWarningText() {
    return QStringLiteral("Some files marked to delete have attributes set that ") +
           QStringLiteral("indicate they are \"special\" files.  Files with attributes ") +
           QStringLiteral("such as \"ReadOnly\", \"Hidden\", and \"System\" ") +
           QStringLiteral("are generally not meant to be deleted.  Sometimes these files ") +
           QStringLiteral("can be essential to your operating system or other programs ") +
           QStringLiteral("and deleting them can have harmful consequences.  On the other ") +
           QStringLiteral("hand, certain programs (or viruses) may have flagged these ") +
           QStringLiteral("files improperly.  The main point in this message is to give ") +
           QStringLiteral("you the opportunity to be absolutely sure you have only marked ") +
           QStringLiteral("files that you intend to delete since getting them back after ") +
           QStringLiteral("deletion will not be possible!") + QStringLiteral("\r\r") +
           QStringLiteral("Are you absolutely sure you want to delete all selected files now?");
}

QString SpecialFileWarningTitle() {
    return QStringLiteral("SPECIAL FILES HAVE BEEN MARKED");
}

void WarnSpecialFile(const QByteArray& path, bool& SpecialWarned,
                     platform::MessageBoxes& messages) {
    const std::optional<int> attributes = platform::readAttributes(path);
    const int special = platform::AttrReadOnly | platform::AttrHidden | platform::AttrSystem;
    // A file whose attributes cannot be read falls through and counts as special.
    if (attributes && (*attributes & special) == 0)
        return;
    const platform::MsgAnswer answer =
        messages.show({SpecialFileWarningText(), platform::MsgButtons::YesNo,
                       platform::MsgIcon::Critical, SpecialFileWarningTitle()});
    if (answer == platform::MsgAnswer::No)
        CancelRequested = true;
    SpecialWarned = true;
}

void ScanForSpecialFiles(QByteArray& folder, bool& SpecialWarned, platform::MessageBoxes& messages,
                         platform::EventPump& events) {
    if (CancelRequested)
        return;
    // The caller's folder is changed in place, so it keeps the added separator after the scan.
    folder = platform::withSeparator(folder);
    const platform::FolderTree tree(folder);
    if (!tree.isValid())
        return;
    scanFolder(tree, folder, SpecialWarned, messages, events);
}
