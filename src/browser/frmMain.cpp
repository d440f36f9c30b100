/*
 * Builds and runs the main window. The constructor creates the menus and controls, placing each by
 * a rectangle in twips that m_twips keeps, so later layout steps read and adjust those rectangles.
 * Form_Load picks the start drive and folder; Dir1_Change then points File1 at the tree's folder
 * and BuildFileList fills LstDisplay from File1's names. Drive, sort and the tree's key and mouse
 * commands do nothing while a delete run is in progress. BuildFileList yields to the event loop
 * between files and gives up when a newer fill begins or the window has unloaded.
 */
#include "browser/frmMain.h"

#include "browser/dirlist.h"
#include "browser/drivelist.h"
#include "browser/filerow.h"
#include "browser/listentry.h"
#include "browser/tabstopdelegate.h"
#include "deletion/statusform.h"
#include "platform/designfont.h"
#include "platform/filesystem.h"
#include "platform/localtime.h"
#include "platform/twips.h"
#include "startup/formgeometry.h"
#include "startup/globals.h"
#include "startup/windowposition.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QResizeEvent>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// Shown under the list only when a fill in name order finds a file with an R, H or S tag.
const QString kLegend = QStringLiteral("H = Hidden  |   R = Readonly   |   S = System");

// The window's outer size held in a 16-bit integer of twips: beyond its range the
// conversion fails and the value is 0 for the rest of the layout.
double asInt16(double twips) {
    // Rounds to the nearest integer before the range check, so 32767.4 passes as 32767 while
    // 32767.6 becomes 0.
    const double rounded = std::nearbyint(twips);
    return (rounded > 32767 || rounded < -32768) ? 0 : rounded;
}

// Errors meaning the volume cannot be reached right now; Drv_DriveList_Change gives these the
// short "Drive not ready" message instead of the system's error text.
bool isNotReady(int error) {
    return error == EIO || error == ENOMEDIUM || error == ENOTCONN || error == ESTALE ||
           error == ENOENT;
}

} // namespace

frmMain::frmMain(const platform::Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_confirm(services, this) {
    setWindowTitle(AppTitle.isEmpty() ? QStringLiteral("Purgatron") : AppTitle);
    setWindowIcon(QIcon(QStringLiteral(":/icons/purgatron.svg")));
    setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    setAutoFillBackground(true);

    // createControls also sets the tree's start folder and connects the control signals; Form_Load
    // later chooses the start folder again.
    createMenus();
    createControls();
    // Design placement, before any saved placement is applied.
    SetFormRect(this, QRectF(165, 750, kDesignWidth, kDesignHeight));
}

frmMain::~frmMain() = default;

// Every move or resize goes through here, so m_twips always holds the twips rectangle last set;
// layout reads these rectangles rather than the widgets' pixel geometry.
void frmMain::place(QWidget* control, const QRectF& twipsRect) {
    m_twips.insert(control, twipsRect);
    control->setGeometry(platform::twipsToPixels(twipsRect));
}

void frmMain::createControls() {
    m_client = new QWidget(this);
    setCentralWidget(m_client);

    const QFont listFont = platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, false);

    LstDisplay = new QListWidget(m_client);
    LstDisplay->setObjectName(QStringLiteral("LstDisplay"));
    LstDisplay->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LstDisplay->setFont(listFont);
    LstDisplay->setUniformItemSizes(true);
    LstDisplay->setItemDelegate(new TabStopDelegate(LstDisplay));
    // As the list box: a line longer than the list is cut at its edge (its
    // tooltip shows the whole name). The rows share the first row's size, so a
    // scroll bar would fit that row and no other.
    LstDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(LstDisplay, QRectF(2880, 840, 5535, 5265));

    Drv_DriveList = new DriveList(*m_services.volumes, m_client);
    Drv_DriveList->setObjectName(QStringLiteral("Drv_DriveList"));
    place(Drv_DriveList, QRectF(120, 240, 2535, 315));

    Dir1 = new DirList(*m_services.volumes, m_client);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    place(Dir1, QRectF(120, 840, 2655, 5265));

    // Each label gets blue text, a see-through background and a recorded twips rectangle; callers
    // set alignment and font afterwards.
    const auto makeLabel = [this](const char* name, const QString& text, const QRectF& rect) {
        auto* label = new QLabel(text, m_client);
        label->setObjectName(QString::fromLatin1(name));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
        label->setPalette(pal);
        label->setAttribute(Qt::WA_TranslucentBackground);
        place(label, rect);
        return label;
    };
    lblAttrLegend = makeLabel("lblAttrLegend", kLegend, QRectF(2880, 6120, 5520, 210));
    lblAttrLegend->setAlignment(Qt::AlignCenter);
    lblAttrLegend->setFont(platform::designFont(QStringLiteral("Arial"), 8.25, false));
    // Stays hidden until a fill finds a tagged file.
    lblAttrLegend->hide();
    lblSortedBy = makeLabel("lblSortedBy", QStringLiteral("Sorted By: File Name"),
                            QRectF(2880, 120, 5520, 255));
    lblSortedBy->setAlignment(Qt::AlignCenter);
    Label2 = makeLabel("Label2", QStringLiteral("Drives:"), QRectF(150, 50, 615, 195));
    Label1 = makeLabel("Label1", QStringLiteral("Folders:"), QRectF(150, 645, 690, 195));
    lblFiles = makeLabel("lblFiles", QStringLiteral("Files: 0"), QRectF(2880, 600, 630, 195));
    // Only these three short labels are sized to their text; the legend and the sort label keep
    // design widths until Form_Resize gives them the list's width.
    for (QLabel* fitted : {Label2, Label1, lblFiles})
        fitToText(fitted);

    // The tree starts at the working directory, as the process starts there.
    Dir1->setPath(platform::currentDirectory());
    // Runs before the connections below, so the index change it causes starts no drive handler and
    // no fill.
    Drv_DriveList->setDrive(m_services.volumes->volumeOf(Dir1->Path()));

    connect(Drv_DriveList, &DriveList::Change, this, &frmMain::Drv_DriveList_Change);
    connect(Dir1, &DirList::Change, this, &frmMain::Dir1_Change);
    connect(Dir1, &DirList::KeyPress, this, &frmMain::Dir1_KeyPress);
    connect(Dir1, &DirList::MouseUp, this, &frmMain::Dir1_MouseUp);
    connect(LstDisplay, &QListWidget::itemDoubleClicked, this, &frmMain::LstDisplay_DblClick);
}

void frmMain::createMenus() {
    MenuFile = menuBar()->addMenu(QStringLiteral("&File"));
    MenuFileDelete = MenuFile->addAction(QStringLiteral("&Delete Selected Items"));
    MenuFileDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    MenuFileDeleteAll = MenuFile->addAction(QStringLiteral("Delete &All Files Shown"));
    MenuFileDeleteAll->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    MenuFile->addSeparator();
    MenuFileRefresh = MenuFile->addAction(QStringLiteral("&Refresh"));
    MenuFileRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    MenuFile->addSeparator();
    // Its text is replaced in MenuFileSort_Click to name the order the command would switch to.
    MenuFileSort = MenuFile->addAction(QStringLiteral("Sort By Date"));
    MenuFileSort->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuFile->addSeparator();
    MenuFileExit = MenuFile->addAction(QStringLiteral("E&xit"));

    MenuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    MenuHelpContents = MenuHelp->addAction(QStringLiteral("&Contents"));
    MenuHelpContents->setShortcut(QKeySequence(Qt::Key_F1));
    MenuHelpShowQuickStart = MenuHelp->addAction(QStringLiteral("Show &Quick Start Information"));
    MenuHelp->addSeparator();
    MenuCheckForUpdates = MenuHelp->addAction(QStringLiteral("Check For &Updates"));
    MenuHelpAbout = MenuHelp->addAction(QStringLiteral("&About"));

    connect(MenuFileDelete, &QAction::triggered, this, &frmMain::MenuFileDelete_Click);
    connect(MenuFileDeleteAll, &QAction::triggered, this, &frmMain::MenuFileDeleteAll_Click);
    connect(MenuFileExit, &QAction::triggered, this, &frmMain::MenuFileExit_Click);
    connect(MenuFileRefresh, &QAction::triggered, this, &frmMain::MenuFileRefresh_Click);
    connect(MenuFileSort, &QAction::triggered, this, &frmMain::MenuFileSort_Click);
    connect(MenuHelpContents, &QAction::triggered, this, &frmMain::MenuHelpContents_Click);
    connect(MenuHelpShowQuickStart, &QAction::triggered, this,
            &frmMain::MenuHelpShowQuickStart_Click);
    connect(MenuCheckForUpdates, &QAction::triggered, this, &frmMain::MenuCheckForUpdates_Click);
    connect(MenuHelpAbout, &QAction::triggered, this, &frmMain::MenuHelpAbout_Click);
}

void frmMain::Form_Load() {
    // Saved placement replaces the design placement set in the constructor before the start folder
    // is chosen.
    WindowPosition(this, kRestorePosition, *m_services.screen, SettingsFile);

    // 1. Start drive and folder. The start folder is looked up literally; a
    // trailing "/" still names the folder itself.
    QByteArray lookupName;
    // An empty StartFolder means the working directory; a start folder that does not exist leaves
    // lookupName empty, which still takes the first branch below.
    if (!StartFolder.isEmpty()) {
        const QByteArray start = platform::nativePath(StartFolder);
        if (platform::exists(start))
            lookupName = platform::baseName(start).trimmed();
    } else {
        lookupName = ".";
    }
    // Only a start folder whose base name trims to "." falls to the working-directory branch.
    if (lookupName != ".") {
        const QByteArray start = platform::absolutePath(platform::nativePath(StartFolder));
        Drv_DriveList->setDrive(m_services.volumes->volumeOf(start));
        Dir1->setPath(start);
    } else {
        // This branch shows the root of the working directory's volume, not the working directory
        // itself.
        const QByteArray cwd = platform::currentDirectory();
        const QByteArray root = m_services.volumes->volumeOf(cwd);
        Drv_DriveList->setDrive(root);
        Dir1->setPath(root);
    }
    // 2.-4.
    setFilesLabel();
    show();
    // Fills the list for the tree's folder once the window is visible.
    Dir1_Change();
}

// The text becomes "Files (n)"; fitToText then resizes the label so a longer count is not cut off.
void frmMain::setFilesLabel() {
    lblFiles->setText(QStringLiteral("Files (") + QString::number(File1.ListCount()) +
                      QLatin1Char(')'));
    fitToText(lblFiles);
}

// Sizes the label to its text in pixels, then stores that size back in twips at the label's
// recorded position, so later layout steps see the fitted size.
void frmMain::fitToText(QLabel* label) {
    label->adjustSize();
    QRectF r = m_twips.value(label);
    r.setSize(
        QSizeF(platform::pixelsToTwips(label->width()), platform::pixelsToTwips(label->height())));
    place(label, r);
}

void frmMain::Form_Resize(double outerWidth, double outerHeight) {
    // With an outer size outside the 16-bit range W or H becomes 0, and most widths and heights
    // below then come out negative and are skipped.
    const double W = asInt16(outerWidth);
    const double H = asInt16(outerHeight);
    // A statement that would give a negative size is skipped; the rest still run.
    const auto setWidth = [this](QWidget* c, double width) {
        if (width < 0)
            return;
        QRectF r = m_twips.value(c);
        r.setWidth(width);
        place(c, r);
    };
    const auto setHeight = [this](QWidget* c, double height) {
        if (height < 0)
            return;
        QRectF r = m_twips.value(c);
        r.setHeight(height);
        place(c, r);
    };
    const auto setLeft = [this](QWidget* c, double left) {
        QRectF r = m_twips.value(c);
        r.moveLeft(left);
        place(c, r);
    };
    const auto setTop = [this](QWidget* c, double top) {
        QRectF r = m_twips.value(c);
        r.moveTop(top);
        place(c, r);
    };
    const auto t = [this](QWidget* c) { return m_twips.value(c); };

    // Example with W 9000 and H 6345: drive list and tree 3000 wide, list left 120+3000+100 =
    // 3220, list width 9000-3220-200 = 5580, list height 6345-840-1100 = 4405, legend top
    // 840+4405+50 = 5295.
    setWidth(Drv_DriveList, W / 3);
    setWidth(Dir1, W / 3);
    // Order matters: each step reads rectangles already changed by earlier ones, so the list's
    // width uses its new left edge and the legend uses the list's new height.
    setLeft(LstDisplay, t(Dir1).left() + t(Dir1).width() + 100);
    setLeft(lblFiles, t(LstDisplay).left());
    setWidth(LstDisplay, W - t(LstDisplay).left() - 200);
    setHeight(LstDisplay, H - t(LstDisplay).top() - 1100);
    setTop(lblAttrLegend, t(LstDisplay).top() + t(LstDisplay).height() + 50);
    setLeft(lblAttrLegend, t(LstDisplay).left());
    setWidth(lblAttrLegend, t(LstDisplay).width());
    setLeft(lblSortedBy, t(LstDisplay).left());
    setWidth(lblSortedBy, t(LstDisplay).width());
    // The tree keeps the list's height even when the list's own height step was skipped.
    setHeight(Dir1, t(LstDisplay).height());
}

// Lays the controls out again from the outer rectangle FormRect reports for the window.
void frmMain::layoutFromWindow() {
    const QRectF outer = FormRect(this);
    Form_Resize(outer.width(), outer.height());
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutFromWindow();
}

// A maximize, minimize or restore also lays the controls out again.
void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        layoutFromWindow();
}

// showNormal runs only when minimized or hidden, so a maximized window stays maximized.
void frmMain::bringToFront() {
    if (isMinimized() || !isVisible())
        showNormal();
    raise();
    activateWindow();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (runInProgress()) {
        // Never in the middle of a file: the run stops after the current one,
        // quietly, and the window closes once it has ended.
        CancelRequested = true;
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    // m_unloaded keeps the placement from being saved and unloaded from being emitted twice; it
    // also makes a fill still in progress give up.
    if (!m_unloaded) {
        m_unloaded = true;
        // Back to the normal state first, so the saved placement is the normal-state geometry.
        if (isMinimized() || isMaximized())
            showNormal();
        WindowPosition(this, kSavePosition, *m_services.screen, SettingsFile);
        emit unloaded();
    }
    event->accept();
}

void frmMain::MenuFileExit_Click() {
    close();
}

void frmMain::Drv_DriveList_Change() {
    if (runInProgress())
        return;
    const QByteArray mount = Drv_DriveList->mountPath();
    // A non-zero result is treated as an errno value: shown through strerror, or as "Drive not
    // ready" for the errors isNotReady lists.
    const int error = m_services.volumes->probe(mount);
    if (error != 0) {
        m_services.messages->beep();
        const QString drive = Drv_DriveList->Drive();
        // Two carriage returns separate the drive's text from the message.
        const QString cr2 = QStringLiteral("\r\r");
        if (isNotReady(error)) {
            m_services.messages->show({drive + cr2 + QStringLiteral("Drive not ready"),
                                       platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                                       QString()});
        } else {
            m_services.messages->show({drive + cr2 + QString::fromLocal8Bit(std::strerror(error)),
                                       platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                                       QStringLiteral("ERROR: ") + QString::number(error)});
        }
        // Puts the list back on the volume of the folder still shown; when that changes the index,
        // Change fires and this handler runs again for that volume.
        Drv_DriveList->setDrive(m_services.volumes->volumeOf(Dir1->Path()));
        return;
    }
    // Goes to the folder last current on that volume; if it cannot be made current, to the
    // volume's mount path.
    QByteArray folder = m_services.volumes->currentFolder(mount);
    if (m_services.volumes->makeCurrent(folder) != 0) {
        folder = mount; // the folder last shown there is gone
        m_services.volumes->makeCurrent(folder);
    }
    File1.setPath(folder);
    setFilesLabel();
    Dir1->setPath(folder);
    Dir1->Refresh();
}

void frmMain::Dir1_Change() {
    // A new folder resets both warning flags, so each warning can be shown again for it.
    SpecialWarned = false;
    ReachWarned = false;
    // The working directory follows the tree, but BuildFileList reads details from File1's folder,
    // not from the working directory.
    m_services.volumes->makeCurrent(Dir1->Path());
    File1.setPath(Dir1->Path());
    setFilesLabel();
    BuildFileList();
}

// Code 13 is Enter: it opens the highlighted tree entry just as a mouse-up does.
void frmMain::Dir1_KeyPress(int characterCode) {
    if (characterCode == 13 && !runInProgress())
        Dir1->setPath(Dir1->List(Dir1->ListIndex()));
}

void frmMain::Dir1_MouseUp() {
    if (runInProgress())
        return;
    Dir1->setPath(Dir1->List(Dir1->ListIndex()));
}

void frmMain::MenuFileRefresh_Click() {
    // Re-reads both the tree and the file names, then fills the list again in the current order.
    Dir1->Refresh();
    File1.Refresh();
    setFilesLabel();
    BuildFileList();
}

void frmMain::MenuFileSort_Click() {
    if (runInProgress())
        return;
    // Flips the order; the label names the order in use, the menu text the order it would switch
    // to.
    if (SortByDate) {
        lblSortedBy->setText(QStringLiteral("Sorted By: File Name"));
        SortByDate = false;
        MenuFileSort->setText(QStringLiteral("&Sort by Date"));
    } else {
        lblSortedBy->setText(QStringLiteral("Sorted By: Date"));
        SortByDate = true;
        MenuFileSort->setText(QStringLiteral("&Sort by File Name"));
    }
    BuildFileList();
}

QByteArray frmMain::realName(int row) const {
    // Reads Qt::UserRole, which a FileRow answers with its real name unless setData has replaced
    // it; a row out of range gives an empty name.
    const QListWidgetItem* item = LstDisplay->item(row);
    return item ? item->data(Qt::UserRole).toByteArray() : QByteArray();
}

void frmMain::BuildFileList() {
    // Each fill takes a new number; a fill begun from an event handled during this one's
    // event-loop turns makes abandoned() true here.
    const quint64 fill = ++m_fillGeneration;
    const auto abandoned = [this, fill] { return fill != m_fillGeneration || m_unloaded; };

    // These are turned back on only at the end of a fill, by this one or by the fill that replaced
    // it.
    LstDisplay->setEnabled(false);
    LstDisplay->clear();
    LstSort.Clear();
    LstDisplay->setUpdatesEnabled(false);

    // Every detail comes from the folder File1 listed, examined by bare name:
    // never from whatever the working directory happens to be.
    m_listedFolder = File1.Path();
    // The folder is opened once and each file's details are read relative to it by bare name.
    const platform::OpenFolder folder(m_listedFolder);
    const auto examine = [&folder, this](const QByteArray& name) {
        FileRow::Facts f;
        f.byDate = SortByDate;
        // A name starting with "." that cannot be examined is still tagged hidden; any other
        // unexamined name gets no tag.
        if (const auto d = folder.details(name)) {
            f.known = true;
            f.size = d->size;
            f.modifiedSecs = d->modifiedSecs;
            f.attributes = d->attributes;
        } else if (name.startsWith('.')) {
            // Vanished or unreadable: only what the name itself tells.
            f.attributes = platform::AttrHidden;
        }
        return f;
    };

    // The rows are made during the pass and handed to the list in one go at
    // its end: rows inserted one by one between event-loop turns would make
    // the view lay out the whole list again at every turn.
    QList<QListWidgetItem*> rows;
    // No row has reached the list yet, so an abandoned fill deletes every row it made.
    const auto abandon = [&rows] { qDeleteAll(rows); };
    const int count = File1.ListCount();
    rows.reserve(count);
    std::vector<FileRow::Facts> byDate;
    // Facts are kept by File1 index, so the second pass rebuilds each row from exactly what was
    // examined here.
    if (SortByDate)
        byDate.resize(static_cast<size_t>(count));

    bool tagged = false;
    for (int i = 0; i < count; ++i) {
        // Yields once per file, so the window stays responsive in large folders and a newer fill
        // or an unload is noticed.
        m_services.events->processEventsInLoop();
        if (abandoned())
            return abandon();
        const QByteArray name = File1.List(i);
        const FileRow::Facts f = examine(name);
        // In name order rows follow File1, whose names are already sorted; in date order only a
        // key is made here, with the File1 index as its item data.
        if (!SortByDate) {
            // Tags are only collected in name order, so in date order the legend stays hidden; the
            // date-order tags spell the attributes out in full.
            tagged = tagged || (f.attributes & (platform::AttrReadOnly | platform::AttrHidden |
                                                platform::AttrSystem)) != 0;
            rows.append(new FileRow(name, f));
        } else {
            const auto time = f.known ? platform::localTime(f.modifiedSecs) : std::nullopt;
            const QString size = f.known ? listentry::sizeText(f.size) : QString();
            LstSort.AddItem(
                listentry::sortKey(listentry::stamp(time), size, platform::displayName(name)), i);
            byDate[static_cast<size_t>(i)] = f;
        }
    }
    lblAttrLegend->setVisible(tagged);

    if (SortByDate) {
        const int keys = LstSort.ListCount();
        for (int j = 0; j < keys; ++j) {
            m_services.events->processEventsInLoop();
            if (abandoned())
                return abandon();
            // The line is made from what was seen when the key was made (its
            // size text and name are those of the key), so that it always
            // agrees with the place it was sorted into.
            const int i = LstSort.ItemData(j);
            rows.append(new FileRow(File1.List(i), byDate[static_cast<size_t>(i)]));
        }
    }

    // From here the list owns the rows.
    for (QListWidgetItem* row : std::as_const(rows))
        LstDisplay->addItem(row);
    LstDisplay->setUpdatesEnabled(true);
    LstDisplay->setEnabled(true);
}
