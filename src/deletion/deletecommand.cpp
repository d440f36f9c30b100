// The delete command of the main window and the erasing of folder trees.

#include "browser/dirlist.h"
#include "browser/drivelist.h"
#include "browser/frmMain.h"
#include "deletion/countfoldertree.h"
#include "deletion/countformat.h"
#include "deletion/finishprogress.h"
#include "deletion/overwritewarning.h"
#include "deletion/specialfiles.h"
#include "deletion/statusform.h"
#include "deletion/wipefile.h"
#include "platform/filesystem.h"
#include "platform/foldertree.h"
#include "startup/globals.h"

#include <QAction>
#include <QListWidget>

#include <unistd.h>

namespace {

const QString kCr2 = QStringLiteral("\r\r");
const QString kAborted = QStringLiteral("Deletion Aborted");

QString treeWarning() {
    return QStringLiteral("Answering \"Yes\" will PERMANENTLY delete/remove the above folder, the "
                          "folders beneath it, AND any and ALL files that may be in those "
                          "folders!");
}

QByteArray bare(const QByteArray& folder) {
    QByteArray out = folder;
    while (out.size() > 1 && out.endsWith('/'))
        out.chop(1);
    return out;
}

// Whether a directory listing that skips hidden and system entries finds a file.
bool hasOrdinaryFile(const QByteArray& folder) {
    QList<platform::DirEntry> entries;
    platform::listDirectory(folder, platform::ListMode::Ordinary, entries);
    for (const platform::DirEntry& e : std::as_const(entries)) {
        if (e.kind == platform::EntryKind::File)
            return true;
    }
    return false;
}

void abortedNothingDeleted(platform::MessageBoxes& messages) {
    messages.show({QStringLiteral("Deletion process aborted: no files or folders were deleted."),
                   platform::MsgButtons::Ok, platform::MsgIcon::Information, kAborted});
}

void abortedAfter(qint64 filesErased, platform::MessageBoxes& messages) {
    messages.show({QStringLiteral("Deletion process aborted: ") + QString::number(filesErased) +
                       (filesErased == 1 ? QStringLiteral(" file was deleted.")
                                         : QStringLiteral(" files were deleted.")),
                   platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, kAborted});
}

void removeFolder(const QByteArray& folder) {
    ::rmdir(bare(folder).constData()); // a folder still holding something stays
}

} // namespace

// Marks the window busy for the length of a command: the commands that could
// change the folder or the list under the run are switched off, and a close
// asked for meanwhile is carried out once the run is over.
class frmMain::RunGuard {
public:
    explicit RunGuard(frmMain& w) : m_w(w) {
        if (m_w.m_runDepth++ == 0)
            m_w.setRunControlsEnabled(false);
    }
    ~RunGuard() {
        if (--m_w.m_runDepth != 0)
            return;
        // A run stopped before its walk began (Cancel while counting) still
        // takes its progress window away.
        if (m_w.m_status)
            m_w.endRunEarly();
        m_w.setRunControlsEnabled(true);
        if (m_w.m_closeAfterRun) {
            m_w.m_closeAfterRun = false;
            m_w.close();
        }
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    frmMain& m_w;
};

void frmMain::setRunControlsEnabled(bool enabled) {
    // The update check and the Quick Start window can end the process at once,
    // which in the middle of a file would leave it half overwritten: they wait
    // for the run's end as well.
    for (QAction* a : {MenuFileDelete, MenuFileDeleteAll, MenuFileRefresh, MenuFileSort,
                       MenuCheckForUpdates, MenuHelpShowQuickStart})
        a->setEnabled(enabled);
    Drv_DriveList->setEnabled(enabled);
    Dir1->setEnabled(enabled);
}

void frmMain::endRunEarly() {
    m_status.reset();
    MenuFileRefresh_Click();
}

bool frmMain::eraseNextFile(Eraser& eraser, const QByteArray& path) {
    m_status->processEvents();
    // Cancel pressed since the last file: say how far the run came.
    if (!m_status->cancelOffered()) {
        abortedAfter(Run.FilesErased, *m_services.messages);
        CancelRequested = true;
        endRunEarly();
        return false;
    }
    // A close of the main window asks for a stop without withdrawing Cancel.
    if (CancelRequested) {
        endRunEarly();
        return false;
    }
    WipeFile(eraser, path);
    // Cancel during the file, or in its retry prompt: the file was finished first.
    if (CancelRequested) {
        endRunEarly();
        return false;
    }
    return true;
}

void frmMain::MenuFileDelete_Click() {
    if (runInProgress())
        return;
    RunGuard guard(*this);
    deleteCommand();
}

void frmMain::MenuFileDeleteAll_Click() {
    if (runInProgress())
        return;
    RunGuard guard(*this);
    const int count = LstDisplay->count();
    for (int i = 0; i < count; ++i) {
        m_services.events->processEventsInLoop();
        if (QListWidgetItem* item = LstDisplay->item(i))
            item->setSelected(true);
    }
    deleteCommand();
}

void frmMain::LstDisplay_DblClick() {
    MenuFileDelete_Click();
}

void frmMain::deleteCommand() {
    CancelRequested = false;
    Run.reset();
    const QByteArray highlighted = Dir1->List(Dir1->ListIndex());
    if (!highlighted.isEmpty())
        Dir1->setPath(highlighted);
    QByteArray folder = platform::withSeparator(Dir1->Path());

    // The marked files are taken once, by their real names, from the folder
    // the list was filled from: what is confirmed is what is erased, whatever
    // happens to the list's selection while the event loop runs.
    if (bare(m_listedFolder) != bare(folder))
        MenuFileRefresh_Click();
    const QByteArray listed = platform::withSeparator(m_listedFolder);
    QList<QByteArray> marked;
    const int count = LstDisplay->count();
    for (int i = 0; i < count; ++i) {
        if (LstDisplay->item(i)->isSelected())
            marked.append(realName(i));
    }

    const platform::OpenFolder open(listed);
    for (const QByteArray& name : std::as_const(marked)) {
        m_services.events->processEventsInLoop();
        addToCounter(Run.TotalFiles, 1);
        const QByteArray path = listed + name;
        if (const auto d = open.details(name); d && d->kind == platform::EntryKind::File)
            addToCounter(Run.TotalBytes, d->size);
        if (!SpecialWarned)
            WarnSpecialFile(path, SpecialWarned, *m_services.messages);
        if (CancelRequested) {
            abortedNothingDeleted(*m_services.messages);
            return;
        }
    }

    if (marked.isEmpty())
        deleteFolderCase(folder);
    else
        deleteMarkedFiles(listed, marked);
}

void frmMain::deleteMarkedFiles(const QByteArray& folder, const QList<QByteArray>& names) {
    if (!WarnOverwriteReach(folder, ReachWarned, *m_services.fileSystems, *m_services.messages)) {
        abortedNothingDeleted(*m_services.messages);
        return;
    }
    if (!m_confirm.ask(QStringLiteral("\rDelete all selected files now?"),
                       QStringLiteral("Answering \"Yes\" will PERMANENTLY delete all the files "
                                      "that are marked.  Be absolutely sure that only the file(s) "
                                      "you want to have PERMANENTLY deleted are marked.")))
        return;

    m_status = std::make_unique<StatusForm>(m_services, this);
    m_status->setLineText(ProgressLine::TotalEntries, QStringLiteral("Total Files to Erase: ") +
                                                          QString::number(Run.TotalFiles));
    m_status->setLineText(ProgressLine::TotalBytes, TotalBytesText(Run.TotalBytes));
    if (Run.TotalFiles == 1)
        m_status->setLineVisible(ProgressLine::FilesErased, false);

    Eraser eraser{m_files, m_random, Run, m_memory, *m_status};
    for (const QByteArray& name : names) {
        if (!eraseNextFile(eraser, folder + name))
            return;
    }
    FinishProgress(m_status, m_services, AppPath, [this] { MenuFileRefresh_Click(); });
    offerEmptyFolder(folder);
}

void frmMain::deleteFolderCase(QByteArray& folder) {
    ScanForSpecialFiles(folder, SpecialWarned, *m_services.messages, *m_services.events);
    if (CancelRequested) {
        abortedNothingDeleted(*m_services.messages);
        return;
    }
    const bool hasFiles = hasOrdinaryFile(folder);
    const bool hasSubfolders = HasSubfolders(folder);
    if (!hasFiles && !hasSubfolders)
        return offerEmptyFolder(folder);

    if (!WarnOverwriteReach(folder, ReachWarned, *m_services.fileSystems, *m_services.messages)) {
        abortedNothingDeleted(*m_services.messages);
        return;
    }
    const QString shown = platform::displayPath(folder);
    QString question;
    QString warning = treeWarning();
    if (!hasFiles) {
        question = QStringLiteral("Delete the following folder and all the subfolders beneath it?");
    } else if (hasSubfolders) {
        question = QStringLiteral("No files selected.  Delete the following folder and all the "
                                  "subfolders beneath it?");
    } else {
        question =
            QStringLiteral("No files selected.  Delete all the files shown in the following folder "
                           "now?");
        warning = QStringLiteral("Answering \"Yes\" will PERMANENTLY delete ALL the files!");
    }
    if (m_confirm.ask(question + kCr2 + shown, warning))
        DeleteFolderTree(folder);
}

void frmMain::offerEmptyFolder(QByteArray folder) {
    for (;;) {
        folder = platform::withSeparator(folder);
        if (hasOrdinaryFile(folder) || HasSubfolders(folder) || m_services.volumes->isRoot(folder))
            return;
        if (!m_confirm.ask(QStringLiteral("The following folder is empty, and no subfolders "
                                          "exist.  Would you like to remove it now?") +
                               kCr2 + platform::displayPath(folder),
                           QStringLiteral("Answering \"Yes\" will PERMANENTLY remove the folder.")))
            return;
        // The folder list must have left the folder before it goes; when it
        // cannot, the offer ends rather than ask about the same folder again.
        if (Dir1->Path() != bare(folder) || Dir1->chainLength() < 2 ||
            !Dir1->setPath(Dir1->List(-2)))
            return;
        removeFolder(folder);
        Dir1->Refresh();
        folder = Dir1->Path();
    }
}

bool frmMain::HasSubfolders(const QByteArray& folder) {
    QList<platform::DirEntry> entries;
    platform::listDirectory(folder, platform::ListMode::Full, entries);
    for (const platform::DirEntry& e : std::as_const(entries)) {
        if (e.name.startsWith('.'))
            continue; // hidden: the ordinary listing does not show it
        // An entry that cannot be examined counts as a subfolder: the folder is
        // then never offered as empty.
        const std::optional<int> attrs =
            platform::readAttributes(platform::joinPath(folder, e.name));
        if (!attrs)
            return true;
        if ((*attrs & platform::AttrDirectory) && !(*attrs & platform::AttrSystem))
            return true;
    }
    return false;
}

void frmMain::DeleteFolderTree(QByteArray& folder) {
    folder = platform::withSeparator(folder);
    const bool isRoot = m_services.volumes->isRoot(folder);
    if (isRoot && HasSubfolders(folder)) {
        if (!m_confirm.ask(
                QStringLiteral("The following folder appears to be a ROOT folder with subfolders.  "
                               "Are you sure you want delete it?") +
                    kCr2 + platform::displayPath(folder),
                QStringLiteral("Remember, answering \"Yes\" will PERMANENTLY delete all the files "
                               "in the above folder, the folders beneath it, AND any and ALL files "
                               "that may be in those folders!")))
            return;
    }

    m_status = std::make_unique<StatusForm>(m_services, this);
    m_status->setCaption(QStringLiteral("Analyzing Data ..."));
    m_status->setLineVisible(ProgressLine::ErasingData, false);
    m_status->setLineVisible(ProgressLine::FilesErased, false);
    CountFolderTree(folder, Run, *m_status);
    m_status->setCaption(QStringLiteral("Erasing Files ..."));
    for (ProgressLine line :
         {ProgressLine::ErasingData, ProgressLine::BytesProcessed, ProgressLine::FilesErased})
        m_status->setLineVisible(line, true);

    const platform::FolderTree tree(folder);
    if (tree.isValid()) {
        Eraser eraser{m_files, m_random, Run, m_memory, *m_status};
        QByteArray top = folder;
        EraseFolderTree(eraser, tree, top);
    }
    if (CancelRequested)
        return;

    // The folder list leaves the folder before it is removed; a volume's root
    // has no parent and is never removed.
    if (!isRoot) {
        if (Dir1->Path() == bare(folder) && Dir1->chainLength() > 1)
            Dir1->setPath(Dir1->List(-2));
        removeFolder(folder);
    }
    FinishProgress(m_status, m_services, AppPath, [this] { MenuFileRefresh_Click(); });
    MenuFileRefresh_Click();
}

void frmMain::EraseFolderTree(Eraser& eraser, const platform::FolderTree& tree,
                              QByteArray& folder) {
    if (CancelRequested)
        return;
    folder = platform::withSeparator(folder);
    const platform::FolderListing listing = tree.list(folder);
    if (listing.error != 0)
        return;
    for (const platform::TreeEntry& sub : listing.folders) {
        QByteArray path = sub.path;
        EraseFolderTree(eraser, tree, path);
    }
    if (CancelRequested)
        return;
    for (const platform::TreeEntry& file : listing.files) {
        if (!eraseNextFile(eraser, file.path))
            return;
    }
    // The top folder is removed by the caller, once the folder list has left it.
    if (bare(folder) == bare(tree.top()))
        return;
    removeFolder(folder);
    Dir1->Refresh();
}
