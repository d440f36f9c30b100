/*
 * Tests file wiping on real file systems held in loop-mounted images, and skips when LoopImage
 * gives a reason images cannot be made. One test fills files with markers and records their
 * physical extents. It wipes them through an Eraser, then unmounts and reads the raw device to
 * show the markers are gone and the extents hold spaces. Another test drops CAP_LINUX_IMMUTABLE so
 * an immutable file raises one retry prompt, then checks the result and counters for each answer.
 * A third mounts an image inside a tree and checks that listing, counting and special-file
 * scanning stop at that mount.
 */
#include "deletion/countfoldertree.h"
#include "deletion/specialfiles.h"
#include "deletion/wipefile.h"
#include "loopimage.h"
#include "platform/eventpump.h"
#include "platform/faultyfilelayer.h"
#include "platform/foldertree.h"
#include "platform/scriptedresponder.h"
#include "recordingsink.h"
#include "testsupport.h"

#include <QtTest>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using testsupport::LoopImage;

namespace {

// The do/while(false) wrapper makes the macro a single statement. QSKIP returns from the enclosing
// function, so the macro must sit directly in a test function's body.
#define SKIP_WITHOUT_IMAGES()                                                                      \
    do {                                                                                           \
        const QString reason = LoopImage::unavailableReason();                                     \
        if (!reason.isEmpty())                                                                     \
            QSKIP(qPrintable(reason));                                                             \
    } while (false)

// lstat tests the entry itself and does not follow a symbolic link.
bool present(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// Switches one capability of this process on or off in its effective set; it
// stays permitted, so it can be switched back on.
bool setEffectiveCapability(int capability, bool on) {
    // A version 3 header with pid 0 addresses this process. Version 3 uses two data words, which
    // cover capabilities 0 to 63.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // For example, CAP_LINUX_IMMUTABLE (9) lands in data[0] as bit 1<<9, while capability 33 would
    // land in data[1] as bit 1<<1.
    const unsigned bit = 1u << (capability % 32);
    if (on)
        data[capability / 32].effective |= bit;
    else
        data[capability / 32].effective &= ~bit;
    // capget filled all three sets, so capset writes the permitted and inheritable sets back
    // unchanged and alters only the effective bit.
    return ::syscall(SYS_capset, &header, data) == 0;
}

// A marker no file system writes by itself, repeated to fill a file.
QByteArray markerFor(int i) {
    // The index is part of the marker, so searching for one file's marker cannot match another
    // file's contents.
    return "PURGATRON-TEST-MARKER-" + QByteArray::number(i) + "-7f3a9c";
}

// Members are built in declaration order, and files and eraser take references to the ones before
// them. Reordering the fields would hand them unconstructed objects.
struct Harness {
    platform::PosixFileLayer real;
    platform::FaultyFileLayer files{real};
    GeneratorRandom random;
    DeletionRun run;
    ProgressMemory memory;
    RecordingSink sink;
    Eraser eraser{files, random, run, memory, sink};
};

} // namespace

class tst_WipeImage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void rawImageHoldsNoMarker();
    void immutableFileRetry_data();
    void immutableFileRetry();
    void treeStaysOnItsFileSystem();
};

void tst_WipeImage::init() {
    // CancelRequested is global and the Cancel row sets it, so it is reset before every test
    // function.
    CancelRequested = false;
}

void tst_WipeImage::rawImageHoldsNoMarker() {
    SKIP_WITHOUT_IMAGES();
    LoopImage image(64 << 20);
    QVERIFY2(image.isValid(), qPrintable(image.error()));

    // The sizes cover an empty file, a single byte, exactly kPassLength, one byte past it, and a
    // file spanning many passes.
    const QList<qint64> sizes = {0, 1, kPassLength, kPassLength + 1, 5 << 20};
    struct Victim {
        QByteArray path;
        QByteArray contents;
        QList<QPair<qint64, qint64>> extents;
    };
    QList<Victim> victims;
    for (int i = 0; i < sizes.size(); ++i) {
        Victim v;
        v.path = image.guardedPath("file-" + QByteArray::number(i));
        // The one-byte file cannot hold a marker; its byte is checked where it lies.
        v.contents =
            sizes[i] == 1 ? QByteArray("Q") : testsupport::filledWith(markerFor(i), sizes[i]);
        QVERIFY(testsupport::writeDurably(v.path, v.contents));
        // Extents are taken before the wipe, while the file still exists; later they locate its
        // old blocks on the raw device.
        v.extents = testsupport::physicalExtents(v.path);
        victims.append(v);
    }
    // The old contents are on the device before the wipe begins.
    QVERIFY(image.unmount());
    // Finding each marker before the wipe shows that a later miss comes from the wipe, not from
    // data that never reached the device.
    for (int i = 0; i < sizes.size(); ++i)
        if (sizes[i] > 1)
            QVERIFY2(image.find(markerFor(i)) >= 0, "the marker must be on the device first");
    QVERIFY(image.remount());

    Harness h;
    for (const Victim& v : victims)
        h.run.TotalBytes += v.contents.size();
    for (const Victim& v : victims) {
        QCOMPARE(WipeFile(h.eraser, v.path), WipeResult::Erased);
        QVERIFY(!present(v.path));
    }
    QCOMPARE(h.run.FilesErased, qint64(victims.size()));
    QVERIFY(h.sink.prompts.isEmpty());
    // No file is left at the mount point, hidden or system ones included.
    QVERIFY(QDir(QFile::decodeName(image.mountPoint()))
                .entryList(QDir::Files | QDir::Hidden | QDir::System)
                .isEmpty());

    QVERIFY(image.unmount());
    for (int i = 0; i < sizes.size(); ++i) {
        if (sizes[i] > 1)
            QCOMPARE(image.find(markerFor(i)), qint64(-1));
    }
    // Where the files lay, spaces lie now.
    for (const Victim& v : victims) {
        qint64 checked = 0;
        for (const auto& [offset, length] : v.extents) {
            // An extent can run past the end of the file, so only the file's own bytes are
            // compared. For example, the one-byte file checks one byte of its block.
            const qint64 n = std::min(length, v.contents.size() - checked);
            QCOMPARE(image.read(offset, n), QByteArray(n, ' '));
            checked += n;
        }
        // This proves the extents covered the whole file; the empty file has no extents and
        // checked stays 0.
        QCOMPARE(checked, qint64(v.contents.size()));
    }
}

void tst_WipeImage::immutableFileRetry_data() {
    QTest::addColumn<RetryAnswer>("answer");
    QTest::newRow("Yes after the flag is cleared") << RetryAnswer::Yes;
    QTest::newRow("No") << RetryAnswer::No;
    QTest::newRow("Cancel") << RetryAnswer::Cancel;
}

void tst_WipeImage::immutableFileRetry() {
    QFETCH(RetryAnswer, answer);
    SKIP_WITHOUT_IMAGES();
    LoopImage image(16 << 20);
    QVERIFY2(image.isValid(), qPrintable(image.error()));
    const QByteArray path = image.guardedPath("immutable");
    const QByteArray contents(300000, 'x');
    QVERIFY(testsupport::writeDurably(path, contents));
    QVERIFY(testsupport::setImmutable(path, true));

    // As an ordinary user: the flag cannot be cleared by the program.
    QVERIFY(setEffectiveCapability(CAP_LINUX_IMMUTABLE, false));
    Harness h;
    h.run.TotalBytes = contents.size();
    h.sink.answers = {answer};
    // For Yes, the capability is regained just long enough to clear the flag, then dropped again,
    // so the retry succeeds without the program gaining the right itself.
    h.sink.beforeAnswer = [&] {
        if (answer == RetryAnswer::Yes) {
            setEffectiveCapability(CAP_LINUX_IMMUTABLE, true);
            testsupport::setImmutable(path, false);
            setEffectiveCapability(CAP_LINUX_IMMUTABLE, false);
        }
    };
    const WipeResult result = WipeFile(h.eraser, path);
    // The capability is restored before any assertion, because a failing QCOMPARE returns early
    // and the flag must still be clearable afterwards.
    QVERIFY(setEffectiveCapability(CAP_LINUX_IMMUTABLE, true));

    QCOMPARE(h.sink.prompts.size(), 1);
    QCOMPARE(h.sink.prompts[0].text, RetryPromptText(QString::fromUtf8(path)));
    switch (answer) {
    case RetryAnswer::Yes:
        QCOMPARE(result, WipeResult::Erased);
        QVERIFY(!present(path));
        QCOMPARE(h.run.FilesErased, qint64(1));
        QCOMPARE(h.run.BytesErased, qint64(contents.size()));
        break;
    case RetryAnswer::No:
        QCOMPARE(result, WipeResult::Kept);
        QCOMPARE(testsupport::readAll(path), contents);
        QCOMPARE(h.run.FilesErased, qint64(0));
        QCOMPARE(h.run.BytesErased, qint64(0));
        QVERIFY(!CancelRequested);
        break;
    case RetryAnswer::Cancel:
        QCOMPARE(result, WipeResult::Cancelled);
        QCOMPARE(testsupport::readAll(path), contents);
        QVERIFY(CancelRequested);
        // After Cancel, the sink was not offered a further cancel prompt.
        QVERIFY(!h.sink.cancelOffered());
        break;
    }
    // An immutable file cannot be removed, so its flag is cleared before the image is torn down.
    if (present(path))
        QVERIFY(testsupport::setImmutable(path, false));
}

void tst_WipeImage::treeStaysOnItsFileSystem() {
    SKIP_WITHOUT_IMAGES();
    LoopImage outer(16 << 20);
    QVERIFY2(outer.isValid(), qPrintable(outer.error()));
    QCOMPARE(::mkdir(outer.guardedPath("tree").constData(), 0755), 0);
    QVERIFY(testsupport::writeDurably(outer.guardedPath("tree/own"), "x"));
    QCOMPARE(::mkdir(outer.guardedPath("tree/inner").constData(), 0755), 0);
    // The inner ext4 image is mounted on tree/inner, so that folder belongs to another file
    // system.
    LoopImage inner(16 << 20,
                    {QStringLiteral("mkfs.ext4"), QStringLiteral("-q"), QStringLiteral("-F")},
                    QStringLiteral("ext4"), outer.guardedPath("tree/inner"));
    QVERIFY2(inner.isValid(), qPrintable(inner.error()));
    const QByteArray foreign = inner.guardedPath(".foreign");
    QVERIFY(testsupport::writeDurably(foreign, "yy"));

    const platform::FolderTree tree(outer.guardedPath("tree"));
    const platform::FolderListing listing = tree.list(tree.top());
    // The inner mount is reported under mounts, not folders, and listing it directly fails with
    // EXDEV.
    QVERIFY(listing.folders.isEmpty());
    QCOMPARE(listing.mounts.size(), 1);
    QCOMPARE(tree.list(outer.guardedPath("tree/inner")).error, EXDEV);

    DeletionRun run;
    RecordingSink sink;
    CountFolderTree(outer.guardedPath("tree"), run, sink);
    // Only tree/own is counted; neither the mounted folder nor .foreign inside it is counted.
    QCOMPARE(run.TotalFiles, qint64(1));
    QCOMPARE(run.TotalFolders, qint64(0));

    platform::ScriptedResponder messages;
    platform::CountingEventPump events;
    bool warned = false;
    QByteArray folder = outer.guardedPath("tree");
    // The scan must not cross into the inner image: no warning is raised and .foreign is still
    // there.
    ScanForSpecialFiles(folder, warned, messages, events);
    QVERIFY(!warned);
    QVERIFY(present(foreign));
}

QTEST_GUILESS_MAIN(tst_WipeImage)
#include "tst_wipeimage.moc"
