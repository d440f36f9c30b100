/*
 * Runs the delete command end to end through a real frmMain: each test builds files under the
 * fixture's "vol" folder, which a FakeVolumes table lists as a volume root beside "/", opens the
 * window on a folder, marks rows and triggers the menu action. Confirmation questions are answered
 * by ConfirmKeys, which records each question and warning it saw and counts unexpected ones, while
 * message boxes take answers queued on the fake messages service and record what they showed.
 * Callbacks set with events.setOnTurn run on every event pass during a run, which is where tests
 * press Cancel or close the window mid-run. Outcomes are read from what is left on disk, the shown
 * messages, the Run counters and the state of the commands.
 */
#include "browser/dirlist.h"
#include "browser/drivelist.h"
#include "browser/frmMain.h"
#include "deletion/overwritewarning.h"
#include "deletion/specialfiles.h"
#include "deletion/statusform.h"
#include "guisupport.h"
#include "platform/filesystem.h"
#include "startup/globals.h"
#include "testsupport.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using guisupport::ConfirmKeys;
using platform::MsgAnswer;

// The delete command driven through the real main window: files and folders of
// the test's fixture, a fake mount table whose volume root is a fixture folder,
// the confirmation dialog answered by its keys and message boxes by script.
class tst_DeleteCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runEnds_data();
    void runEnds();
    void folderCase_data();
    void folderCase();
    void emptyFolderChain_data();
    void emptyFolderChain();
    void specialWarningOncePerFolder();
    void deleteAllOnEmptyListKeys();
    void delOpensHighlightedFolder();
    void doubleClickErasesTheRow();
    void closeDuringRunFinishesFileThenEnds();
    void cancelThreeLevelsDeep();
    void volumeRoot_data();
    void volumeRoot();
    void overwriteWarning_data();
    void overwriteWarning();
    void oddNamesErasedByRealName();

private:
    std::unique_ptr<frmMain> openWindow(const QByteArray& folder);
    static void mark(frmMain& w, const QList<QByteArray>& names);
    QStringList messageTexts() const;
    static QStringList entries(const QByteArray& folder);

    QByteArray m_startDir;
    std::unique_ptr<testsupport::Fixture> m_fx;
    std::unique_ptr<guisupport::FakeServices> m_fakes;
    std::unique_ptr<platform::FakeVolumes> m_volumes;
    QByteArray m_vol;
};

namespace {

const QString kNothingDeleted =
    QStringLiteral("Deletion process aborted: no files or folders were deleted.");
const QString kTreeWarning =
    QStringLiteral("Answering \"Yes\" will PERMANENTLY delete/remove the above folder, the folders "
                   "beneath it, AND any and ALL files that may be in those folders!");
// The question for marked files; its leading carriage return is part of the text the dialog is
// given.
const QString kFileConfirm = QStringLiteral("\rDelete all selected files now?");

// lstat does not follow links, so a link counts as present even when its target is gone.
bool present(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// A folder's path as the questions show it: with its trailing separator, in display form.
QString shown(const QByteArray& folder) {
    return platform::displayPath(platform::withSeparator(folder));
}

} // namespace

void tst_DeleteCommand::initTestCase() {
    // Recorded once for the whole test case, so cleanup can return to it after each test before
    // the fixture folder is removed.
    m_startDir = platform::currentDirectory();
}

void tst_DeleteCommand::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    QVERIFY(m_fx->isValid());
    m_fakes = std::make_unique<guisupport::FakeServices>();
    AppTitle = QStringLiteral("Purgatron");
    // The program's path and settings file point into the fixture, so the placement saved when a
    // window closes lands there and goes with it.
    AppPath = m_fx->path() + QStringLiteral("/");
    SettingsFile = m_fx->path() + QStringLiteral("/PURGATRON.INI");
    m_vol = m_fx->makeFolder("vol");
    m_volumes = std::make_unique<platform::FakeVolumes>();
    // With "vol" listed as a mount point, it is a volume root: the chain of empty-folder offers
    // stops there and it is never removed.
    m_volumes->add("/");
    m_volumes->add(m_vol);
    m_fakes->volumes = m_volumes.get();
    // CancelRequested is global, so a cancel from the test before must not end this run early.
    CancelRequested = false;
}

void tst_DeleteCommand::cleanup() {
    QVERIFY(::chdir(m_startDir.constData()) == 0);
    m_fakes.reset();
    m_volumes.reset();
    m_fx.reset();
}

std::unique_ptr<frmMain> tst_DeleteCommand::openWindow(const QByteArray& folder) {
    // Form_Load opens StartFolder; it is called by hand, since the window is never shown through
    // the usual start-up.
    StartFolder = QFile::decodeName(folder);
    auto w = std::make_unique<frmMain>(m_fakes->services());
    w->Form_Load();
    return w;
}

void tst_DeleteCommand::mark(frmMain& w, const QList<QByteArray>& names) {
    // The selection is cleared first so only the named rows end up marked; names are matched
    // against realName, the file's real bytes, not the row's text.
    w.LstDisplay->clearSelection();
    for (int i = 0; i < w.LstDisplay->count(); ++i) {
        if (names.contains(w.realName(i)))
            w.LstDisplay->item(i)->setSelected(true);
    }
}

QStringList tst_DeleteCommand::messageTexts() const {
    QStringList out;
    for (const platform::MsgRequest& r : m_fakes->messages.shown())
        out << r.text;
    return out;
}

QStringList tst_DeleteCommand::entries(const QByteArray& folder) {
    QList<platform::DirEntry> list;
    // Full mode lists hidden entries too, so a leftover such as ".h" counts; the result is sorted
    // so comparisons do not depend on directory order.
    platform::listDirectory(folder, platform::ListMode::Full, list);
    QStringList out;
    for (const platform::DirEntry& e : std::as_const(list))
        out << QString::fromUtf8(e.name);
    out.sort();
    return out;
}

// Each way a run of marked files can end, with what the user sees and what is
// left. "c" is read-only, so the special-file warning comes at the third file.
void tst_DeleteCommand::runEnds_data() {
    QTest::addColumn<bool>("specialYes");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("cancel"); // "", "between" (after one file), "during" (first file)
    QTest::addColumn<QStringList>("messagesAfterWarning");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("progressShown");

    // "keep" is a folder and never marked, so it is always left; only files are marked.
    const QStringList all{"a_big", "b", "c", "keep"};
    QTest::newRow("special-file warning No")
        << false << QList<int>{} << "" << QStringList{kNothingDeleted} << all << false;
    QTest::newRow("confirmation No")
        << true << QList<int>{Qt::Key_N} << "" << QStringList{} << all << false;
    QTest::newRow("Cancel between files")
        << true << QList<int>{Qt::Key_Y} << "between"
        << QStringList{QStringLiteral("Deletion process aborted: 1 file was deleted.")}
        << QStringList{"b", "c", "keep"} << true;
    // "a_big" holds 300 KiB, so the hook can see bytes written before the first file ends; the run
    // still finishes that file and ends without a message.
    QTest::newRow("Cancel during a file") << true << QList<int>{Qt::Key_Y} << "during"
                                          << QStringList{} << QStringList{"b", "c", "keep"} << true;
    QTest::newRow("complete") << true << QList<int>{Qt::Key_Y} << "" << QStringList{}
                              << QStringList{"keep"} << true;
}

void tst_DeleteCommand::runEnds() {
    QFETCH(bool, specialYes);
    QFETCH(QList<int>, keys);
    QFETCH(QString, cancel);
    QFETCH(QStringList, messagesAfterWarning);
    QFETCH(QStringList, left);
    QFETCH(bool, progressShown);

    const QByteArray work = m_fx->makeFolder("vol/work");
    m_fx->makeFile("vol/work/a_big", QByteArray(300 * 1024, 'x'));
    m_fx->makeFile("vol/work/b", "bb");
    const QByteArray c = m_fx->makeFile("vol/work/c", "cc");
    QVERIFY(::chmod(c.constData(), 0444) == 0);
    m_fx->makeFolder("vol/work/keep"); // a subfolder: no empty-folder offer
    auto w = openWindow(work);
    mark(*w, {"a_big", "b", "c"});

    // The first queued answer goes to the special-file warning; the OK, when queued, answers the
    // abort message.
    m_fakes->messages.enqueue(specialYes ? MsgAnswer::Yes : MsgAnswer::No);
    if (!messagesAfterWarning.isEmpty())
        m_fakes->messages.enqueue(MsgAnswer::Ok);
    bool sawProgress = false;
    bool cancelled = false;
    // Acts only while the progress window exists, and cancels at most once however many passes
    // follow.
    m_fakes->events.setOnTurn([&](int) {
        StatusForm* status = w->progressWindow();
        if (!status)
            return;
        sawProgress = true;
        const bool now = (cancel == "between" && w->Run.FilesErased == 1) ||
                         (cancel == "during" && w->Run.FilesErased == 0 && w->Run.BytesErased > 0);
        if (now && !cancelled) {
            cancelled = true;
            status->btnCancel->click();
        }
    });
    ConfirmKeys confirm(keys);
    w->MenuFileDelete->trigger();

    // The special-file warning is always the first box, because "c" is read-only.
    QCOMPARE(messageTexts(), QStringList{SpecialFileWarningText()} + messagesAfterWarning);
    QCOMPARE(m_fakes->messages.unexpected(), 0);
    if (!messagesAfterWarning.isEmpty()) {
        const auto& box = m_fakes->messages.shown().last();
        QCOMPARE(box.title, QStringLiteral("Deletion Aborted"));
        // An abort by No is reported as information; an abort by Cancel as an exclamation.
        QCOMPARE(box.icon, cancel.isEmpty() ? platform::MsgIcon::Information
                                            : platform::MsgIcon::Exclamation);
    }
    QCOMPARE(confirm.questions, keys.isEmpty() ? QStringList{} : QStringList{kFileConfirm});
    QCOMPARE(entries(work), left);
    QCOMPARE(sawProgress, progressShown);
    QVERIFY(!w->progressWindow());
    // The totals cover all three marked files, 300 * 1024 + 2 + 2 = 307204 bytes, even when the
    // run ended early or never began.
    QCOMPARE(w->Run.TotalFiles, 3);
    QCOMPARE(w->Run.TotalBytes, 300 * 1024 + 4);
    // The list shows only files, so the folder "keep" is not among its rows.
    QCOMPARE(w->LstDisplay->count(), int(left.size()) - 1); // the list shows what is left
    QVERIFY(!w->runInProgress());
    // Whatever the ending, the delete command and the folder tree are enabled again afterwards.
    QVERIFY(w->MenuFileDelete->isEnabled() && w->Dir1->isEnabled());
}

// Nothing marked: the question depends on what the folder holds, as the
// ordinary listing sees it (a hidden subfolder does not count, yet is erased).
void tst_DeleteCommand::folderCase_data() {
    QTest::addColumn<QList<QByteArray>>("files"); // below vol/work; "x/" makes a folder
    QTest::addColumn<QString>("question");        // before the folder's path
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("key");

    const QString sub = QStringLiteral("Delete the following folder and all the subfolders "
                                       "beneath it?");
    const QString both = QStringLiteral("No files selected.  Delete the following folder and all "
                                        "the subfolders beneath it?");
    const QString filesOnly =
        QStringLiteral("No files selected.  Delete all the files shown in the "
                       "following folder now?");
    const QString allFiles =
        QStringLiteral("Answering \"Yes\" will PERMANENTLY delete ALL the files!");
    QTest::newRow("subfolders only") << QList<QByteArray>{"s/", "s/s1", "s/t/", "s/t/t1"} << sub
                                     << kTreeWarning << int(Qt::Key_Y);
    QTest::newRow("files and subfolders")
        << QList<QByteArray>{"f1", "s/", "s/s1"} << both << kTreeWarning << int(Qt::Key_Y);
    QTest::newRow("files and subfolders, No")
        << QList<QByteArray>{"f1", "s/", "s/s1"} << both << kTreeWarning << int(Qt::Key_N);
    QTest::newRow("files only") << QList<QByteArray>{"f1", "f2"} << filesOnly << allFiles
                                << int(Qt::Key_Y);
    // The ordinary listing does not see the hidden folder ".h", so the files-only question is
    // asked; Yes still removes the whole work folder with it.
    QTest::newRow("only subfolder hidden")
        << QList<QByteArray>{"f1", ".h/", ".h/h1"} << filesOnly << allFiles << int(Qt::Key_Y);
    QTest::newRow("empty: only the offer")
        << QList<QByteArray>{}
        << QStringLiteral("The following folder is empty, and no subfolders exist.  Would you like "
                          "to remove it now?")
        << QStringLiteral("Answering \"Yes\" will PERMANENTLY remove the folder.")
        << int(Qt::Key_Y);
}

void tst_DeleteCommand::folderCase() {
    QFETCH(QList<QByteArray>, files);
    QFETCH(QString, question);
    QFETCH(QString, warning);
    QFETCH(int, key);

    const QByteArray work = m_fx->makeFolder("vol/work");
    for (const QByteArray& f : files) {
        if (f.endsWith('/'))
            m_fx->makeFolder("vol/work/" + f.chopped(1));
        else
            m_fx->makeFile("vol/work/" + f, "data of " + f);
    }
    auto w = openWindow(work);
    ConfirmKeys confirm({key});
    w->MenuFileDelete->trigger();

    // Each question is its text, two carriage returns and then the folder's shown path.
    QCOMPARE(confirm.questions, QStringList{question + QStringLiteral("\r\r") + shown(work)});
    QCOMPARE(confirm.warnings, QStringList{warning});
    QCOMPARE(confirm.unexpected, 0);
    QCOMPARE(messageTexts(), QStringList{});
    // On Yes the work folder itself is gone in every row, and the tree has moved up to "vol",
    // which is left empty.
    if (key == Qt::Key_Y) {
        QVERIFY(!present(work));
        QCOMPARE(w->Dir1->Path(), m_vol);
        QCOMPARE(entries(m_vol), QStringList{});
    } else {
        // Only the No row gets here: both the file and the subfolder are still there and the tree
        // stays on the folder.
        QCOMPARE(entries(work), (QStringList{"f1", "s"}));
        QCOMPARE(w->Dir1->Path(), work);
    }
    QVERIFY(!w->progressWindow());
}

// After the last file of a folder, the folder and each parent left empty are
// offered in turn, up to the volume's root, which is never offered.
void tst_DeleteCommand::emptyFolderChain_data() {
    QTest::addColumn<bool>("hiddenInMiddle");
    QTest::newRow("up to the root") << false;
    QTest::newRow("a folder holding a hidden file") << true;
}

void tst_DeleteCommand::emptyFolderChain() {
    QFETCH(bool, hiddenInMiddle);
    const QByteArray a = m_fx->makeFolder("vol/a");
    const QByteArray b = m_fx->makeFolder("vol/a/b");
    const QByteArray c = m_fx->makeFolder("vol/a/b/c");
    m_fx->makeFile("vol/a/b/c/f", "f");
    if (hiddenInMiddle)
        m_fx->makeFile("vol/a/b/.h", "h");
    auto w = openWindow(c);
    mark(*w, {"f"});
    // Four Yes keys: one for the file confirmation and one each for up to three offers, c, b and
    // a.
    ConfirmKeys confirm({Qt::Key_Y, Qt::Key_Y, Qt::Key_Y, Qt::Key_Y});
    w->MenuFileDelete->trigger();

    const QString offer = QStringLiteral("The following folder is empty, and no subfolders exist.  "
                                         "Would you like to remove it now?\r\r");
    QStringList expected{kFileConfirm, offer + shown(c), offer + shown(b)};
    // With a hidden file in b, b is still offered, as the ordinary listing shows it empty, but its
    // removal fails, so a still holds b and is never offered.
    if (!hiddenInMiddle)
        expected << offer + shown(a);
    QCOMPARE(confirm.questions, expected);
    QCOMPARE(confirm.unexpected, 0);
    // "vol" is the volume root and is neither offered nor removed.
    QVERIFY(present(m_vol));
    QVERIFY(!present(c));
    if (hiddenInMiddle) {
        QCOMPARE(entries(b), QStringList{".h"}); // its removal failed; a now has a subfolder
        QCOMPARE(w->Dir1->Path(), a);
    } else {
        QVERIFY(!present(a));
        QCOMPARE(w->Dir1->Path(), m_vol);
    }
}

// Shown once per folder, also when it was answered No; a change of folder
// brings it back.
void tst_DeleteCommand::specialWarningOncePerFolder() {
    const QByteArray work = m_fx->makeFolder("vol/work");
    const QByteArray r = m_fx->makeFile("vol/work/r", "r");
    QVERIFY(::chmod(r.constData(), 0444) == 0);
    m_fx->makeFile("vol/work/n", "n");
    auto w = openWindow(work);
    mark(*w, {"r"});

    // First command: No to the warning, then OK to the abort message.
    m_fakes->messages.enqueue(MsgAnswer::No);
    m_fakes->messages.enqueue(MsgAnswer::Ok);
    w->MenuFileDelete->trigger();
    QCOMPARE(messageTexts(), (QStringList{SpecialFileWarningText(), kNothingDeleted}));

    {
        // The same folder again: no warning this time, straight to the confirmation, so the box
        // count stays at 2.
        ConfirmKeys confirm({Qt::Key_N});
        w->MenuFileDelete->trigger();
        QCOMPARE(confirm.questions, QStringList{kFileConfirm});
        QCOMPARE(m_fakes->messages.shown().size(), 2);
    }

    // Leaving the folder and coming back is a change of folder, so the warning returns as the
    // third box.
    QVERIFY(w->Dir1->setPath(m_vol));
    QVERIFY(w->Dir1->setPath(work));
    mark(*w, {"r"});
    m_fakes->messages.enqueue(MsgAnswer::No);
    m_fakes->messages.enqueue(MsgAnswer::Ok);
    w->MenuFileDelete->trigger();
    QCOMPARE(m_fakes->messages.shown().size(), 4);
    QCOMPARE(m_fakes->messages.shown().at(2).text, SpecialFileWarningText());
    QCOMPARE(entries(work), (QStringList{"n", "r"}));
}

// Shift+Del on a list with no files: nothing to mark, so the folder case.
void tst_DeleteCommand::deleteAllOnEmptyListKeys() {
    const QByteArray work = m_fx->makeFolder("vol/work");
    m_fx->makeFolder("vol/work/s");
    auto w = openWindow(work);
    // The window must be active for the key press to reach the list.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(w->LstDisplay->count(), 0);
    ConfirmKeys confirm({Qt::Key_N});
    QTest::keyClick(w->LstDisplay, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(confirm.questions,
             QStringList{QStringLiteral("Delete the following folder and all the subfolders "
                                        "beneath it?\r\r") +
                         shown(work)});
    // No to the folder question leaves the subfolder in place.
    QVERIFY(present(work + "/s"));
}

// Del while the tree highlights another folder than the open one: that folder
// is opened, nothing in it is marked, and the folder case applies to it.
void tst_DeleteCommand::delOpensHighlightedFolder() {
    const QByteArray work = m_fx->makeFolder("vol/work");
    m_fx->makeFile("vol/work/w1", "w");
    const QByteArray one = m_fx->makeFolder("vol/work/one");
    m_fx->makeFile("vol/work/one/o1", "o");
    auto w = openWindow(work);
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    mark(*w, {"w1"});
    // Moves the tree's highlight to its first entry without opening it: the path is still the work
    // folder until Del.
    w->Dir1->setListIndex(0);
    QCOMPARE(w->Dir1->Path(), work);

    ConfirmKeys confirm({Qt::Key_N});
    QTest::keyClick(w->LstDisplay, Qt::Key_Delete);
    QCOMPARE(confirm.questions,
             QStringList{QStringLiteral("No files selected.  Delete all the files shown in the "
                                        "following folder now?\r\r") +
                         shown(one)});
    QCOMPARE(w->Dir1->Path(), one);
    // The mark on w1 was in the old folder and is dropped; after No nothing in either folder is
    // erased.
    QVERIFY(present(work + "/w1"));
    QVERIFY(present(one + "/o1"));
}

// A double-click marks the row under the pointer and runs the command on it.
void tst_DeleteCommand::doubleClickErasesTheRow() {
    const QByteArray work = m_fx->makeFolder("vol/work");
    m_fx->makeFile("vol/work/a", "a");
    m_fx->makeFile("vol/work/b", "b");
    m_fx->makeFolder("vol/work/sub");
    auto w = openWindow(work);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The rows are a then b, so the double-click aims at b.
    QCOMPARE(w->realName(1), QByteArray("b"));
    const QPoint at = w->LstDisplay->visualItemRect(w->LstDisplay->item(1)).center();
    ConfirmKeys confirm({Qt::Key_Y});
    // A click then a double-click at the row's centre, as a user's pointer would give them.
    QTest::mouseClick(w->LstDisplay->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->LstDisplay->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(confirm.questions, QStringList{kFileConfirm});
    QCOMPARE(entries(work), (QStringList{"a", "sub"}));
}

// Closing the window in the middle of a file: the file is finished, the run
// stops without a message, the window then closes. Meanwhile the commands that
// could change the folder or the list are not taken, and a changed selection
// changes nothing.
void tst_DeleteCommand::closeDuringRunFinishesFileThenEnds() {
    const QByteArray work = m_fx->makeFolder("vol/work");
    m_fx->makeFile("vol/work/a_big", QByteArray(300 * 1024, 'x'));
    m_fx->makeFile("vol/work/b", "b");
    m_fx->makeFile("vol/work/z", "z");
    m_fx->makeFolder("vol/work/sub");
    auto w = openWindow(work);
    mark(*w, {"a_big", "b"});
    QSignalSpy unloaded(w.get(), &frmMain::unloaded);

    bool acted = false;
    QList<bool> enabledDuring;
    m_fakes->events.setOnTurn([&](int) {
        // Acts once, on the first pass where bytes of "a_big" have been written but the run is
        // still going.
        if (acted || !w->progressWindow() || w->Run.BytesErased == 0)
            return;
        acted = true;
        // Eight commands that could change the folder or the list, all of which must be off while
        // the run goes on.
        enabledDuring = {w->MenuFileDelete->isEnabled(),
                         w->MenuFileDeleteAll->isEnabled(),
                         w->MenuFileRefresh->isEnabled(),
                         w->MenuFileSort->isEnabled(),
                         w->Dir1->isEnabled(),
                         w->Drv_DriveList->isEnabled(),
                         w->MenuCheckForUpdates->isEnabled(),
                         w->MenuHelpShowQuickStart->isEnabled()};
        // Marking another row, sorting, a second delete and a tree change are tried mid-run; none
        // of them may take effect.
        mark(*w, {"z"});
        w->MenuFileSort_Click();
        w->MenuFileDelete_Click();
        w->Dir1->setListIndex(0);
        w->Dir1_MouseUp();
        w->close();
        // A close requested mid-run does not hide the window yet.
        QVERIFY(w->isVisible());
    });
    ConfirmKeys confirm({Qt::Key_Y});
    w->MenuFileDelete->trigger();

    QCOMPARE(enabledDuring, QList<bool>(8, false));
    QVERIFY(w->MenuCheckForUpdates->isEnabled() && w->MenuFileRefresh->isEnabled());
    QCOMPARE(confirm.questions, QStringList{kFileConfirm});
    QCOMPARE(messageTexts(), QStringList{});
    // Only "a_big" was finished; "b" was marked but never touched, and "z" was not added to the
    // run.
    QCOMPARE(w->Run.FilesErased, 1);
    QCOMPARE(entries(work), (QStringList{"b", "sub", "z"}));
    QCOMPARE(testsupport::readAll(work + "/b"), QByteArray("b"));
    // The sort command was not taken, so sorting by date stays off.
    QVERIFY(!w->SortByDate);
    // The window unloads exactly once, after the run has stopped.
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!w->isVisible());
    QVERIFY(QFile::exists(SettingsFile)); // the placement was saved
}

// Cancel between two files three levels below the folder being erased.
void tst_DeleteCommand::cancelThreeLevelsDeep() {
    const QByteArray top = m_fx->makeFolder("vol/top");
    m_fx->makeFile("vol/top/t1", "t");
    m_fx->makeFolder("vol/top/l1");
    m_fx->makeFile("vol/top/l1/x1", "x");
    m_fx->makeFolder("vol/top/l1/l2");
    m_fx->makeFile("vol/top/l1/l2/x2", "x");
    const QByteArray l3 = m_fx->makeFolder("vol/top/l1/l2/l3");
    for (const char* f : {"a", "b", "c"})
        m_fx->makeFile(QByteArray("vol/top/l1/l2/l3/") + f, f);
    const QByteArray l4 = m_fx->makeFolder("vol/top/l1/l2/l3/l4");
    m_fx->makeFile("vol/top/l1/l2/l3/l4/d", "d");
    // Nothing is marked and the folder holds files and subfolders, so this is the folder case
    // answered by one Yes.
    auto w = openWindow(top);

    bool cancelled = false;
    m_fakes->events.setOnTurn([&](int) {
        // Cancel once two files are erased; the hook runs between files.
        if (!cancelled && w->progressWindow() && w->Run.FilesErased == 2) {
            cancelled = true;
            w->progressWindow()->btnCancel->click();
        }
    });
    ConfirmKeys confirm({Qt::Key_Y});
    w->MenuFileDelete->trigger();

    QCOMPARE(messageTexts(),
             QStringList{QStringLiteral("Deletion process aborted: 2 files were deleted.")});
    // Erasing goes deepest first: "d" and one file of l3 are the two erased and the emptied l4 is
    // removed, leaving two of l3's files; the folders above are untouched.
    QVERIFY(!present(l4));
    QCOMPARE(entries(l3).size(), 2);
    QCOMPARE(entries(top + "/l1/l2"), (QStringList{"l3", "x2"}));
    QCOMPARE(entries(top + "/l1"), (QStringList{"l2", "x1"}));
    QCOMPARE(entries(top), (QStringList{"l1", "t1"}));
    QVERIFY(!w->progressWindow());
    QCOMPARE(w->Dir1->Path(), top);
    // The total counts all seven files of the tree: t1, x1, x2, a, b, c and d.
    QCOMPARE(w->Run.TotalFiles, 7);
}

// A volume's root is asked about once more when it has subfolders, and is
// never removed itself.
void tst_DeleteCommand::volumeRoot_data() {
    QTest::addColumn<bool>("subfolder");
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("with a subfolder, No to the root question")
        << true << QList<int>{Qt::Key_Y, Qt::Key_N};
    QTest::newRow("with a subfolder, Yes") << true << QList<int>{Qt::Key_Y, Qt::Key_Y};
    QTest::newRow("files only") << false << QList<int>{Qt::Key_Y};
}

void tst_DeleteCommand::volumeRoot() {
    QFETCH(bool, subfolder);
    QFETCH(QList<int>, keys);
    m_fx->makeFile("vol/r1", "r");
    if (subfolder) {
        m_fx->makeFolder("vol/s");
        m_fx->makeFile("vol/s/s1", "s");
    }
    auto w = openWindow(m_vol);
    bool sawProgress = false;
    m_fakes->events.setOnTurn([&](int) { sawProgress = sawProgress || w->progressWindow(); });
    ConfirmKeys confirm(keys);
    w->MenuFileDelete->trigger();

    QStringList expected{
        (subfolder ? QStringLiteral("No files selected.  Delete the following folder and all the "
                                    "subfolders beneath it?")
                   : QStringLiteral("No files selected.  Delete all the files shown in the "
                                    "following folder now?")) +
        QStringLiteral("\r\r") + shown(m_vol)};
    // A root with subfolders brings a second question after the first Yes.
    if (subfolder)
        expected << QStringLiteral("The following folder appears to be a ROOT folder with "
                                   "subfolders.  Are you sure you want delete it?\r\r") +
                        shown(m_vol);
    QCOMPARE(confirm.questions, expected);
    QCOMPARE(confirm.unexpected, 0);
    // Erasing happens only when the last key is Yes; the files-only row has a single Yes.
    const bool erased = keys.last() == Qt::Key_Y;
    QCOMPARE(sawProgress, erased);
    QCOMPARE(entries(m_vol), erased ? QStringList{} : (QStringList{"r1", "s"}));
    // Whatever was erased, the root itself stays, and the tree stays on it.
    QVERIFY(present(m_vol));
    QCOMPARE(w->Dir1->Path(), m_vol);
}

// Where an overwrite may not reach the old data, the user is warned once per
// folder before the confirmation; No ends the command with nothing changed.
void tst_DeleteCommand::overwriteWarning_data() {
    QTest::addColumn<QByteArray>("fsName");
    QTest::addColumn<int>("reach");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("goOn");

    const int no = int(platform::OverwriteReach::No);
    const int unknown = int(platform::OverwriteReach::Unknown);
    const int yes = int(platform::OverwriteReach::Yes);
    QTest::newRow("btrfs, marked, No") << QByteArray("btrfs") << no << true << false;
    QTest::newRow("btrfs, folder, No") << QByteArray("btrfs") << no << false << false;
    QTest::newRow("btrfs, folder, Yes") << QByteArray("btrfs") << no << false << true;
    QTest::newRow("nfs, marked, Yes") << QByteArray("nfs") << unknown << true << true;
    QTest::newRow("ext4: no warning") << QByteArray("ext4") << yes << true << true;
}

void tst_DeleteCommand::overwriteWarning() {
    QFETCH(QByteArray, fsName);
    QFETCH(int, reach);
    QFETCH(bool, marked);
    QFETCH(bool, goOn);

    const QByteArray work = m_fx->makeFolder("vol/work");
    m_fx->makeFile("vol/work/f1", "f");
    m_fx->makeFolder("vol/work/s");
    // The fake file-system service reports this kind for the folder being erased.
    const platform::FileSystemKind kind{fsName, platform::OverwriteReach(reach)};
    m_fakes->fileSystems.answer = kind;
    auto w = openWindow(work);
    if (marked)
        mark(*w, {"f1"});
    // Only a reach of Yes skips the warning; both No and Unknown warn.
    const bool warns = kind.reach != platform::OverwriteReach::Yes;

    const QString question = marked ? kFileConfirm
                                    : QStringLiteral("No files selected.  Delete the following "
                                                     "folder and all the subfolders beneath "
                                                     "it?\r\r") +
                                          shown(work);
    // Two No keys, one for each command below; the first is not used when the warning is answered
    // No.
    ConfirmKeys confirm({Qt::Key_N, Qt::Key_N});
    // The warning's answer is queued first; after No the OK answers the abort message.
    if (warns)
        m_fakes->messages.enqueue(goOn ? MsgAnswer::Yes : MsgAnswer::No);
    if (warns && !goOn)
        m_fakes->messages.enqueue(MsgAnswer::Ok);
    w->MenuFileDelete->trigger();
    QStringList expected;
    if (warns)
        expected << OverwriteWarningText(kind);
    if (warns && !goOn)
        expected << kNothingDeleted;
    QCOMPARE(messageTexts(), expected);
    if (warns) {
        QCOMPARE(m_fakes->messages.shown().first().title, OverwriteWarningTitle());
        QCOMPARE(m_fakes->messages.shown().first().buttons, platform::MsgButtons::YesNo);
        QCOMPARE(m_fakes->messages.shown().first().icon, platform::MsgIcon::Exclamation);
    }
    // After No to the warning the confirmation is never asked; after Yes it is, and N leaves
    // everything.
    QCOMPARE(confirm.questions, goOn ? QStringList{question} : QStringList{});

    // Again in the same folder: no second warning, straight to the question.
    w->MenuFileDelete->trigger();
    QCOMPARE(messageTexts(), expected);
    QCOMPARE(confirm.questions.size(), goOn ? 2 : 1);
    QCOMPARE(confirm.questions.last(), question);
    // Every question here was answered No, so the folder is as it was built.
    QCOMPARE(entries(work), (QStringList{"f1", "s"}));
    QCOMPARE(m_fakes->messages.unexpected(), 0);
}

// Names with tabs, newlines, tag-like endings and bytes that are not UTF-8
// are erased as the files they name; their look-alikes stay.
void tst_DeleteCommand::oddNamesErasedByRealName() {
    const QByteArray work = m_fx->makeFolder("vol/work");
    const QList<QByteArray> odd{"tab\there", "new\nline", "x    [R]", "bad\xff\xfe"};
    for (const QByteArray& n : odd)
        m_fx->makeFile("vol/work/" + n, "secret");
    // The look-alikes are what the odd names could be mistaken for when shown; they must survive.
    for (const QByteArray& n : {QByteArray("x"), QByteArray("tab"), QByteArray("bad")})
        m_fx->makeFile("vol/work/" + n, "keep");
    m_fx->makeFolder("vol/work/sub");
    auto w = openWindow(work);
    mark(*w, odd);
    // Each odd name is found through realName, so all four rows are marked and none of the
    // look-alikes.
    QCOMPARE(w->LstDisplay->selectedItems().size(), odd.size());
    ConfirmKeys confirm({Qt::Key_Y});
    w->MenuFileDelete->trigger();
    QCOMPARE(w->Run.FilesErased, odd.size());
    QCOMPARE(entries(work), (QStringList{"bad", "sub", "tab", "x"}));
}

QTEST_MAIN(tst_DeleteCommand)
#include "tst_deletecommand.moc"
