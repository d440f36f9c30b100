/*
 * Tests for the special-file warning, the scan of a folder tree for such files, and the counting
 * of a tree before erasing it. Each test builds real files in a fresh temporary fixture. A
 * scripted responder answers every message box from queued answers and records what it showed, and
 * a counting pump records event turns. WarnSpecialFile and ScanForSpecialFiles report a "No"
 * answer through the global CancelRequested, so every test clears that flag first. CountFolderTree
 * writes its totals to a recording sink and to a DeletionRun, and the tests check both.
 */
#include "deletion/countfoldertree.h"
#include "deletion/deletionrun.h"
#include "deletion/specialfiles.h"
#include "platform/eventpump.h"
#include "platform/foldertree.h"
#include "platform/scriptedresponder.h"
#include "recordingsink.h"
#include "testsupport.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using platform::MsgAnswer;

// The responder and the event pump live as long as the test object, so init clears them before
// each test function.
class tst_SpecialFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void warnSpecialFile_data();
    void warnSpecialFile();
    void scanWarnsOnceAndStopsOnNo();
    void scanSeesHiddenFolders();
    void countFolderTree_data();
    void countFolderTree();
    void countShowsRunningTotals();
    void walkNeverFollowsLinks();

private:
    // Rebuilt in init and dropped in cleanup, so files made by one test never reach the next.
    std::unique_ptr<testsupport::Fixture> m_fx;
    platform::ScriptedResponder m_messages;
    platform::CountingEventPump m_events;
};

void tst_SpecialFiles::initTestCase() {
    // The C locale makes the byte totals group digits with commas, as in "5,368,710,620", whatever
    // the host locale is.
    QLocale::setDefault(QLocale::c());
}

void tst_SpecialFiles::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    QVERIFY(m_fx->isValid());
    m_messages.clear();
    m_events.reset();
    // A "No" in an earlier test leaves this global set, and the checks below expect it false at
    // the start.
    CancelRequested = false;
}

void tst_SpecialFiles::cleanup() {
    m_fx.reset();
}

// Each row gives a kind of path and whether WarnSpecialFile must treat it as special. The
// "missing" path is never created, so its attributes cannot be read.
void tst_SpecialFiles::warnSpecialFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("special");
    QTest::newRow("ordinary file") << QStringLiteral("ordinary") << false;
    QTest::newRow("read-only") << QStringLiteral("readonly") << true;
    QTest::newRow("hidden") << QStringLiteral("hidden") << true;
    // A name starting with a dot that is also read-only carries two attributes, but it must still
    // raise only one box.
    QTest::newRow("read-only and hidden: one warning") << QStringLiteral("readonly-hidden") << true;
    QTest::newRow("link") << QStringLiteral("link") << true;
    QTest::newRow("FIFO") << QStringLiteral("fifo") << true;
    QTest::newRow("attributes cannot be read") << QStringLiteral("missing") << true;
}

void tst_SpecialFiles::warnSpecialFile() {
    QFETCH(QString, kind);
    QFETCH(bool, special);
    QByteArray path;
    if (kind == QLatin1String("ordinary")) {
        path = m_fx->makeFile("plain", "x");
    } else if (kind == QLatin1String("readonly")) {
        path = m_fx->makeFile("ro", "x");
        ::chmod(path.constData(), 0444);
    } else if (kind == QLatin1String("hidden")) {
        path = m_fx->makeFile(".hidden", "x");
    } else if (kind == QLatin1String("readonly-hidden")) {
        path = m_fx->makeFile(".ro", "x");
        ::chmod(path.constData(), 0444);
    } else if (kind == QLatin1String("link")) {
        // guardedPath only forms a path inside the fixture. The link's target is an ordinary file,
        // so only the link itself can make this case special.
        path = m_fx->guardedPath("link");
        QCOMPARE(::symlink(m_fx->makeFile("plain", "x").constData(), path.constData()), 0);
    } else if (kind == QLatin1String("fifo")) {
        path = m_fx->guardedPath("fifo");
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    } else {
        // Nothing is created here, so the lookup of attributes fails.
        path = m_fx->guardedPath("missing");
    }

    // Each kind runs once with Yes and once with No. Only a special file answered No may set
    // CancelRequested. The queue, the flag and warned are reset on each pass so that nothing
    // carries over from the Yes pass.
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        m_messages.clear();
        CancelRequested = false;
        m_messages.enqueue(answer);
        bool warned = false;
        // warned follows whether a box was shown, not which answer was given, so a special file
        // leaves it true in both passes.
        WarnSpecialFile(path, warned, m_messages);
        QCOMPARE(warned, special);
        QCOMPARE(m_messages.shown().size(), special ? 1 : 0);
        QCOMPARE(CancelRequested, special && answer == MsgAnswer::No);
        if (special) {
            const platform::MsgRequest& box = m_messages.shown().first();
            QCOMPARE(box.title, QStringLiteral("SPECIAL FILES HAVE BEEN MARKED"));
            QCOMPARE(box.buttons, platform::MsgButtons::YesNo);
            QCOMPARE(box.icon, platform::MsgIcon::Critical);
            QVERIFY(box.text.startsWith(QStringLiteral(
                "Some files marked to delete have attributes set that indicate they are "
                "\"special\" files.  Files with attributes such as \"ReadOnly\", \"Hidden\", and "
                "\"System\" are generally not meant to be deleted.")));
            QVERIFY(box.text.endsWith(QStringLiteral(
                "getting them back after deletion will not be possible!\r\rAre you absolutely "
                "sure you want to delete all selected files now?")));
        }
    }
}

// One warning covers the whole tree even though it holds two hidden files. A second scan with
// warned already set stays silent, and a No stops the scan and asks the run to stop.
void tst_SpecialFiles::scanWarnsOnceAndStopsOnNo() {
    m_fx->makeFolder("top");
    m_fx->makeFolder("top/sub");
    m_fx->makeFile("top/plain", "x");
    m_fx->makeFile("top/sub/.first", "x");
    m_fx->makeFile("top/sub/.second", "x");
    QByteArray folder = m_fx->guardedPath("top");

    // Yes: one warning for the whole tree; the folder gets its "/".
    m_messages.enqueue(MsgAnswer::Yes);
    bool warned = false;
    ScanForSpecialFiles(folder, warned, m_messages, m_events);
    // ScanForSpecialFiles takes the folder by reference and leaves it ending in '/'.
    QCOMPARE(folder, m_fx->guardedPath("top") + '/');
    QVERIFY(warned);
    QCOMPARE(m_messages.shown().size(), 1);
    QVERIFY(!CancelRequested);

    // Once warned for the folder, nothing more is shown.
    ScanForSpecialFiles(folder, warned, m_messages, m_events);
    QCOMPARE(m_messages.shown().size(), 1);

    // No: the scan stops and asks the run to stop.
    warned = false;
    m_messages.clear();
    m_messages.enqueue(MsgAnswer::No);
    ScanForSpecialFiles(folder, warned, m_messages, m_events);
    QCOMPARE(m_messages.shown().size(), 1);
    QVERIFY(CancelRequested);
    QCOMPARE(m_messages.unexpected(), 0);
    // The scan turns the event pump at least once while it walks.
    QVERIFY(m_events.turns() >= 1);
}

// The only special file is a read-only file inside ".cache". A warning therefore shows that the
// scan descends into dot-named folders.
void tst_SpecialFiles::scanSeesHiddenFolders() {
    m_fx->makeFolder("top");
    m_fx->makeFolder("top/.cache");
    m_fx->makeFile("top/.cache/deep", "x");
    ::chmod(m_fx->guardedPath("top/.cache/deep").constData(), 0444);
    m_fx->makeFile("top/plain", "x");
    QByteArray folder = m_fx->guardedPath("top");
    m_messages.enqueue(MsgAnswer::Yes);
    bool warned = false;
    ScanForSpecialFiles(folder, warned, m_messages, m_events);
    QVERIFY(warned);
}

// Folders and files are relative to "top". Each file holds the single byte "x", so the byte total
// equals the file count. The folder count in the text includes "top" itself, so the empty row
// reads "1 folder" and the row with two subfolders reads "3 folders".
void tst_SpecialFiles::countFolderTree_data() {
    QTest::addColumn<QByteArrayList>("folders");
    QTest::addColumn<QByteArrayList>("files");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("empty folder") << QByteArrayList{} << QByteArrayList{}
                                  << "Total Files to Erase: 0 in 1 folder"
                                  << "Total Bytes to Erase: 0";
    QTest::newRow("files, no subfolders") << QByteArrayList{} << QByteArrayList{"a", "b", ".c"}
                                          << "Total Files to Erase: 3 in 1 folder"
                                          << "Total Bytes to Erase: 3";
    QTest::newRow("two subfolders, five files")
        << QByteArrayList{"s1", "s2"} << QByteArrayList{"a", "s1/b", "s1/c", "s2/d", "s2/e"}
        << "Total Files to Erase: 5 in 3 folders"
        << "Total Bytes to Erase: 5";
    // The two nested dot-named folders plus "top" make the three folders.
    QTest::newRow("hidden subfolder counts")
        << QByteArrayList{".hidden", ".hidden/deeper"} << QByteArrayList{".hidden/deeper/x"}
        << "Total Files to Erase: 1 in 3 folders"
        << "Total Bytes to Erase: 1";
}

void tst_SpecialFiles::countFolderTree() {
    QFETCH(QByteArrayList, folders);
    QFETCH(QByteArrayList, files);
    QFETCH(QString, entries);
    QFETCH(QString, bytes);
    m_fx->makeFolder("top");
    for (const QByteArray& f : folders)
        m_fx->makeFolder("top/" + f);
    for (const QByteArray& f : files)
        m_fx->makeFile("top/" + f, "x");
    DeletionRun run;
    RecordingSink sink;
    // This call passes a trailing '/' while the later tests pass none, so the counts hold for both
    // forms of the path.
    CountFolderTree(m_fx->guardedPath("top") + '/', run, sink);
    // sink.text keeps the last text written to each line.
    QCOMPARE(sink.text[ProgressLine::TotalEntries], entries);
    QCOMPARE(sink.text[ProgressLine::TotalBytes], bytes);
    QCOMPARE(run.TotalFiles, qint64(files.size()));
    // TotalFolders counts only the subfolders: the "two subfolders" row expects 2 here although
    // its text says "3 folders".
    QCOMPARE(run.TotalFolders, qint64(folders.size()));
}

// After "sub" finishes, the totals are 1 file of 1,500 bytes. After "top" finishes, the 5 GiB file
// is added: 5 << 30 = 5,368,709,120, plus 1,500, gives 5,368,710,620, which does not fit in 32
// bits.
void tst_SpecialFiles::countShowsRunningTotals() {
    // Written at the end of every folder, the deepest first; sizes are 64-bit.
    m_fx->makeFolder("top");
    m_fx->makeFolder("top/sub");
    m_fx->makeFile("top/sub/a", QByteArray(1500, 'x'));
    // Created empty, then truncate extends it sparsely to 5 GiB, so it takes almost no disk space.
    const QByteArray sparse = m_fx->makeFile("top/big");
    QCOMPARE(::truncate(sparse.constData(), 5LL << 30), 0);
    DeletionRun run;
    RecordingSink sink;
    CountFolderTree(m_fx->guardedPath("top"), run, sink);
    QCOMPARE(sink.linesOf(ProgressLine::TotalEntries),
             (QStringList{"Total Files to Erase: 1 in 2 folders",
                          "Total Files to Erase: 2 in 2 folders"}));
    QCOMPARE(sink.linesOf(ProgressLine::TotalBytes),
             (QStringList{"Total Bytes to Erase: 1,500", "Total Bytes to Erase: 5,368,710,620"}));
}

// A symlink inside "top" points at a folder holding two 2-byte files. The walk must list the link
// as a file and never enter it.
void tst_SpecialFiles::walkNeverFollowsLinks() {
    m_fx->makeFolder("outside");
    m_fx->makeFile("outside/o1", "xx");
    m_fx->makeFile("outside/o2", "xx");
    m_fx->makeFolder("top");
    m_fx->makeFile("top/own", "x");
    const QByteArray link = m_fx->guardedPath("top/link");
    QCOMPARE(::symlink(m_fx->guardedPath("outside").constData(), link.constData()), 0);

    // A link to a folder is an entry of its own, listed with the files.
    const platform::FolderTree tree(m_fx->guardedPath("top") + '/');
    QVERIFY(tree.isValid());
    const platform::FolderListing listing = tree.list(tree.top());
    QCOMPARE(listing.error, 0);
    QVERIFY(listing.folders.isEmpty());
    // The two files are "own" and the link, even though the link points at a folder.
    QCOMPARE(listing.files.size(), 2);

    DeletionRun run;
    RecordingSink sink;
    CountFolderTree(m_fx->guardedPath("top"), run, sink);
    QCOMPARE(run.TotalFiles, qint64(2));
    // The link counts as a file but adds no bytes. The four bytes behind it are never reached, so
    // only the single byte of "own" is counted.
    QCOMPARE(run.TotalBytes, qint64(1));

    // A link is no tree at all, with or without a trailing "/".
    QVERIFY(!platform::FolderTree(link).isValid());
    QVERIFY(!platform::FolderTree(link + '/').isValid());
    // Inside a valid tree, listing the link as if it were a folder fails with ENOTDIR.
    QCOMPARE(platform::FolderTree(m_fx->guardedPath("top")).list(link + '/').error, ENOTDIR);
}

// These tests create no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_SpecialFiles)
#include "tst_specialfiles.moc"
