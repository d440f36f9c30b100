/*
 * Tests CheckForUpdates against fake services: a launcher that records the programs and addresses
 * it is asked to start and returns scripted results, a message queue that records each box shown
 * and hands back queued answers, and a process stub that counts end calls. init sets the global
 * title, version and program path before each test, because CheckForUpdates reads them from there.
 * The rows cover four paths: the updater program starts and the program ends; the updater fails
 * and a browser page is opened, followed by a Yes/No question; the browser fails too and an error
 * box appears; and a program folder that cannot take a test file stops everything with an error.
 * Every path must leave no test file behind and must never write through an entry already lying
 * under its name.
 */
#include "guidance/updatecheck.h"
#include "guisupport.h"
#include "platform/ini.h"
#include "startup/globals.h"
#include "testsupport.h"

#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using platform::Launcher;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

class tst_UpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void updaterStartsAndProgramEnds();
    void withoutUpdater_data();
    void withoutUpdater();
    void documentForTheMajorVersion_data();
    void documentForTheMajorVersion();
    void programFolderNotWritable();
    void plantedTestFile_data();
    void plantedTestFile();

private:
    // Path of the probe file that CheckForUpdates must leave absent. It is built from AppPath, so
    // it follows any folder a test assigns to AppPath.
    QString testFile() const { return AppPath + QStringLiteral("su-test.tmp"); }
    // Temporary folder that serves as the program path. It is created fresh in init and dropped in
    // cleanup, so each test starts with an empty folder.
    std::unique_ptr<testsupport::Fixture> m_fx;
    // Recorded launches, shown boxes and end calls start empty for each test, because init
    // rebuilds the fakes.
    std::unique_ptr<guisupport::FakeServices> m_fakes;
};

// Comes from a build-time define. Page paths such as "/pg/history.htm" are appended to it
// directly, which is why updaterStartsAndProgramEnds checks that it is non-empty and has no
// trailing slash.
const QString kWebBase = QStringLiteral(PURGATRON_WEB_BASE);

// Compared character for character with the box text, including the "\r\r" paragraph breaks and
// the version 2.9.4 that init sets.
const QString kVersionQuestion = QStringLiteral(
    "You current have Purgatron version 2.9.4\r\rYour web browser should be pointing to "
    "information showing the most recent updates.  If there is a later version of the program "
    "with updates or new features that you would like, you are encouraged to download and "
    "install that version before continuing.\r\rSelect 'Yes' if you are satisfied with the "
    "version you have and wish to continue now.  Select 'No' if you do not have the latest "
    "version and wish to download and install the latest version before your continue.");

// The error text ends with the same history page address the browser was asked to open, so the
// user can open that page by hand.
QString browserError() {
    return QStringLiteral(
               "An error occured trying to launch your web browser.  This problem is likely "
               "because your system does not have a default web browser set up, or you are not "
               "connected to the Internet.  It is recommended you try to correct the problem and "
               "then try again.  Otherwise, you will need to manually launch your browser and/or "
               "connect to the Internet and then go to ") +
           kWebBase + QStringLiteral("/pg/history.htm");
}

// CheckForUpdates reads these globals, so they are reset for every test. AppPath carries a
// trailing slash because names such as "renewer" are appended to it without a separator.
void tst_UpdateCheck::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    m_fakes = std::make_unique<guisupport::FakeServices>();
    AppTitle = QStringLiteral("Purgatron");
    AppVersion = QStringLiteral("2.9.4");
    AppPath = m_fx->path() + QLatin1Char('/');
}

void tst_UpdateCheck::cleanup() {
    m_fakes.reset();
    m_fx.reset();
}

void tst_UpdateCheck::updaterStartsAndProgramEnds() {
    // 33 makes the launcher report the updater as started.
    m_fakes->launcher.programResult = 33;
    CheckForUpdates(m_fakes->services());

    QCOMPARE(m_fakes->launcher.programs.size(), 1);
    const platform::FakeLauncher::Call call = m_fakes->launcher.programs.first();
    // The updater is run from the program folder, with that folder as its working folder.
    QCOMPARE(call.program, AppPath + QStringLiteral("renewer"));
    QCOMPARE(call.workingFolder, AppPath);
    // Four fields separated by " | ": a fixed number, the update document address for the major
    // version, the version and the title.
    QCOMPARE(call.parameters, QStringLiteral("640218379514 | ") + kWebBase +
                                  QStringLiteral("/pg/update/v2.rtf | 2.9.4 | Purgatron"));
    // Once the updater has started, the program is ended exactly once, and neither a browser page
    // nor a box follows.
    QCOMPARE(m_fakes->process.endCalls, 1);
    QVERIFY(m_fakes->launcher.addresses.isEmpty());
    QVERIFY(m_fakes->messages.shown().isEmpty());
    QVERIFY(!QFileInfo::exists(testFile())); // the test file is gone again
    // The address comparisons in this file depend on this form of the base.
    QVERIFY(!kWebBase.isEmpty() && !kWebBase.endsWith(QLatin1Char('/')));
}

void tst_UpdateCheck::withoutUpdater_data() {
    QTest::addColumn<int>("programResult");
    QTest::addColumn<int>("addressResult");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<int>("endCalls");
    // 32 is a failure, 33 a start.
    QTest::newRow("updater fails with 32, browser starts, Yes")
        << 32 << 33 << int(MsgAnswer::Yes) << 0;
    // Here a No answer to the question is what ends the program; a Yes leaves it running.
    QTest::newRow("updater missing, browser starts, No ends the program")
        << int(Launcher::kNotFound) << 33 << int(MsgAnswer::No) << 1;
    // When the browser cannot start, an error box appears instead of the question, and the program
    // is not ended.
    QTest::newRow("browser fails with 32") << 32 << 32 << -1 << 0;
    // 2 is one more failing updater result; kNoAssociation is the browser result for this row.
    QTest::newRow("no browser at all") << 2 << int(Launcher::kNoAssociation) << -1 << 0;
}

void tst_UpdateCheck::withoutUpdater() {
    QFETCH(int, programResult);
    QFETCH(int, addressResult);
    QFETCH(int, answer);
    QFETCH(int, endCalls);
    m_fakes->launcher.programResult = programResult;
    m_fakes->launcher.addressResult = addressResult;
    // The error box also takes an answer, so Ok is queued for it. The check that no answers remain
    // pending then shows that exactly one box consumed exactly one answer.
    m_fakes->messages.enqueue(answer < 0 ? MsgAnswer::Ok : static_cast<MsgAnswer>(answer));

    CheckForUpdates(m_fakes->services());

    // The updater is always tried first, and the browser only after it fails.
    QCOMPARE(m_fakes->launcher.programs.size(), 1);
    QCOMPARE(m_fakes->launcher.addresses,
             QList<QString>{kWebBase + QStringLiteral("/pg/history.htm")});
    QCOMPARE(m_fakes->messages.shown().size(), 1);
    QCOMPARE(m_fakes->messages.pendingAnswers(), 0);
    const platform::MsgRequest box = m_fakes->messages.shown().first();
    // A non-negative answer means the browser started, so the question box is the one expected.
    if (answer >= 0) {
        QCOMPARE(box.title, QStringLiteral("Version Check"));
        QCOMPARE(box.text, kVersionQuestion);
        QCOMPARE(box.buttons, MsgButtons::YesNo);
        QCOMPARE(box.icon, MsgIcon::Question);
    } else {
        QCOMPARE(box.title, QStringLiteral("Error Launching Browser"));
        QCOMPARE(box.text, browserError());
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QCOMPARE(box.icon, MsgIcon::Critical);
    }
    // Only the row that answers No expects an end call.
    QCOMPARE(m_fakes->process.endCalls, endCalls);
    QVERIFY(!QFileInfo::exists(testFile()));
}

void tst_UpdateCheck::documentForTheMajorVersion_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("document");
    // The document name uses only the part of the version before the first dot: "2.9.4" and
    // "2.0.0" both give v2.
    QTest::newRow("2.9.4") << "2.9.4"
                           << "/pg/update/v2.rtf";
    QTest::newRow("2.0.0") << "2.0.0"
                           << "/pg/update/v2.rtf";
    // A two-digit major version is kept whole, so "10.1.7" gives v10 rather than v1.
    QTest::newRow("10.1.7") << "10.1.7"
                            << "/pg/update/v10.rtf";
}

void tst_UpdateCheck::documentForTheMajorVersion() {
    QFETCH(QString, version);
    QFETCH(QString, document);
    AppVersion = version;
    AppTitle = QStringLiteral("Purgatron Pro"); // a title with a blank goes as it is
    m_fakes->launcher.programResult = 33;
    CheckForUpdates(m_fakes->services());
    QCOMPARE(m_fakes->launcher.programs.size(), 1);
    // Splitting on " | " checks each field separately. The single blank in the title is not the
    // separator, so the title stays one field.
    QCOMPARE(m_fakes->launcher.programs.first().parameters.split(QStringLiteral(" | ")),
             (QStringList{QStringLiteral("640218379514"), kWebBase + document, version,
                          QStringLiteral("Purgatron Pro")}));
}

void tst_UpdateCheck::programFolderNotWritable() {
    // A folder that cannot take the test file (here: one that is not there; as
    // root no permission would stop the write).
    AppPath = m_fx->path() + QStringLiteral("/not-there/");
    // Ok is queued for the one error box this path shows.
    m_fakes->messages.enqueue(MsgAnswer::Ok);
    CheckForUpdates(m_fakes->services());

    QCOMPARE(m_fakes->messages.shown().size(), 1);
    const platform::MsgRequest box = m_fakes->messages.shown().first();
    QCOMPARE(box.title, QStringLiteral("Administrator Privileges Error"));
    QCOMPARE(box.text,
             QStringLiteral("ERROR: Although some updates may exist, you must be logged in as an "
                            "'Administrator' of this system to make any updates.  Please log in "
                            "as a system 'Administrator' and try again.  "));
    QCOMPARE(box.buttons, MsgButtons::Ok);
    QCOMPARE(box.icon, MsgIcon::Critical);
    // Nothing is launched and the program is not ended when the folder cannot take the probe.
    QVERIFY(m_fakes->launcher.programs.isEmpty());
    QVERIFY(m_fakes->launcher.addresses.isEmpty());
    QCOMPARE(m_fakes->process.endCalls, 0);
}

void tst_UpdateCheck::plantedTestFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to another file") << "link";
    QTest::newRow("named pipe") << "fifo";
}

void tst_UpdateCheck::plantedTestFile() {
    // Something already lying under the test file's name passes the test, as a
    // file left over from an earlier run does; nothing is written through it.
    QFETCH(QString, kind);
    // The link target sits outside the probe name; its contents must survive unchanged.
    const QByteArray victim = m_fx->makeFile("victim.txt", "keep me");
    // The probe's own name inside the fixture folder, which is also AppPath.
    const QByteArray planted = m_fx->guardedPath("su-test.tmp");
    if (kind == QLatin1String("link"))
        QCOMPARE(::symlink(victim.constData(), planted.constData()), 0);
    else
        QCOMPARE(::mkfifo(planted.constData(), 0600), 0);
    // The updater start lets the test confirm that the run carries on past the planted entry.
    m_fakes->launcher.programResult = 33;

    CheckForUpdates(m_fakes->services()); // a pipe without reader must not block it

    // Unchanged contents show that nothing was written through the link.
    QCOMPARE(testsupport::readAll(victim), QByteArray("keep me"));
    // The planted entry itself must be gone, not merely left pointing somewhere.
    QVERIFY(!QFileInfo::exists(testFile()) && !QFileInfo(testFile()).isSymLink());
    // The planted entry counts as a successful probe, so the updater still starts and the program
    // ends.
    QCOMPARE(m_fakes->launcher.programs.size(), 1);
    QCOMPARE(m_fakes->process.endCalls, 1);
}

QTEST_MAIN(tst_UpdateCheck)
#include "tst_updatecheck.moc"
