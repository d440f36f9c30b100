// Wipes a large file through the engine and, in the same run and on the same
// file system, overwrites identical files with shred and with dd; prints the
// times, the ratios and the longest time the event loop had to wait.
//
//   bench_wipe [parent folder] [size in MiB]
//
// Everything happens in a folder the benchmark makes inside the parent folder
// (default: the temporary folder) and removes at the end.

#include "deletion/wipefile.h"
#include "platform/filelayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Counts the event-loop turns and the longest gap between two of them.
class TimingSink : public ProgressSink {
public:
    // Called just before the wipe, so the first gap runs from the start of the wipe to the first
    // event-loop turn; m_longest and m_turns are never reset, so one sink measures one run.
    void start() {
        m_clock.start();
        m_last = 0;
    }
    // Closes the last gap, from the final event-loop turn to the end of the wipe. For example,
    // turns at 100 and 180 ms and a wipe ending at 400 ms give a longest gap of 220 ms only
    // because of this call.
    void finish() { note(); }
    qint64 longestGapNs() const { return m_longest; }
    int turns() const { return m_turns; }

    // The sink shows nothing and needs no person: cancel is reported as offered, and every retry
    // question is answered No.
    void setCaption(const QString&) override {}
    void setLineText(ProgressLine, const QString&) override {}
    void setLineVisible(ProgressLine, bool) override {}
    void setCompletion(const QString&, double) override {}
    void toggleBlink() override {}
    bool cancelOffered() const override { return true; }
    void withdrawCancel() override {}
    RetryAnswer askRetry(const QString&, const QString&) override { return RetryAnswer::No; }
    // The gap is noted before the events are processed, so time spent inside processEvents counts
    // toward the next gap.
    void processEvents() override {
        note();
        ++m_turns;
        QCoreApplication::processEvents();
    }

private:
    // The gap is now minus the previous mark, in nanoseconds of m_clock, and only the largest is
    // kept.
    void note() {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_turns = 0;
};

// Passes every file operation on and keeps the longest time each kind took.
class TimingFileLayer : public platform::FileLayer {
public:
    // Only a reference is held, so the real layer must outlive this wrapper.
    explicit TimingFileLayer(platform::FileLayer& real) : m_real(real) {}
    // Both maps use the kind names given to timed as keys. QMap keeps its keys sorted, so the
    // report lists the kinds alphabetically.
    QMap<QString, qint64> longestNs;
    QMap<QString, qint64> totalNs;

    int status(const QByteArray& p, platform::EntryStatus& out) override {
        return timed("status", [&] { return m_real.status(p, out); });
    }
    int setAttributesNormal(const QByteArray& p) override {
        return timed("attributes", [&] { return m_real.setAttributesNormal(p); });
    }
    int openForOverwrite(const QByteArray& p, int& h, qint64& size) override {
        return timed("open", [&] { return m_real.openForOverwrite(p, h, size); });
    }
    int writeAt(int h, const char* d, qint64 n, qint64 off) override {
        return timed("write", [&] { return m_real.writeAt(h, d, n, off); });
    }
    // The mode chooses the kind, so starting writeback and waiting for it are timed separately.
    int flushRange(int h, qint64 off, qint64 n, platform::FlushMode mode) override {
        return timed(mode == platform::FlushMode::Start ? "flush range: start"
                                                        : "flush range: wait",
                     [&] { return m_real.flushRange(h, off, n, mode); });
    }
    int flush(int h) override {
        return timed("flush (fdatasync)", [&] { return m_real.flush(h); });
    }
    int truncate(int h, qint64 length) override {
        return timed("release blocks", [&] { return m_real.truncate(h, length); });
    }
    int close(int h) override {
        return timed("close", [&] { return m_real.close(h); });
    }
    int renameNoReplace(const QByteArray& a, const QByteArray& b) override {
        return timed("rename", [&] { return m_real.renameNoReplace(a, b); });
    }
    int remove(const QByteArray& p) override {
        return timed("remove", [&] { return m_real.remove(p); });
    }

private:
    // The result is returned unchanged, so the engine sees exactly what the real layer answered.
    // operator[] inserts a zero entry on first use, so each kind appears in both maps.
    template <typename F> int timed(const char* kind, F&& op) {
        QElapsedTimer clock;
        clock.start();
        const int result = op();
        const qint64 took = clock.nsecsElapsed();
        qint64& longest = longestNs[QLatin1String(kind)];
        longest = std::max(longest, took);
        totalNs[QLatin1String(kind)] += took;
        return result;
    }
    platform::FileLayer& m_real;
};

// Writes size bytes of 'x' in 1 MiB blocks, the last one shorter; for example, 2.5 MiB is written
// as 1, 1 and 0.5 MiB. O_EXCL refuses an existing file. Returns false on a short write or a failed
// fsync.
bool makeFile(const QByteArray& path, qint64 size) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(1 << 20, 'x');
    qint64 done = 0;
    while (done < size) {
        const qint64 n = std::min<qint64>(block.size(), size - done);
        if (::write(fd, block.constData(), static_cast<size_t>(n)) != n)
            break;
        done += n;
    }
    // fsync puts the data on disk before any timing starts, so no wipe pays for writing out the
    // setup.
    const bool ok = done == size && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// sync first flushes other pending writes so they do not fall into this timing; the clock includes
// starting the process. Returns seconds, or -1 when the program does not finish normally with exit
// code 0.
double runTimed(const QString& program, const QStringList& args) {
    ::sync();
    QElapsedTimer clock;
    clock.start();
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     p.readAllStandardError().constData());
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Defaults are the temporary folder and 1024 MiB. A size that is not a number gives 0 from
    // toLongLong and is refused by the check below.
    const QString parent = args.size() > 1 ? args[1] : QDir::tempPath();
    const qint64 mib = args.size() > 2 ? args[2].toLongLong() : 1024;
    if (parent.isEmpty() || QDir(parent).absolutePath() == QLatin1String("/") || mib <= 0) {
        std::fprintf(stderr, "usage: bench_wipe [parent folder, not /] [size in MiB]\n");
        return 2;
    }
    QTemporaryDir dir(parent + QStringLiteral("/purgatron-bench-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(parent));
        return 1;
    }
    // For example, 1024 MiB becomes 1073741824 bytes.
    const qint64 size = mib << 20;
    // The trailing slash lets the file names be appended directly.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QByteArray engineFile = folder + "engine";
    const QByteArray shredFile = folder + "shred";
    const QByteArray ddFile = folder + "dd";
    // All three identical files are made before any timing, so creating them is not measured.
    for (const QByteArray& f : {engineFile, shredFile, ddFile}) {
        if (!makeFile(f, size)) {
            std::fprintf(stderr, "cannot make %s\n", f.constData());
            return 1;
        }
    }
    std::printf("bench_wipe: %lld MiB per file in %s\n", static_cast<long long>(mib),
                dir.path().toLocal8Bit().constData());

    // The engine: overwrite, filler, flush, rename, delete.
    platform::PosixFileLayer posix;
    // Every file operation of WipeFile passes through files and is recorded, because the Eraser is
    // given the timing layer, not posix.
    TimingFileLayer files(posix);
    GeneratorRandom random;
    DeletionRun run;
    // run.TotalBytes is the size of the one file being wiped.
    run.TotalBytes = size;
    ProgressMemory memory;
    TimingSink sink;
    Eraser eraser{files, random, run, memory, sink};
    ::sync();
    QElapsedTimer clock;
    // The sink starts just before the clock, so the event-loop gaps and the engine time cover the
    // same span.
    sink.start();
    clock.start();
    const WipeResult result = WipeFile(eraser, engineFile);
    const double engine = clock.nsecsElapsed() / 1e9;
    sink.finish();
    // Any result other than Erased counts as a failure, and nothing is compared.
    if (result != WipeResult::Erased) {
        std::fprintf(stderr, "the engine did not erase the file\n");
        return 1;
    }

    // shred: one pass of zeros (written and flushed), then rename and remove.
    const double shred =
        runTimed(QStringLiteral("shred"), {QStringLiteral("-n0"), QStringLiteral("-z"),
                                           QStringLiteral("-u"), QFile::decodeName(shredFile)});
    // dd: one pass of zeros over the file, flushed at the end; no rename, no delete.
    const double dd =
        runTimed(QStringLiteral("dd"),
                 {QStringLiteral("if=/dev/zero"), QStringLiteral("of=") + QFile::decodeName(ddFile),
                  QStringLiteral("bs=1M"), QStringLiteral("count=") + QString::number(mib),
                  QStringLiteral("conv=notrunc,fdatasync"), QStringLiteral("status=none")});
    // Both tools must succeed, or the ratios would be meaningless.
    if (shred < 0 || dd < 0)
        return 1;
    // dd leaves its file in place; what removing it costs shows how much of the
    // engine's time goes to giving the blocks back, which dd never does.
    QElapsedTimer removal;
    // The sync is inside the timing, so the removal figure includes writing the freed blocks back.
    removal.start();
    ::unlink(ddFile.constData());
    ::sync();
    const double ddRemove = removal.nsecsElapsed() / 1e9;

    // For example, 1024 MiB in 4 s gives 256 MiB/s.
    const auto rate = [&](double seconds) { return mib / seconds; };
    std::printf("engine WipeFile : %8.3f s  %8.1f MiB/s  (%d event-loop turns)\n", engine,
                rate(engine), sink.turns());
    std::printf("shred -n0 -z -u : %8.3f s  %8.1f MiB/s\n", shred, rate(shred));
    std::printf("dd fdatasync    : %8.3f s  %8.1f MiB/s\n", dd, rate(dd));
    std::printf("ratio engine/shred: %.3f   (aim: <= 1.0)\n", engine / shred);
    std::printf("ratio engine/dd   : %.3f   (aim: <= 1.15)\n", engine / dd);
    std::printf("  (removing dd's file afterwards took %.3f s; engine/(dd + removal): %.3f)\n",
                ddRemove, engine / (dd + ddRemove));
    std::printf("longest gap between event-loop turns: %.1f ms   (aim: <= 250 ms)\n",
                sink.longestGapNs() / 1e6);
    std::printf("file operations of the engine:        slowest      all together\n");
    // The key is looked up in totalNs, which holds the same kinds because timed fills both maps.
    for (auto it = files.longestNs.cbegin(); it != files.longestNs.cend(); ++it)
        std::printf("  %-30s %8.1f ms   %8.1f ms\n", qPrintable(it.key()), it.value() / 1e6,
                    files.totalNs.value(it.key()) / 1e6);
    return 0;
}
