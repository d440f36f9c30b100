// Fills the main window's file list for a folder of many files (100,000 unless
// a count is given), in name order and in date order, through the real window
// offscreen, and measures `ls -l` on the same folder in the same run.
//
//   bench_filelist [files]
//
// The folder is a temporary one that this program creates and removes.

#include "benchservices.h"
#include "benchsupport.h"
#include "browser/frmMain.h"
#include "platform/eventpump.h"
#include "platform/launcher.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/scriptedresponder.h"
#include "platform/sound.h"
#include "platform/volumes.h"
#include "startup/globals.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kRounds = 3;

// Files of varied names, sizes (sparse) and dates over three years; some
// read-only, some hidden, so that every path of the fill is taken.
bool makeFiles(const QByteArray& folder, int count) {
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const qint64 base = 1500000000; // July 2017
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%06x-%05d%s", i % 50 == 0 ? "." : "",
                      static_cast<unsigned>(next() & 0xFFFFFF), i, i % 3 ? ".dat" : ".Txt");
        const QByteArray path = folder + '/' + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              i % 10 == 0 ? 0444 : 0644);
        if (fd < 0)
            return false;
        const off_t size = static_cast<off_t>(next() % 30000000);
        timespec times[2];
        times[0].tv_sec = static_cast<time_t>(base + next() % (3 * 365 * 86400));
        times[0].tv_nsec = 0;
        times[1] = times[0];
        const bool ok = ::ftruncate(fd, size) == 0 && ::futimens(fd, times) == 0;
        ::close(fd);
        if (!ok)
            return false;
    }
    return true;
}

void removeTree(const QByteArray& root) {
    if (root.isEmpty() || root == "/")
        return;
    ::nftw(
        root.constData(),
        [](const char* path, const struct stat*, int, struct FTW* at) {
            if (at->level > 0)
                ::remove(path);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

// Processor time (user and system) of this process or of its finished
// children, in milliseconds.
double cpuMs(int who) {
    rusage u{};
    ::getrusage(who, &u);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// Best of a few rounds: wall-clock time and processor time, in milliseconds.
// On a busy machine the processor time is the steadier figure.
struct Timing {
    double wallMs = 1e300;
    double cpuMs = 1e300;
};

Timing best(const std::function<void()>& run, int who) {
    Timing out;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        const double cpu0 = cpuMs(who);
        t.start();
        run();
        out.wallMs = std::min(out.wallMs, static_cast<double>(t.nsecsElapsed()) / 1e6);
        out.cpuMs = std::min(out.cpuMs, cpuMs(who) - cpu0);
    }
    return out;
}

bool runLsL(const QByteArray& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char ls[] = "ls";
    char dashL[] = "-l";
    QByteArray target = folder;
    char* argv[] = {ls, dashL, target.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/purgatron-bench-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    const QByteArray root = QFile::encodeName(work.path());
    const QByteArray folder = root + "/files";
    ::mkdir(folder.constData(), 0755);
    std::printf("creating %d files in %s ...\n", count, folder.constData());
    std::fflush(stdout);
    if (!makeFiles(folder, count)) {
        std::fprintf(stderr, "cannot create the files\n");
        removeTree(root);
        return 1;
    }

    bool lsOk = true;
    const Timing ls = best([&] { lsOk = runLsL(folder) && lsOk; }, RUSAGE_CHILDREN);

    BenchServices fakes;
    const platform::Services services = fakes.services();

    AppTitle = QStringLiteral("Purgatron");
    SettingsFile = work.path() + QStringLiteral("/PURGATRON.INI");
    StartFolder = QFile::decodeName(folder);
    const long baseKb = statusKb("VmRSS");

    int rowsByName = 0;
    int rowsByDate = 0;
    Timing byName;
    Timing byDate;
    {
        frmMain w(services);
        w.Form_Load();
        // Refresh: the folder read again and the list filled, as F5 does.
        byName = best([&] { w.MenuFileRefresh_Click(); }, RUSAGE_SELF);
        rowsByName = w.LstDisplay->count();
        w.MenuFileSort_Click();
        byDate = best([&] { w.MenuFileRefresh_Click(); }, RUSAGE_SELF);
        rowsByDate = w.LstDisplay->count();
    }
    const long peakKb = statusKb("VmHWM");
    ::chdir("/");
    removeTree(root);

    std::printf("files in the folder:     %d (list rows: %d by name, %d by date)\n", count,
                rowsByName, rowsByDate);
    std::printf("                         wall ms   ratio     cpu ms   ratio\n");
    const auto line = [&ls](const char* what, const Timing& t) {
        std::printf("%-22s %9.1f   %5.2f  %9.1f   %5.2f\n", what, t.wallMs, t.wallMs / ls.wallMs,
                    t.cpuMs, t.cpuMs / ls.cpuMs);
    };
    line(lsOk ? "ls -l" : "ls -l (failed)", ls);
    line("fill, name order", byName);
    line("fill, date order", byDate);
    std::printf("memory: before window %ld MB, peak (VmHWM) %ld MB\n", baseKb / 1024,
                peakKb / 1024);
    std::printf(
        "(best of %d rounds each; ratios to ls -l; aim: within 2x of ls -l, under 100 MB)\n",
        kRounds);
    return rowsByName == count && rowsByDate == count ? 0 : 2;
}
