// Erases a folder tree through the real main window, offscreen, with the
// questions answered Yes: 10,000 files of 4 KiB in 100 folders and one file of
// 256 MiB. An identical tree is erased in the same run with
// `find -type f -exec shred -n0 -z -u {} +` and `rm -r`, the peer. Then the
// peak memory of counting and erasing a tree of many empty files, each size
// in a fresh process of its own.
//
//   bench_deletetree                 the comparison, then the memory figures
//   bench_deletetree --memory N      one memory figure for a tree of N files
//
// Everything lives in a temporary folder under /tmp that this program creates
// and removes.

#include "benchservices.h"
#include "benchsupport.h"
#include "browser/frmMain.h"
#include "deletion/confirmdelete.h"
#include "platform/eventpump.h"
#include "platform/filesystemtype.h"
#include "platform/launcher.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/scriptedresponder.h"
#include "platform/sound.h"
#include "platform/volumes.h"
#include "startup/globals.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool writeFile(const QByteArray& path, const QByteArray& contents) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    qint64 done = 0;
    while (ok && done < contents.size()) {
        const ssize_t n =
            ::write(fd, contents.constData() + done, static_cast<size_t>(contents.size() - done));
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    return ::close(fd) == 0 && ok;
}

// folders x filesPerFolder files of fileBytes each, and one big file at the top.
bool makeTree(const QByteArray& top, int folders, int filesPerFolder, qint64 fileBytes,
              qint64 bigBytes) {
    if (::mkdir(top.constData(), 0755) != 0)
        return false;
    const QByteArray small(fileBytes, 'q');
    for (int d = 0; d < folders; ++d) {
        const QByteArray folder = top + "/folder" + QByteArray::number(d);
        if (::mkdir(folder.constData(), 0755) != 0)
            return false;
        for (int f = 0; f < filesPerFolder; ++f)
            if (!writeFile(folder + "/file" + QByteArray::number(f), small))
                return false;
    }
    if (bigBytes > 0) {
        const QByteArray chunk(1 << 20, 'Q');
        const int fd = ::open((top + "/big").constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return false;
        for (qint64 done = 0; done < bigBytes; done += chunk.size())
            if (::write(fd, chunk.constData(), static_cast<size_t>(chunk.size())) != chunk.size())
                return false;
        ::close(fd);
    }
    return true;
}

void removeTree(const QByteArray& root) {
    if (root.isEmpty() || root == "/" || !root.startsWith("/tmp/purgatron-bench-"))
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

int runCommand(const QList<QByteArray>& args) {
    QList<QByteArray> copy = args;
    std::vector<char*> argv;
    for (QByteArray& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Erases the tree with nothing marked, every question answered Yes. Returns
// the wall time in milliseconds; the tree must be gone afterwards.
double eraseWithProgram(const QByteArray& tree, long* hwmBeforeKb = nullptr) {
    BenchServices fakes;
    for (int i = 0; i < 4; ++i)
        fakes.messages.enqueue(platform::MsgAnswer::Yes);
    StartFolder = QFile::decodeName(tree);
    frmMain w(fakes.services());
    w.Form_Load();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        auto* dialog = qobject_cast<frmConfirmDelete*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible())
            dialog->Command1[0]->click();
    });
    answer.start(5);
    if (hwmBeforeKb)
        *hwmBeforeKb = statusKb("VmHWM");
    QElapsedTimer t;
    t.start();
    w.MenuFileDelete->trigger();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    ::chdir("/");
    return ms;
}

int memoryRun(int files) {
    QTemporaryDir work(QStringLiteral("/tmp/purgatron-bench-XXXXXX"));
    if (!work.isValid())
        return 1;
    const QByteArray root = QFile::encodeName(work.path());
    const QByteArray tree = root + "/empty";
    const int perFolder = 1000;
    if (!makeTree(tree, files / perFolder, perFolder, 0, 0)) {
        removeTree(root);
        return 1;
    }
    SettingsFile = work.path() + QStringLiteral("/PURGATRON.INI");
    long beforeKb = 0;
    const double ms = eraseWithProgram(tree, &beforeKb);
    const long peakKb = statusKb("VmHWM");
    const bool gone = !QFileInfo::exists(QFile::decodeName(tree));
    removeTree(root);
    std::printf("%8d empty files in %d folders: peak (VmHWM) %6.1f MB, %6.1f MB before the "
                "run; %.1f s%s\n",
                files, files / perFolder, peakKb / 1024.0, beforeKb / 1024.0, ms / 1000,
                gone ? "" : " (TREE NOT GONE)");
    return gone ? 0 : 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTitle = QStringLiteral("Purgatron");
    if (argc > 2 && std::strcmp(argv[1], "--memory") == 0)
        return memoryRun(std::max(1000, std::atoi(argv[2])));

    QTemporaryDir work(QStringLiteral("/tmp/purgatron-bench-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    AppPath = work.path() + QStringLiteral("/");
    SettingsFile = work.path() + QStringLiteral("/PURGATRON.INI");
    const QByteArray root = QFile::encodeName(work.path());
    const QByteArray ours = root + "/ours";
    const QByteArray peer = root + "/peer";
    std::printf("creating two trees of 10,000 files of 4 KiB in 100 folders + 256 MiB ...\n");
    std::fflush(stdout);
    if (!makeTree(ours, 100, 100, 4096, qint64(256) << 20) ||
        !makeTree(peer, 100, 100, 4096, qint64(256) << 20)) {
        std::fprintf(stderr, "cannot create the trees\n");
        removeTree(root);
        return 1;
    }
    ::sync();

    QElapsedTimer t;
    t.start();
    const int findRc =
        runCommand({"find", peer, "-type", "f", "-exec", "shred", "-n0", "-z", "-u", "{}", "+"});
    const int rmRc = runCommand({"rm", "-r", peer});
    const double peerMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    ::sync();

    const double oursMs = eraseWithProgram(ours);
    const bool gone = !QFileInfo::exists(QFile::decodeName(ours));
    removeTree(root);

    std::printf("                                          wall s   ratio\n");
    std::printf("find -exec shred -n0 -z -u + rm -r%s %9.2f   1.00\n",
                findRc == 0 && rmRc == 0 ? "       " : " (FAIL)", peerMs / 1000);
    std::printf("purgatron, folder tree through frmMain%s %6.2f   %4.2f\n", gone ? "   " : " !!",
                oursMs / 1000, oursMs / peerMs);
    std::printf("(aim: ratio <= 1.0; the completion animation's pauses are not slept)\n");
    std::fflush(stdout);

    // Memory, each in a fresh process so that one peak does not hide another.
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    for (const char* n : {"20000", "200000"})
        runCommand({self, "--memory", n});
    return gone ? 0 : 2;
}
