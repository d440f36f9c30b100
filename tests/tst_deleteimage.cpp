/*
 * Exercises the delete command on real file systems built inside loop-mounted disk images,
 * checking what is left both in the folder tree and in the raw bytes of the device. Each test
 * skips itself when loop images or the needed mkfs tool are unavailable. It fills an image with
 * folders and marker-filled files, drives the main window through fake message, confirmation and
 * event services, and then inspects the remaining entries. After unmounting, it searches the image
 * for each file's marker. init and cleanup give every test a fresh fixture and reset the program's
 * globals, and cleanup also returns to the starting directory.
 */
#include "browser/frmMain.h"
#include "deletion/overwritewarning.h"
#include "guisupport.h"
#include "loopimage.h"
#include "platform/filesystem.h"
#include "startup/globals.h"
#include "testsupport.h"

#include "deletion/statusform.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using guisupport::ConfirmKeys;
using platform::MsgAnswer;
using testsupport::LoopImage;

// The delete command on real file systems of loop-mounted images: what is left
// on the device after a folder tree is erased, and the overwrite warning as the
// real file-system types give it.
class tst_DeleteImage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void treeGoneNoMarkerLeft();
    void cancelThreeLevelsDeep();
    void overwriteWarningOnRealFileSystem_data();
    void overwriteWarningOnRealFileSystem();

private:
    // Working directory at startup; the tests switch back to it before each unmount and in
    // cleanup, because an image that holds the current directory cannot be unmounted.
    QByteArray m_startDir;
    // Scratch fixture for the running test; its path becomes the program's AppPath and settings
    // location, and it is destroyed in cleanup.
    std::unique_ptr<testsupport::Fixture> m_fx;
};

namespace {

// Gives each file index its own text, so searching the raw image for one marker tells whether that
// particular file's bytes are still on the device; index 0 and index 1 give different markers.
QByteArray markerFor(int i) {
    return "PURGATRON-TREE-MARKER-" + QByteArray::number(i) + "-5e2b71";
}

// Lists a folder through the program's own platform layer and returns the names sorted, so
// comparisons do not depend on the order the file system returns entries in.
QStringList entries(const QByteArray& folder) {
    QList<platform::DirEntry> list;
    platform::listDirectory(folder, platform::ListMode::Full, list);
    QStringList out;
    for (const platform::DirEntry& e : std::as_const(list))
        out << QString::fromUtf8(e.name);
    out.sort();
    return out;
}

// True only when mkdir succeeds, so a folder that already exists counts as a failure.
bool makeFolder(const QByteArray& path) {
    return ::mkdir(path.constData(), 0755) == 0;
}

} // namespace

// Recorded once, before any window has changed the working directory.
void tst_DeleteImage::initTestCase() {
    m_startDir = platform::currentDirectory();
}

// The window reads these globals, so each test sets them afresh; CancelRequested is cleared so a
// cancel left over from an earlier test cannot stop this one.
void tst_DeleteImage::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    AppTitle = QStringLiteral("Purgatron");
    AppPath = m_fx->path() + QStringLiteral("/");
    SettingsFile = m_fx->path() + QStringLiteral("/PURGATRON.INI");
    CancelRequested = false;
}

void tst_DeleteImage::cleanup() {
    // The window made folders of the images current; an image cannot be
    // unmounted while it holds the working directory.
    QVERIFY(::chdir(m_startDir.constData()) == 0);
    // The fixture is released only after the chdir above has moved the process out of any image
    // folder.
    m_fx.reset();
}

// A tree of several levels with hidden entries, a read-only file, a link out of
// the tree and another file system mounted inside it, erased with nothing
// marked: all of it goes but the inner mount with its content; the link's
// target stays; the raw image holds no marker of the erased files.
void tst_DeleteImage::treeGoneNoMarkerLeft() {
    // An empty reason means loop images can be made; any other text skips the test instead of
    // failing it.
    const QString reason = LoopImage::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    // A 64 MiB image made with the default file system, since no mkfs command is given.
    LoopImage outer(64 << 20);
    QVERIFY2(outer.isValid(), qPrintable(outer.error()));

    const QByteArray tree = outer.guardedPath("tree");
    for (const char* f : {"tree", "tree/d1", "tree/.hd", "tree/d1/d2", "tree/d1/d2/d3",
                          "tree/d1/d2/d3/.d4", "tree/d1/inner", "outside"})
        QVERIFY(makeFolder(outer.guardedPath(f)));
    // Sizes run from 100 bytes to 1 MiB, so both tiny files and files spanning many blocks are
    // covered; a file's position in this list picks its marker.
    const QList<QPair<QByteArray, qint64>> files{
        {"tree/f0", 5000},         {"tree/.hidden", 300},
        {"tree/ro", 9000},         {"tree/.hd/h1", 70000},
        {"tree/d1/f1", 4096},      {"tree/d1/d2/f2", 250000},
        {"tree/d1/d2/d3/f3", 100}, {"tree/d1/d2/d3/.d4/f4", 1 << 20}};
    // The files are written with writeDurably so that the check after the unmount below can find
    // every marker on the raw device.
    for (int i = 0; i < files.size(); ++i)
        QVERIFY(testsupport::writeDurably(outer.guardedPath(files[i].first),
                                          testsupport::filledWith(markerFor(i), files[i].second)));
    // A read-only file, one of the special kinds that make the delete ask its extra question.
    QVERIFY(::chmod(outer.guardedPath("tree/ro").constData(), 0444) == 0);
    const QByteArray outsideMarker = "PURGATRON-OUTSIDE-TARGET-9d04c3";
    const QByteArray target = outer.guardedPath("outside/target");
    QVERIFY(testsupport::writeDurably(target, testsupport::filledWith(outsideMarker, 8192)));
    // The link in tree/d1/d2 climbs three levels (d2, d1, tree) to the image root and then points
    // into outside/target; the link itself is erased, but the target's content must survive.
    QVERIFY(::symlink("../../../outside/target",
                      outer.guardedPath("tree/d1/d2/link").constData()) == 0);
    // A folder link out of the tree; deleting the tree must remove the link and not follow it into
    // outside.
    QVERIFY(::symlink("../outside", outer.guardedPath("tree/folderlink").constData()) == 0);

    // Each marker must be present before the delete, or its absence afterwards would prove
    // nothing.
    QVERIFY(outer.unmount());
    for (int i = 0; i < files.size(); ++i)
        QVERIFY2(outer.find(markerFor(i)) >= 0, "the marker must be on the device first");
    QVERIFY(outer.remount());

    // A separate ext4 image is mounted inside the tree at d1/inner; the delete must not cross into
    // it, which is why d1 and inner remain afterwards.
    const QByteArray innerPoint = outer.guardedPath("tree/d1/inner");
    auto inner = std::make_unique<LoopImage>(
        8 << 20,
        QStringList{QStringLiteral("mkfs.ext4"), QStringLiteral("-q"), QStringLiteral("-F")},
        QStringLiteral("ext4"), innerPoint);
    QVERIFY2(inner->isValid(), qPrintable(inner->error()));
    QVERIFY(makeFolder(inner->guardedPath("sub")));
    const QByteArray innerFile = inner->guardedPath("sub/keep");
    QVERIFY(testsupport::writeDurably(innerFile, "inner data"));

    {
        guisupport::FakeServices fakes; // the real mount table
        StartFolder = QFile::decodeName(tree);
        // The window lives only in this block, so it is destroyed before the folders are checked.
        frmMain w(fakes.services());
        w.Form_Load();
        fakes.messages.enqueue(MsgAnswer::Yes); // special files: hidden, read-only, links
        // ConfirmKeys answers the confirmation question with Y and records its text in questions.
        ConfirmKeys confirm({Qt::Key_Y});
        // Nothing is selected in the file list, so the command offers to delete the whole start
        // folder, as the question text checked below shows.
        w.MenuFileDelete->trigger();
        QCOMPARE(confirm.questions.size(), 1);
        QVERIFY(confirm.questions.first().startsWith(
            QStringLiteral("No files selected.  Delete the following folder")));
        QCOMPARE(fakes.messages.shown().size(), 1);
        QCOMPARE(fakes.messages.unexpected(), 0);
        QVERIFY(!w.progressWindow());
        // Worked count: eight files plus two links gives 10 erased entries.
        QCOMPARE(w.Run.FilesErased, files.size() + 2); // the two links as entries
    }

    // Only d1 is kept, because it leads to the inner mount point; hidden folders, the read-only
    // file and the links are all gone.
    QCOMPARE(entries(tree), QStringList{"d1"});
    QCOMPARE(entries(tree + "/d1"), QStringList{"inner"});
    QCOMPARE(entries(innerPoint), (QStringList{"lost+found", "sub"}));
    QCOMPARE(testsupport::readAll(innerFile), QByteArray("inner data"));
    QCOMPARE(testsupport::readAll(target), testsupport::filledWith(outsideMarker, 8192));
    QCOMPARE(entries(outer.guardedPath("outside")), QStringList{"target"});

    // The inner image is released before the outer one is unmounted, because it is mounted inside
    // it.
    QVERIFY(::chdir(m_startDir.constData()) == 0);
    inner.reset();
    QVERIFY(outer.unmount());
    QVERIFY2(outer.find(outsideMarker) >= 0, "the search finds what was left");
    // The outside marker was found above, so the search itself works, and a -1 here means the
    // erased file's bytes are really gone.
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(outer.find(markerFor(i)), qint64(-1));
}

// Cancel between two files three levels down: the count is shown, the folder
// already emptied stays removed, the current folder and its ancestors keep the
// files not yet reached, and those files are untouched on the device.
void tst_DeleteImage::cancelThreeLevelsDeep() {
    // Skipped in the same way as the first test when loop images are unavailable.
    const QString reason = LoopImage::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    LoopImage image(32 << 20);
    QVERIFY2(image.isValid(), qPrintable(image.error()));
    for (const char* f : {"top", "top/l1", "top/l1/l2", "top/l1/l2/l3", "top/l1/l2/l3/l4"})
        QVERIFY(makeFolder(image.guardedPath(f)));
    // One subfolder per level, so the walk's order is known: l4, then l3's files.
    const QList<QByteArray> files{
        "top/l1/l2/l3/l4/d", "top/l1/l2/l3/a", "top/l1/l2/l3/b", "top/l1/l2/l3/c",
        "top/l1/l2/x2",      "top/l1/x1",      "top/t1"};
    // Every file is 20000 bytes of its own marker, and index 0 is the only file in l4.
    for (int i = 0; i < files.size(); ++i)
        QVERIFY(testsupport::writeDurably(image.guardedPath(files[i]),
                                          testsupport::filledWith(markerFor(i), 20000)));

    guisupport::FakeServices fakes;
    StartFolder = QFile::decodeName(image.guardedPath("top"));
    frmMain w(fakes.services());
    w.Form_Load();
    bool cancelled = false;
    // Runs on each event-pump turn and clicks Cancel just once, on the first turn where the
    // progress window is open and exactly two files have been erased.
    fakes.events.setOnTurn([&](int) {
        if (!cancelled && w.progressWindow() && w.Run.FilesErased == 2) {
            cancelled = true;
            w.progressWindow()->btnCancel->click();
        }
    });
    // Answers the message that reports the abort.
    fakes.messages.enqueue(MsgAnswer::Ok);
    ConfirmKeys confirm({Qt::Key_Y});
    w.MenuFileDelete->trigger();

    QCOMPARE(fakes.messages.shown().size(), 1);
    QCOMPARE(fakes.messages.shown().first().text,
             QStringLiteral("Deletion process aborted: 2 files were deleted."));
    QVERIFY(!w.progressWindow());
    // l4 held a single file, so it was emptied and then removed; the second erased file is one of
    // a, b and c in l3.
    QVERIFY(!QFileInfo::exists(QFile::decodeName(image.guardedPath("top/l1/l2/l3/l4"))));
    // l3 had a, b, c and l4; with l4 and one of the three gone, two entries are left, and since
    // their order is not known only the count is checked.
    QCOMPARE(entries(image.guardedPath("top/l1/l2/l3")).size(), 2);
    QCOMPARE(entries(image.guardedPath("top/l1/l2")), (QStringList{"l3", "x2"}));
    QCOMPARE(entries(image.guardedPath("top/l1")), (QStringList{"l2", "x1"}));
    QCOMPARE(entries(image.guardedPath("top")), (QStringList{"l1", "t1"}));
    // Collects the indices from 1 onward whose files still exist, and checks that each one's
    // content is unchanged.
    QList<int> kept;
    for (int i = 1; i < files.size(); ++i) {
        const QByteArray path = image.guardedPath(files[i]);
        if (QFileInfo::exists(QFile::decodeName(path))) {
            QCOMPARE(testsupport::readAll(path), testsupport::filledWith(markerFor(i), 20000));
            kept << i;
        }
    }
    // Six files from index 1 onward, minus the one erased in l3, leaves five.
    QCOMPARE(kept.size(), 5);

    QVERIFY(::chdir(m_startDir.constData()) == 0);
    QVERIFY(image.unmount());
    QCOMPARE(image.find(markerFor(0)), qint64(-1)); // l4's file
    // Exactly one of a, b and c (indices 1 to 3) must be missing.
    int erasedInL3 = 0;
    for (int i = 1; i <= 3; ++i)
        erasedInL3 += kept.contains(i) ? 0 : 1;
    QCOMPARE(erasedInL3, 1);
    // A marker is on the device exactly when its file was kept: erased files leave no trace and
    // kept ones are untouched.
    for (int i = 1; i < files.size(); ++i)
        QCOMPARE(image.find(markerFor(i)) >= 0, kept.contains(i));
}

// The overwrite warning from the real file-system type: on btrfs the user is
// warned (and No changes nothing); on ext4 the confirmation comes directly.
void tst_DeleteImage::overwriteWarningOnRealFileSystem_data() {
    // Columns: the type passed to LoopImage, the image size, and the mkfs command that formats it.
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QStringList>("mkfs");
    // btrfs gets a 128 MiB image and ext4 gets 16 MiB.
    QTest::newRow("btrfs") << "btrfs" << qint64(128 << 20)
                           << QStringList{QStringLiteral("mkfs.btrfs"), QStringLiteral("-q"),
                                          QStringLiteral("-f")};
    QTest::newRow("ext4") << "ext4" << qint64(16 << 20)
                          << QStringList{QStringLiteral("mkfs.ext4"), QStringLiteral("-q"),
                                         QStringLiteral("-F")};
}

void tst_DeleteImage::overwriteWarningOnRealFileSystem() {
    QFETCH(QString, type);
    QFETCH(qint64, size);
    QFETCH(QStringList, mkfs);
    // Checks for this row's mkfs tool, so a missing tool skips only that row.
    const QString reason = LoopImage::unavailableReason(mkfs.first());
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    LoopImage image(size, mkfs, type);
    QVERIFY2(image.isValid(), qPrintable(image.error()));
    const QByteArray work = image.guardedPath("work");
    QVERIFY(makeFolder(work));
    const QByteArray f1 = image.guardedPath("work/f1");
    QVERIFY(testsupport::writeDurably(f1, "contents"));

    guisupport::FakeServices fakes;
    // Real file-system type detection replaces the fake one, so the warning depends on the type
    // actually mounted while everything else stays fake.
    platform::SystemFileSystemTypes real;
    platform::Services services = fakes.services();
    services.fileSystems = &real;
    StartFolder = QFile::decodeName(work);
    frmMain w(services);
    w.Form_Load();
    // The single file f1 is listed and selected, so the delete works on the selection and not on
    // the whole folder.
    QCOMPARE(w.LstDisplay->count(), 1);
    w.LstDisplay->item(0)->setSelected(true);
    const bool btrfs = type == QLatin1String("btrfs");
    // On btrfs, No declines the overwrite warning and Ok dismisses the abort message that follows.
    if (btrfs) {
        fakes.messages.enqueue(MsgAnswer::No);
        fakes.messages.enqueue(MsgAnswer::Ok);
    }
    // On ext4 the confirmation is reached and N declines it; on btrfs the warning stops the
    // command before any question is asked.
    ConfirmKeys confirm({Qt::Key_N});
    w.MenuFileDelete->trigger();

    const QList<platform::MsgRequest>& shown = fakes.messages.shown();
    if (btrfs) {
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].title, OverwriteWarningTitle());
        QVERIFY2(shown[0].text.contains(QStringLiteral(" btrfs ")), qPrintable(shown[0].text));
        QCOMPARE(shown[1].text,
                 QStringLiteral("Deletion process aborted: no files or folders were deleted."));
        QCOMPARE(confirm.questions, QStringList{});
    } else {
        QCOMPARE(shown.size(), 0);
        QCOMPARE(confirm.questions,
                 QStringList{QStringLiteral("\rDelete all selected files now?")});
    }
    // Whichever way the command was declined, f1 keeps its content.
    QCOMPARE(testsupport::readAll(f1), QByteArray("contents"));
    // Leaves the image folder so the image can be unmounted when it goes out of scope.
    QVERIFY(::chdir(m_startDir.constData()) == 0);
}

QTEST_MAIN(tst_DeleteImage)
#include "tst_deleteimage.moc"
