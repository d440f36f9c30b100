/*
 * Checks whether the program folder can be written by creating, finding and deleting a test file,
 * then starts the updater from the same folder with one parameter line built from the web base,
 * the major version and the title. If the updater starts, the program ends at once. If not, the
 * history page opens in the browser and a Yes/No question decides whether to go on, with an error
 * message if the browser cannot be opened. The address helpers are pure string functions, and each
 * one builds on WebBase.
 */
#include "guidance/updatecheck.h"

#include "platform/filesystem.h"
#include "platform/services.h"
#include "startup/globals.h"

#include <QDateTime>
#include <QLocale>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Any regular file of this name already in the program folder is truncated, written over and then
// removed by the check.
const QString kTestFileName = QStringLiteral("su-test.tmp");
const QString kUpdaterName = QStringLiteral("renewer");
// Used as the line break inside message texts; two in a row leave an empty line between
// paragraphs.
const QString kCR = QStringLiteral("\r");

// Writes one line into the test file. The file lies in the program folder,
// which other accounts may be able to write too: a link or a special file
// planted under its name is never opened for writing, so nothing outside the
// folder can be truncated through it.
void writeTestFile(const QByteArray& path) {
    // O_NOFOLLOW refuses a symbolic link at the name, O_NONBLOCK keeps a FIFO planted there from
    // blocking the open, and the 0644 mode only applies when the file is newly created.
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // A failed open writes nothing, and the caller then judges by whether a file of that name
    // exists.
    if (fd < 0)
        return;
    struct stat st {};
    // fstat on the open handle checks the very entry that was opened, so a device or FIFO opened
    // in place of a file is closed untouched; truncating first leaves the file holding just the
    // new line.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0) {
        // The content only shows that writing worked: the current date and time in the system
        // locale's short form, ended by CR LF.
        const QByteArray line = QLocale::system()
                                    .toString(QDateTime::currentDateTime(), QLocale::ShortFormat)
                                    .toLocal8Bit() +
                                "\r\n";
        // A failed or short write is ignored; the check rests on the file's existence, not its
        // content.
        [[maybe_unused]] const ssize_t written = ::write(fd, line.constData(), line.size());
    }
    ::close(fd);
}

// A file of that name, as a directory listing of files would find it.
bool fileExists(const QByteArray& path) {
    // No value means nothing of that name exists; a directory of that name does not count, so a
    // folder under the test name still fails the check.
    const std::optional<platform::EntryInfo> info = platform::entryInfo(path);
    return info && info->kind != platform::EntryKind::Directory;
}

} // namespace

QString WebBase() {
    // A build setting ending in "//" loses both slashes, so each path appended below joins with
    // exactly one.
    QString base = QStringLiteral(PURGATRON_WEB_BASE);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString UpdateDocumentAddress(const QString& version) {
    // Only the first dotted field counts: "3.12.4" gives "v3", "03.1" gives "v3" because of the
    // toInt round trip, and a non-numeric first field gives "v0".
    const QString major = QString::number(version.section(QLatin1Char('.'), 0, 0).toInt());
    return WebBase() + QStringLiteral("/pg/update/v") + major + QStringLiteral(".rtf");
}

QString HistoryPageAddress() {
    return WebBase() + QStringLiteral("/pg/history.htm");
}

QString UpdaterParameters(const QString& version, const QString& title) {
    // Version "3.1" and title "T" give the key, " | ", the v3 document address, then " | 3.1 | T".
    const QString bar = QStringLiteral(" | ");
    return QString::fromLatin1(kUpdaterKey) + bar + UpdateDocumentAddress(version) + bar + version +
           bar + title;
}

void CheckForUpdates(const platform::Services& services) {
    // 1.-3. Only someone who may write into the program folder can update it.
    const QByteArray testFile = platform::nativePath(AppPath + kTestFileName);
    writeTestFile(testFile);
    // A missing test file is taken as lacking rights to the folder, and the check ends here
    // without starting the updater.
    if (!fileExists(testFile)) {
        services.messages->show(
            {QStringLiteral("ERROR: Although some updates may exist, you must be logged in ") +
                 QStringLiteral("as an 'Administrator' of this system to make any updates.  ") +
                 QStringLiteral("Please log in as a system 'Administrator' and try again.  "),
             platform::MsgButtons::Ok, platform::MsgIcon::Critical,
             QStringLiteral("Administrator Privileges Error")});
        return;
    }
    ::unlink(testFile.constData());

    // 4.-5. The updater takes over; this program must not hold its files open.
    const int started = services.launcher->startProgram(
        AppPath + kUpdaterName, UpdaterParameters(AppVersion, AppTitle), AppPath);
    // A launcher result above 32 is taken as a started updater; the program then ends with code 0
    // instead of returning to its caller.
    if (started > 32) {
        services.process->endNow(0);
        return;
    }

    // 6.-8. Without an updater the user reads the history and decides.
    const QString history = HistoryPageAddress();
    // The same above-32 rule judges the browser launch, and the user is only asked when it
    // succeeded, since the question refers to the page just opened.
    if (services.launcher->openAddress(history) > 32) {
        const QString text =
            QStringLiteral("You current have ") + AppTitle + QStringLiteral(" version ") +
            AppVersion + kCR + kCR +
            QStringLiteral(
                "Your web browser should be pointing to information showing the most recent "
                "updates.  ") +
            QStringLiteral("If there is a later version of the program with updates or new "
                           "features that you would like, ") +
            QStringLiteral(
                "you are encouraged to download and install that version before continuing.") +
            kCR + kCR +
            QStringLiteral("Select 'Yes' if you are satisfied with the version you have and "
                           "wish to continue ") +
            QStringLiteral("now.  Select 'No' if you do not have the latest version and wish to "
                           "download ") +
            QStringLiteral("and install the latest version before your continue.");
        const platform::MsgAnswer answer =
            services.messages->show({text, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                     QStringLiteral("Version Check")});
        // "No" means the user wants a newer version first, so the program ends; "Yes" returns and
        // the program goes on.
        if (answer == platform::MsgAnswer::No)
            services.process->endNow(0);
        return;
    }
    // Reached only when the browser could not be opened; the history address ends the text so the
    // user can go there by hand.
    services.messages->show(
        {QStringLiteral("An error occured trying to launch your web browser.  This problem is "
                        "likely because ") +
             QStringLiteral("your system does not have a default web browser set up, or ") +
             QStringLiteral("you are not connected to the Internet.  It is recommended you try "
                            "to correct the ") +
             QStringLiteral("problem and then try again.  Otherwise, you will need to manually "
                            "launch your browser ") +
             QStringLiteral("and/or connect to the Internet and then go to ") + history,
         platform::MsgButtons::Ok, platform::MsgIcon::Critical,
         QStringLiteral("Error Launching Browser")});
}
