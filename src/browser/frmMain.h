#pragma once

#include "browser/filenamelist.h"
#include "browser/sortedlist.h"
#include "deletion/confirmdelete.h"
#include "deletion/deletionrun.h"
#include "deletion/randomsource.h"
#include "platform/filelayer.h"
#include "platform/services.h"

#include <QHash>
#include <QMainWindow>
#include <QRectF>
#include <QStringList>
#include <memory>

class DirList;
class StatusForm;
struct Eraser;
namespace platform {
class FolderTree;
}
class DriveList;
class QLabel;
class QListWidget;
class QAction;
class QMenu;

// The main window: drive list and folder tree on the left, the folder's file
// list on the right, and the File and Help menus.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr double kDesignWidth = 8610;
    static constexpr double kDesignHeight = 6345;

    explicit frmMain(const platform::Services& services, QWidget* parent = nullptr);
    ~frmMain() override;

    // Runs once when the program shows the window: placement, start drive and
    // folder, the file count, showing, and the first fill.
    void Form_Load();
    // Lays out the controls from the window's outer size in twips.
    void Form_Resize(double outerWidth, double outerHeight);
    // Restores the window from the taskbar and brings it to the front.
    void bringToFront();

    // A control's place and size in twips, as last set.
    QRectF twips(const QWidget* control) const { return m_twips.value(control); }

    // The real name (without folder) of the file that row of LstDisplay shows.
    // Erase by this, never by the row's text: the text shows the name readably
    // (tabs, newlines and bytes that are not UTF-8 as escapes), and a name may
    // itself end in text that looks like a tag.
    QByteArray realName(int row) const;
    // The folder whose files LstDisplay shows (the names above are in it).
    QByteArray listedFolder() const { return m_listedFolder; }

    // Controls and menu items, named as designed.
    FileNameList File1;
    SortedList LstSort;
    QListWidget* LstDisplay = nullptr;
    DriveList* Drv_DriveList = nullptr;
    DirList* Dir1 = nullptr;
    QLabel* lblAttrLegend = nullptr;
    QLabel* lblSortedBy = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblFiles = nullptr;

    QMenu* MenuFile = nullptr;
    QAction* MenuFileDelete = nullptr;
    QAction* MenuFileDeleteAll = nullptr;
    QAction* MenuFileRefresh = nullptr;
    QAction* MenuFileSort = nullptr;
    QAction* MenuFileExit = nullptr;
    QMenu* MenuHelp = nullptr;
    QAction* MenuHelpContents = nullptr;
    QAction* MenuHelpShowQuickStart = nullptr;
    QAction* MenuCheckForUpdates = nullptr;
    QAction* MenuHelpAbout = nullptr;

    bool SortByDate = false;
    bool SpecialWarned = false;
    // The overwrite warning has been shown for the folder now listed.
    bool ReachWarned = false;

    // The totals and counters of the current or last run.
    DeletionRun Run;
    // A delete command is running: the window takes no command that could
    // change the folder or the list under it.
    bool runInProgress() const { return m_runDepth > 0; }
    // The progress window of the run, while it is shown.
    StatusForm* progressWindow() const { return m_status.get(); }

    // Folder trees (src/deletion/deletecommand.cpp). Folders end in "/".
    void DeleteFolderTree(QByteArray& folder);
    bool HasSubfolders(const QByteArray& folder);

signals:
    // The window has unloaded: the program ends.
    void unloaded();

public slots:
    void MenuFileExit_Click();
    void MenuFileRefresh_Click();
    void MenuFileSort_Click();
    void Drv_DriveList_Change();
    void Dir1_Change();
    void Dir1_KeyPress(int characterCode);
    void Dir1_MouseUp();
    // The delete command (src/deletion/deletecommand.cpp).
    void MenuFileDelete_Click();
    void MenuFileDeleteAll_Click();
    void LstDisplay_DblClick();
    // Help menu (src/guidance/helpmenu.cpp).
    void MenuHelpContents_Click();
    void MenuHelpShowQuickStart_Click();
    void MenuCheckForUpdates_Click();
    void MenuHelpAbout_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void place(QWidget* control, const QRectF& twipsRect);
    void setFilesLabel();
    void fitToText(QLabel* label);
    void BuildFileList();
    void layoutFromWindow();
    // The delete command's parts (src/deletion/deletecommand.cpp).
    class RunGuard;
    void setRunControlsEnabled(bool enabled);
    void deleteCommand();
    void deleteMarkedFiles(const QByteArray& folder, const QList<QByteArray>& names);
    void deleteFolderCase(QByteArray& folder);
    void offerEmptyFolder(QByteArray folder);
    void EraseFolderTree(Eraser& eraser, const platform::FolderTree& tree, QByteArray& folder);
    void endRunEarly();
    // Erases one file of a run, with the cancel checks before and after it.
    // Returns false when the run stops here (the progress window is closed).
    bool eraseNextFile(Eraser& eraser, const QByteArray& path);

    platform::Services m_services;
    QWidget* m_client = nullptr;
    QHash<const QWidget*, QRectF> m_twips;
    bool m_unloaded = false;
    // Counts the list fills begun; a fill that sees a newer one begin (a folder
    // or order change while it yields to the event loop) stops at once.
    quint64 m_fillGeneration = 0;
    QByteArray m_listedFolder;

    ProgressMemory m_memory;
    platform::PosixFileLayer m_files;
    GeneratorRandom m_random;
    ConfirmQuestion m_confirm;
    std::unique_ptr<StatusForm> m_status;
    int m_runDepth = 0;
    // The window was closed during a run: it closes when the run has ended.
    bool m_closeAfterRun = false;
};
