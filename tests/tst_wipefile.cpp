/*
 * Tests WipeFile, which overwrites a file's bytes pass by pass through a file layer, writes a
 * random-length filler from the last byte on, flushes, renames the file to a random number in its
 * own folder and removes it. Along the way it updates the run counters, the progress memory and a
 * progress sink. Harness joins a fault-injecting layer over real POSIX calls, a scripted random
 * source and a recording sink into one Eraser; each test builds its own Harness, so every
 * recording starts empty. The tests cover pass and filler writes, awkward names, entries that are
 * not regular files, taken random names, failures at each stage with the retry prompt and its
 * answers, progress and blink output, cancellation, block release for large files, and the helpers
 * for counts, attribute tags, counter overflow, filler lengths and name numbers.
 */
#include "deletion/attributetags.h"
#include "deletion/countformat.h"
#include "deletion/wipefile.h"
#include "platform/faultyfilelayer.h"
#include "recordingsink.h"
#include "testsupport.h"

#include <QtTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::FaultyFileLayer;

namespace {

// Everything WipeFile works with, real files underneath, faults on request.
struct Harness {
    // Real calls underneath, so the files on disk really change and can be checked afterwards.
    platform::PosixFileLayer real;
    // Records opens, writes, flushes, renames, removals and truncations, and fails on the stage a
    // test asks for.
    FaultyFileLayer files{real};
    ScriptedRandom random;
    DeletionRun run;
    ProgressMemory memory;
    RecordingSink sink;
    // Eraser takes references to the members above. It is declared last so that it is constructed
    // after all of them.
    Eraser eraser{files, random, run, memory, sink};
    Harness() {
        // A fixed second makes blinking independent of the clock; blinkOncePerSecond replaces this
        // function.
        eraser.secondOfMinute = [] { return 0; };
    }
};

// lstat does not follow links, so a link counts as present even when its target is gone.
bool present(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// One write per kPassLength chunk, with the last one shorter, then the filler at size - 1. For
// kPassLength + 1 bytes this gives {0, kPassLength}, {kPassLength, 1} and {kPassLength, filler}. A
// size of 0 gives no writes at all.
QList<FaultyFileLayer::Write> expectedWrites(qint64 size, int filler) {
    QList<FaultyFileLayer::Write> out;
    for (qint64 offset = 0; offset < size; offset += kPassLength)
        out.append({offset, std::min(kPassLength, size - offset)});
    if (size > 0)
        out.append({size - 1, filler});
    return out;
}

} // namespace

class tst_WipeFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void passesAndFiller_data();
    void passesAndFiller();
    void realNameIsErased_data();
    void realNameIsErased();
    void readOnlyFileIsErased();
    void entriesThatAreNotFiles_data();
    void entriesThatAreNotFiles();
    void takenNumberIsDrawnAgain();
    void incompleteOverwriteKeepsFile_data();
    void incompleteOverwriteKeepsFile();
    void retryAnswers_data();
    void retryAnswers();
    void missingFileAndFolder();
    void progressTexts_data();
    void progressTexts();
    void blinkOncePerSecond();
    void cancelDuringFileFinishesIt();
    void largeFileReleasesBlocksInSteps();
    void countFormat_data();
    void countFormat();
    void attributeTags_data();
    void attributeTags();
    void counterOverflowIsSkipped();

private:
    std::unique_ptr<testsupport::Fixture> m_fx;
};

void tst_WipeFile::initTestCase() {
    // The C locale fixes "," as the thousands separator in the expected texts.
    QLocale::setDefault(QLocale::c());
}

void tst_WipeFile::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    QVERIFY(m_fx->isValid());
    // CancelRequested is global and is set by some tests, so it is cleared before each one.
    CancelRequested = false;
}

void tst_WipeFile::cleanup() {
    m_fx.reset();
}

void tst_WipeFile::passesAndFiller_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("filler");
    // An empty file gets no writes, so this filler length never reaches the disk.
    QTest::newRow("empty: one pass, no filler") << qint64(0) << 500;
    QTest::newRow("one byte") << qint64(1) << 101;
    QTest::newRow("exactly one pass") << kPassLength << 1099;
    QTest::newRow("one byte more than a pass") << kPassLength + 1 << 640;
    QTest::newRow("five passes") << qint64(1000000) << 300;
}

void tst_WipeFile::passesAndFiller() {
    QFETCH(qint64, size);
    QFETCH(int, filler);
    Harness h;
    const QByteArray path = m_fx->makeFile("victim", QByteArray(size, 'x'));
    const QByteArray folder = m_fx->nativePath() + '/';
    h.run.TotalBytes = size;
    // The filler is drawn before the name, so the random values are queued in that order.
    h.random.enqueue(ScriptedRandom::forFiller(filler));
    h.random.enqueue(ScriptedRandom::forName(4711));

    QCOMPARE(WipeFile(h.eraser, path), WipeResult::Erased);

    // Every byte once, pass by pass, then the filler over the last byte, so the
    // file ends size + filler - 1 bytes long; flushed before the rename.
    QCOMPARE(h.files.writes, expectedWrites(size, filler));
    QCOMPARE(h.files.flushes, 1);
    QCOMPARE(h.files.renamedFrom, QList<QByteArray>{path});
    QCOMPARE(h.files.renamedTo, QList<QByteArray>{folder + "4711"});
    // The file is removed under its random name; its original name is gone after the rename.
    QCOMPARE(h.files.removed, QList<QByteArray>{folder + "4711"});
    QVERIFY(!present(path));
    QVERIFY(!present(folder + "4711"));

    // Ceiling of size / kPassLength, at least 1, so an empty file still reports one turn.
    const qint64 passes = std::max<qint64>(1, (size + kPassLength - 1) / kPassLength);
    QCOMPARE(h.sink.turns, passes);
    QStringList byteTexts;
    for (qint64 k = 1; k <= passes; ++k)
        byteTexts << QStringLiteral("Bytes Erased: ") +
                         CountFormat(std::min(size, k * kPassLength));
    QCOMPARE(h.sink.linesOf(ProgressLine::BytesProcessed), byteTexts);
    QCOMPARE(h.run.BytesErased, size);
    QCOMPARE(h.run.FilesErased, qint64(1));
    QCOMPARE(h.sink.text[ProgressLine::FilesErased], QStringLiteral("Files Erased: 1"));
    QCOMPARE(h.sink.text[ProgressLine::ErasingData],
             QStringLiteral("Erasing Data in: ") + QString::fromUtf8(path));
    QVERIFY(h.sink.prompts.isEmpty());
}

void tst_WipeFile::realNameIsErased_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("sibling");
    // Each sibling is a name that a cleaned-up form of the target's name would match. It must
    // survive, which shows that WipeFile acts on the exact name it was given.
    QTest::newRow("name-list tag in the name") << QByteArray("notes    [R]") << QByteArray("notes");
    QTest::newRow("date-list tag in the name")
        << QByteArray("report  [ReadOnly, Hidden]") << QByteArray("report");
    QTest::newRow("tag in a folder name") << QByteArray("dir    [H]/x") << QByteArray("dir/x");
    QTest::newRow("tab") << QByteArray("a\tb") << QByteArray("a");
    QTest::newRow("newline") << QByteArray("first\nsecond") << QByteArray("first");
    QTest::newRow("trailing blank") << QByteArray("name ") << QByteArray("name");
    QTest::newRow("not UTF-8") << QByteArray("bad\xff\xfe") << QByteArray("bad\xef\xbf\xbd");
    QTest::newRow("dot-file") << QByteArray(".secret") << QByteArray("secret");
}

void tst_WipeFile::realNameIsErased() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, sibling);
    // Folders are made first for names that contain a slash, for both target and sibling.
    for (const QByteArray& n : {name, sibling})
        if (n.contains('/'))
            m_fx->makeFolder(n.left(n.indexOf('/')));
    const QByteArray keep = m_fx->makeFile(sibling, "keep this");
    const QByteArray target = m_fx->makeFile(name, "erase this");
    Harness h;
    h.run.TotalBytes = 10;

    QCOMPARE(WipeFile(h.eraser, target), WipeResult::Erased);
    QVERIFY(!present(target));
    QCOMPARE(testsupport::readAll(keep), QByteArray("keep this"));
    // Only the target is opened, never the sibling.
    QCOMPARE(h.files.opened, QList<QByteArray>{target});
    // The random name is made in the file's own folder.
    QCOMPARE(h.files.renamedTo.first().left(target.lastIndexOf('/') + 1),
             target.left(target.lastIndexOf('/') + 1));
}

void tst_WipeFile::readOnlyFileIsErased() {
    const QByteArray path = m_fx->makeFile("locked", "data");
    // Mode 0444 makes the file read-only; it must still be erased, with all 4 bytes counted.
    QCOMPARE(::chmod(path.constData(), 0444), 0);
    Harness h;
    QCOMPARE(WipeFile(h.eraser, path), WipeResult::Erased);
    QVERIFY(!present(path));
    QCOMPARE(h.run.BytesErased, qint64(4));
}

void tst_WipeFile::entriesThatAreNotFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file outside the folder") << QStringLiteral("link-file");
    QTest::newRow("link to a folder outside") << QStringLiteral("link-folder");
    QTest::newRow("dangling link") << QStringLiteral("link-dangling");
    QTest::newRow("FIFO without a reader") << QStringLiteral("fifo");
    QTest::newRow("socket") << QStringLiteral("socket");
}

void tst_WipeFile::entriesThatAreNotFiles() {
    QFETCH(QString, kind);
    m_fx->makeFolder("outside");
    m_fx->makeFolder("inside");
    const QByteArray target = m_fx->makeFile("outside/target", "precious contents");
    // The entry is placed in a folder of its own, apart from the target it may point to.
    const QByteArray entry = m_fx->guardedPath("inside/entry");
    int socketFd = -1;
    if (kind == QLatin1String("link-file")) {
        QCOMPARE(::symlink(target.constData(), entry.constData()), 0);
    } else if (kind == QLatin1String("link-folder")) {
        QCOMPARE(::symlink(m_fx->guardedPath("outside").constData(), entry.constData()), 0);
    } else if (kind == QLatin1String("link-dangling")) {
        QCOMPARE(::symlink("/nonexistent/purgatron", entry.constData()), 0);
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(entry.constData(), 0644), 0);
    } else {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The path plus its terminating zero must fit in sun_path. The zero comes from addr's zero
        // initialisation.
        QVERIFY(size_t(entry.size()) < sizeof addr.sun_path);
        std::memcpy(addr.sun_path, entry.constData(), size_t(entry.size()));
        QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    }
    Harness h;
    // An entry that is not a regular file is still reported as Erased, counted as one file with
    // zero bytes.
    QCOMPARE(WipeFile(h.eraser, entry), WipeResult::Erased);
    if (socketFd >= 0)
        ::close(socketFd);

    // The entry itself is gone; nothing was opened or written, and what a link
    // pointed to is exactly as it was.
    QVERIFY(!present(entry));
    QVERIFY(h.files.opened.isEmpty());
    QVERIFY(h.files.writes.isEmpty());
    QCOMPARE(testsupport::readAll(target), QByteArray("precious contents"));
    QVERIFY(present(m_fx->guardedPath("outside")));
    QCOMPARE(h.run.FilesErased, qint64(1));
    QCOMPARE(h.run.BytesErased, qint64(0));
}

void tst_WipeFile::takenNumberIsDrawnAgain() {
    const QByteArray folder = m_fx->nativePath() + '/';
    // Name 12345 is taken by a file and 777 by a folder. Each taken name makes WipeFile draw
    // again, so all three rename targets are recorded.
    const QByteArray taken = m_fx->makeFile("12345", "another file");
    m_fx->makeFolder("777");
    const QByteArray path = m_fx->makeFile("victim", "secret");
    Harness h;
    h.random.enqueue(ScriptedRandom::forFiller(200));
    h.random.enqueue(ScriptedRandom::forName(12345));
    h.random.enqueue(ScriptedRandom::forName(777));
    h.random.enqueue(ScriptedRandom::forName(4242));

    QCOMPARE(WipeFile(h.eraser, path), WipeResult::Erased);
    QCOMPARE(h.files.renamedTo,
             (QList<QByteArray>{folder + "12345", folder + "777", folder + "4242"}));
    QCOMPARE(testsupport::readAll(taken), QByteArray("another file"));
    // The folder that was in the way is left in place.
    QVERIFY(platform::isDirectory(folder + "777"));
    QVERIFY(!present(path));
    QVERIFY(!present(folder + "4242"));
}

void tst_WipeFile::incompleteOverwriteKeepsFile_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<qint64>("size");
    QTest::newRow("open refused") << QStringLiteral("open") << qint64(5000);
    QTest::newRow("first write fails") << QStringLiteral("write@0") << qint64(5000);
    QTest::newRow("write fails in the second pass")
        << QStringLiteral("write@300000") << qint64(600000);
    QTest::newRow("filler write fails") << QStringLiteral("write@5000") << qint64(5000);
    // Three chunks make sure that range flushes happen before the final flush.
    QTest::newRow("range flush fails") << QStringLiteral("flushRange") << 3 * kFlushChunk;
    QTest::newRow("final flush fails") << QStringLiteral("flush") << qint64(5000);
    QTest::newRow("close fails") << QStringLiteral("close") << qint64(5000);
}

void tst_WipeFile::incompleteOverwriteKeepsFile() {
    QFETCH(QString, fault);
    QFETCH(qint64, size);
    const QByteArray path = m_fx->makeFile("victim", QByteArray(size, 'x'));
    Harness h;
    h.run.TotalBytes = size;
    if (fault == QLatin1String("open"))
        h.files.openError = EACCES;
    else if (fault.startsWith(QLatin1String("write@")))
        h.files.failWritesAfterBytes = fault.mid(6).toLongLong();
    else if (fault == QLatin1String("flushRange"))
        h.files.flushRangeError = EIO;
    else if (fault == QLatin1String("flush"))
        h.files.flushError = EIO;
    else
        h.files.closeError = EIO;
    // A No answer keeps the file and goes on.
    h.sink.answers = {RetryAnswer::No};

    QCOMPARE(WipeFile(h.eraser, path), WipeResult::Kept);

    // Neither renamed nor deleted, and asked about.
    QVERIFY(present(path));
    QVERIFY(h.files.renamedTo.isEmpty());
    QVERIFY(h.files.removed.isEmpty());
    QCOMPARE(h.sink.prompts.size(), 1);
    QCOMPARE(h.sink.prompts[0].text, RetryPromptText(QString::fromUtf8(path)));
    QCOMPARE(h.sink.prompts[0].title, QStringLiteral("Unable to Delete File"));
    // Its bytes are taken back and it is not counted.
    QCOMPARE(h.run.BytesErased, qint64(0));
    QCOMPARE(h.run.FilesErased, qint64(0));
    // The bytes counted during the failed attempt are taken back, so the text shows 0 again.
    QCOMPARE(h.sink.text[ProgressLine::BytesProcessed], QStringLiteral("Bytes Erased: 0"));
    QVERIFY(!CancelRequested);
    // h.sink.cancel is expected true after any answer except Cancel, which sets CancelRequested
    // instead.
    QVERIFY(h.sink.cancel);
}

void tst_WipeFile::retryAnswers_data() {
    QTest::addColumn<RetryAnswer>("answer");
    QTest::addColumn<WipeResult>("result");
    QTest::newRow("Yes after the fault is gone") << RetryAnswer::Yes << WipeResult::Erased;
    QTest::newRow("No") << RetryAnswer::No << WipeResult::Kept;
    QTest::newRow("Cancel") << RetryAnswer::Cancel << WipeResult::Cancelled;
}

void tst_WipeFile::retryAnswers() {
    QFETCH(RetryAnswer, answer);
    QFETCH(WipeResult, result);
    const qint64 size = 300000;
    const QByteArray path = m_fx->makeFile("busy", QByteArray(size, 'x'));
    Harness h;
    h.run.TotalBytes = size;
    h.files.flushError = EIO;
    h.random.enqueue(ScriptedRandom::forFiller(500));
    h.sink.answers = {answer};
    // The fault is cleared before the answer is returned, so a Yes retry can succeed.
    h.sink.beforeAnswer = [&] { h.files.flushError = 0; };

    QCOMPARE(WipeFile(h.eraser, path), result);
    QCOMPARE(h.sink.prompts.size(), 1);
    const bool erased = result == WipeResult::Erased;
    QCOMPARE(present(path), !erased);
    // The bytes of the failed attempt are taken back for the prompt; the second
    // attempt measures the file afresh, with the filler the first one added.
    QCOMPARE(h.run.BytesErased, erased ? size + 500 - 1 : 0);
    QCOMPARE(h.run.FilesErased, qint64(erased ? 1 : 0));
    QCOMPARE(CancelRequested, answer == RetryAnswer::Cancel);
    QCOMPARE(h.sink.cancel, answer != RetryAnswer::Cancel);
}

void tst_WipeFile::missingFileAndFolder() {
    Harness h;
    // Nothing there: nothing is created, counted or asked.
    const QByteArray missing = m_fx->guardedPath("never-there");
    // A name with nothing behind it gives Missing, without a prompt and without being counted.
    QCOMPARE(WipeFile(h.eraser, missing), WipeResult::Missing);
    QVERIFY(!present(missing));
    QVERIFY(h.files.opened.isEmpty());
    QCOMPARE(h.run.FilesErased, qint64(0));
    QVERIFY(h.sink.prompts.isEmpty());

    // A folder is never renamed or removed.
    const QByteArray folder = m_fx->makeFolder("folder");
    m_fx->makeFile("folder/inner", "x");
    // A folder cannot be erased as a file, so the prompt appears and the No answer keeps it.
    h.sink.answers = {RetryAnswer::No};
    QCOMPARE(WipeFile(h.eraser, folder), WipeResult::Kept);
    QVERIFY(platform::isDirectory(folder));
    QVERIFY(h.files.renamedTo.isEmpty());
    QCOMPARE(h.sink.prompts.size(), 1);
}

void tst_WipeFile::progressTexts_data() {
    QTest::addColumn<QList<qint64>>("sizes");
    QTest::addColumn<qint64>("totalBytes");
    QTest::addColumn<int>("lastPercentBefore");
    QTest::addColumn<QStringList>("completions");
    QTest::addColumn<QString>("bytesText");

    // A run that reaches 100 % is shown as 97.
    QTest::newRow("one file reaches 100 %: shows 97")
        << QList<qint64>{1000} << qint64(1000) << 0 << QStringList{"97% Complete "}
        << "Bytes Erased: 1,000";
    QTest::newRow("several files")
        << QList<qint64>{204800, 204800, 409600} << qint64(819200) << 0
        << QStringList{"25% Complete ", "50% Complete ", "75% Complete ", "97% Complete "}
        << "Bytes Erased: 819,200";
    // One entry per pass: the bytes so far over the total, rounded down, with the end shown as 97.
    QTest::newRow("a file of five passes")
        << QList<qint64>{1000000} << qint64(1000000) << 0
        << QStringList{"20% Complete ", "40% Complete ", "61% Complete ", "81% Complete ",
                       "97% Complete "}
        << "Bytes Erased: 1,000,000";
    // A total of 0 gives no percentage at all, though files and bytes are still counted.
    QTest::newRow("total 0: no percentage")
        << QList<qint64>{0, 0} << qint64(0) << 0 << QStringList{} << "Bytes Erased: 0";
    // The first file brings the run to 50 %, equal to the remembered value, so only the 97 is
    // drawn.
    QTest::newRow("same percentage as the run before is not redrawn")
        << QList<qint64>{500, 500} << qint64(1000) << 50 << QStringList{"97% Complete "}
        << "Bytes Erased: 1,000";
    // 1000 of 1000000 bytes is 0.1 %, shown as 1.
    QTest::newRow("below 1 % after a run that ended at 97")
        << QList<qint64>{1000} << qint64(1000000) << 97 << QStringList{"1% Complete "}
        << "Bytes Erased: 1,000";
}

void tst_WipeFile::progressTexts() {
    QFETCH(QList<qint64>, sizes);
    QFETCH(qint64, totalBytes);
    QFETCH(int, lastPercentBefore);
    QFETCH(QStringList, completions);
    QFETCH(QString, bytesText);
    Harness h;
    h.run.TotalBytes = totalBytes;
    h.memory.LastPercent = lastPercentBefore;
    int i = 0;
    for (qint64 size : sizes) {
        const QByteArray path =
            m_fx->makeFile("f" + QByteArray::number(i++), QByteArray(size, 'x'));
        QCOMPARE(WipeFile(h.eraser, path), WipeResult::Erased);
    }
    QCOMPARE(h.sink.completions, completions);
    for (int k = 0; k < completions.size(); ++k)
        QCOMPARE(h.sink.fractions[k], completions[k].section('%', 0, 0).toInt() / 100.0);
    QCOMPARE(h.sink.text[ProgressLine::BytesProcessed], bytesText);
    QCOMPARE(h.sink.text[ProgressLine::FilesErased],
             QStringLiteral("Files Erased: ") + QString::number(sizes.size()));
}

void tst_WipeFile::blinkOncePerSecond() {
    const QByteArray path = m_fx->makeFile("big", QByteArray(1000000, 'x'));
    Harness h;
    // One reading per call. A blink happens each time the second differs from the last one
    // blinked, so the readings 1, 2 and 5 give three blinks after the starting 0.
    QList<int> seconds = {0, 1, 1, 2, 5};
    h.eraser.secondOfMinute = [&] { return seconds.takeFirst(); };
    QCOMPARE(WipeFile(h.eraser, path), WipeResult::Erased);
    QCOMPARE(h.sink.blinks, 3);
    QCOMPARE(h.memory.LastBlinkSecond, 5);
}

void tst_WipeFile::cancelDuringFileFinishesIt() {
    const QByteArray path = m_fx->makeFile("big", QByteArray(600000, 'x'));
    Harness h;
    // Cancel is requested and withdrawn during turn 1, yet the file is finished: 600000 bytes take
    // three turns.
    h.sink.onTurn = [&](int turn) {
        if (turn == 1) {
            CancelRequested = true;
            h.sink.withdrawCancel();
        }
    };
    QCOMPARE(WipeFile(h.eraser, path), WipeResult::Erased);
    QCOMPARE(h.sink.turns, 3);
    QCOMPARE(h.run.BytesErased, qint64(600000));
    QVERIFY(!present(path));
}

void tst_WipeFile::largeFileReleasesBlocksInSteps() {
    // 1000 bytes past kReleaseStep, so the blocks go back in two truncations: to kReleaseStep and
    // then to 0.
    const qint64 size = kReleaseStep + 1000;
    const QByteArray path = m_fx->makeFile("large");
    // Sets the length without writing data.
    QCOMPARE(::truncate(path.constData(), size), 0);
    const qint64 passes = (size + kPassLength - 1) / kPassLength;

    // A flush that fails releases nothing.
    Harness failing;
    failing.files.flushError = EIO;
    failing.sink.answers = {RetryAnswer::No};
    QCOMPARE(WipeFile(failing.eraser, path), WipeResult::Kept);
    QVERIFY(failing.files.truncatedTo.isEmpty());
    QCOMPARE(failing.sink.turns, passes);

    // Once on the device, the blocks go back step by step, a turn before each.
    Harness h;
    // Measured after the failing attempt, whose filler made the file longer. The two release steps
    // add 2 turns.
    const qint64 length = std::filesystem::file_size(path.constData());
    QCOMPARE(WipeFile(h.eraser, path), WipeResult::Erased);
    QCOMPARE(h.files.truncatedTo, (QList<qint64>{kReleaseStep, 0}));
    QCOMPARE(h.sink.turns, (length + kPassLength - 1) / kPassLength + 2);
    QVERIFY(!present(path));
}

void tst_WipeFile::countFormat_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("zero") << qint64(0) << c << "0";
    QTest::newRow("below a thousand") << qint64(999) << c << "999";
    QTest::newRow("thousand") << qint64(1000) << c << "1,000";
    QTest::newRow("millions") << qint64(1234567) << c << "1,234,567";
    // 2^40, which needs more than 32 bits.
    QTest::newRow("beyond 32 bits") << qint64(1099511627776) << c << "1,099,511,627,776";
    QTest::newRow("German separators") << qint64(1234567) << german << "1.234.567";
}

void tst_WipeFile::countFormat() {
    QFETCH(qint64, count);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(CountFormat(count, locale), text);
}

void tst_WipeFile::attributeTags_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bare");
    QTest::newRow("name-list tag") << "notes.txt    [R]"
                                   << "notes.txt";
    QTest::newRow("all three") << "a    [R, H, S]"
                               << "a";
    QTest::newRow("any letter case") << "a    [r, h]"
                                     << "a";
    QTest::newRow("date-list tag") << "b  [ReadOnly, Hidden, System]"
                                   << "b";
    QTest::newRow("in a folder name too") << "/d    [H]/x  [System]"
                                          << "/d/x";
    // Letter tags need the four-blank gap, while word tags match after two blanks.
    QTest::newRow("two blanks are no name-list tag") << "c  [R]"
                                                     << "c  [R]";
    QTest::newRow("no tag") << "plain"
                            << "plain";
}

void tst_WipeFile::attributeTags() {
    QFETCH(QString, text);
    QFETCH(QString, bare);
    QCOMPARE(RemoveAttributeTags(text), bare);
    // The tag table holds 14 entries.
    QCOMPARE(AttributeTags().size(), 14);
}

void tst_WipeFile::counterOverflowIsSkipped() {
    qint64 counter = std::numeric_limits<qint64>::max() - 1;
    // An addition that would overflow is refused and leaves the counter unchanged, while reaching
    // exactly max is allowed.
    QVERIFY(!addToCounter(counter, 2));
    QCOMPARE(counter, std::numeric_limits<qint64>::max() - 1);
    QVERIFY(addToCounter(counter, 1));
    QCOMPARE(counter, std::numeric_limits<qint64>::max());
    QCOMPARE(RetryPromptText(QStringLiteral("/x/y")),
             QStringLiteral("Unable to delete /x/y.  It may be in use by another program.  You "
                            "may need to \"release\" it from the other program before "
                            "continuing.  Try again?"));
    // A draw of 0 gives 101, the shortest filler, and a draw near 1 gives 1099, the longest.
    QCOMPARE(FillerLength(0.0), 101);
    QCOMPARE(FillerLength(0.999999), 1099);
    // Name numbers run from 1 for a draw of 0 to 99999999 for a draw near 1.
    QCOMPARE(RandomNameNumber(0.0), qint64(1));
    QCOMPARE(RandomNameNumber(0.9999999999), qint64(99999999));
}

QTEST_GUILESS_MAIN(tst_WipeFile)
#include "tst_wipefile.moc"
