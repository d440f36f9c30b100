/*
 * Tests start-up: how the main window picks its first drive and folder, how the quick-start
 * setting is read, how an old settings file moves into the data folder, and how a second running
 * copy behaves. The in-process tests set globals such as StartFolder, SettingsFile, AppPath and
 * ShowQuickStart before calling the start-up routines, and then read the results back from globals
 * or widgets. The second-copy tests launch a separate probe program twice with shared runtime and
 * configuration folders. They watch its merged output for marker words such as "WINDOW",
 * "QUESTION" and "ACTIVATED". init saves the working directory because startFolder changes it, and
 * cleanup restores it before the fixture is removed.
 */
#include "browser/dirlist.h"
#include "browser/drivelist.h"
#include "browser/frmMain.h"
#include "guisupport.h"
#include "platform/ini.h"
#include "startup/globals.h"
#include "startup/sharedroutines.h"
#include "startup/startup.h"
#include "testsupport.h"

#include <QLabel>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

class tst_Startup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startFolder_data();
    void startFolder();
    void loadGeneralSettings_data();
    void loadGeneralSettings();
    void dataFolderMove_data();
    void dataFolderMove();
    void secondCopyAnsweredNoActivatesTheFirst();
    void secondCopyAnsweredYesStarts();

private:
    // The runtime and configuration folders two probe processes share.
    std::pair<QString, QString> probeFolders() const {
        // Both probe processes of one test receive these same two folders, which lets the second
        // one find the first.
        m_fx->makeFolder("runtime");
        m_fx->makeFolder("config");
        return {m_fx->path() + QStringLiteral("/runtime"),
                m_fx->path() + QStringLiteral("/config")};
    }

    std::unique_ptr<testsupport::Fixture> m_fx;
    std::unique_ptr<guisupport::FakeServices> m_fakes;
    // The fake volume list that startFolder fills and hands to the window through
    // m_fakes->volumes.
    std::unique_ptr<platform::FakeVolumes> m_volumes;
    // The working directory at init; cleanup returns to it, because startFolder moves into the
    // fixture, which cleanup then deletes.
    QByteArray m_savedCwd;
};

void tst_Startup::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    m_fakes = std::make_unique<guisupport::FakeServices>();
    m_volumes = std::make_unique<platform::FakeVolumes>();
    AppTitle = QStringLiteral("Purgatron");
    // Pointing SettingsFile into the fixture means loadGeneralSettings reads only the file the
    // test writes.
    SettingsFile = m_fx->path() + QStringLiteral("/PURGATRON.INI");
    // With a null buffer and size 0, getcwd allocates the string, so it is copied and then freed.
    char* cwd = ::getcwd(nullptr, 0);
    m_savedCwd = cwd;
    ::free(cwd);
}

void tst_Startup::cleanup() {
    // This runs before m_fx.reset(), so the process is no longer inside the fixture when it is
    // deleted.
    QVERIFY(::chdir(m_savedCwd.constData()) == 0);
    m_fakes.reset();
    m_fx.reset();
}

// Two volumes inside the fixture: a (holding the working directory a/work) and b.
void tst_Startup::startFolder_data() {
    QTest::addColumn<QString>("start");  // relative to the fixture; "" = empty
    QTest::addColumn<QString>("drive");  // expected volume, relative
    QTest::addColumn<QString>("folder"); // expected tree folder, relative
    // The working directory a/work lies on volume a, so an empty start folder shows the root of a.
    QTest::newRow("empty: root of the working directory's volume") << ""
                                                                   << "a"
                                                                   << "a";
    QTest::newRow("existing folder") << "a/data"
                                     << "a"
                                     << "a/data";
    QTest::newRow("trailing / names the folder itself") << "a/data/"
                                                        << "a"
                                                        << "a/data";
    QTest::newRow("folder with a blank") << "a/secret data"
                                         << "a"
                                         << "a/secret data";
    QTest::newRow("other volume") << "b/deep"
                                  << "b"
                                  << "b/deep";
    // "b/missing" is never created. Volume b is still chosen, and the tree falls back to that
    // volume's current folder, which is b itself.
    QTest::newRow("missing folder on another volume: its current folder") << "b/missing"
                                                                          << "b"
                                                                          << "b";
    // "a/da*" must not match "a/data" as a pattern. The folder does not exist, so the tree falls
    // back to volume a's current folder, which is the working directory a/work.
    QTest::newRow("pattern characters are literal") << "a/da*"
                                                    << "a"
                                                    << "a/work";
}

void tst_Startup::startFolder() {
    QFETCH(QString, start);
    QFETCH(QString, drive);
    QFETCH(QString, folder);
    // The paths "b/missing" and "a/da*" are deliberately left out here.
    for (const char* f : {"a", "a/data", "a/secret data", "a/work", "b", "b/deep"})
        m_fx->makeFolder(f);
    m_volumes->add(m_fx->guardedPath("a"));
    m_volumes->add(m_fx->guardedPath("b"));
    m_fakes->volumes = m_volumes.get();
    // The working directory decides the result of the empty-start row and of the "a/da*" row.
    QVERIFY(::chdir(m_fx->guardedPath("a/work").constData()) == 0);

    // An empty column becomes a null StartFolder; any other value becomes an absolute path inside
    // the fixture.
    StartFolder = start.isEmpty() ? QString() : m_fx->path() + QLatin1Char('/') + start;
    frmMain w(m_fakes->services());
    w.Form_Load();
    QCOMPARE(w.Drv_DriveList->mountPath(), m_fx->guardedPath(drive.toUtf8()));
    QCOMPARE(w.Dir1->Path(), m_fx->guardedPath(folder.toUtf8()));
    QVERIFY(w.isVisible());
    // Every folder made above is empty, so the file count shows zero.
    QCOMPARE(w.lblFiles->text(), QStringLiteral("Files (0)"));
    QCOMPARE(m_fakes->messages.shown().size(), 0);
}

void tst_Startup::loadGeneralSettings_data() {
    QTest::addColumn<QByteArray>("contents"); // "-" for no file
    QTest::addColumn<bool>("show");
    // Among these rows, only a missing file, a missing key or "yes" in any letter case gives true.
    // "NO", "0" and an empty value give false.
    QTest::newRow("no file") << QByteArray("-") << true;
    QTest::newRow("no key") << QByteArray("[General]\nOther=1\n") << true;
    QTest::newRow("yes in any case")
        << QByteArray("[General]\nShow Quick Start Information=yEs\n") << true;
    QTest::newRow("NO") << QByteArray("[General]\nShow Quick Start Information=NO\n") << false;
    QTest::newRow("0") << QByteArray("[General]\nShow Quick Start Information=0\n") << false;
    QTest::newRow("empty") << QByteArray("[General]\nShow Quick Start Information=\n") << false;
}

void tst_Startup::loadGeneralSettings() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, show);
    if (contents != "-")
        testsupport::writeAll(QFile::encodeName(SettingsFile), contents);
    // Starting from false lets the true rows prove that LoadGeneralSettings sets the flag.
    ShowQuickStart = false;
    LoadGeneralSettings();
    QCOMPARE(ShowQuickStart, show);
}

void tst_Startup::dataFolderMove_data() {
    QTest::addColumn<QStringList>("dataFiles");    // files already in the data folder
    QTest::addColumn<QStringList>("programFiles"); // files in the program folder
    QTest::addColumn<bool>("dataFolderBlocked");   // "Purgatron" is a file, not a folder
    QTest::addColumn<bool>("moved");
    QTest::newRow("moved") << QStringList{} << QStringList{"purgatron.ini"} << false << true;
    // Any ini file already in the data folder, here with an upper-case extension, blocks the move.
    QTest::newRow("data folder holds an ini file")
        << QStringList{"other.INI"} << QStringList{"purgatron.ini"} << false << false;
    // Only "purgatron.ini" is moved, so another ini name in the program folder leaves nothing to
    // move.
    QTest::newRow("program folder holds another ini only")
        << QStringList{} << QStringList{"other.ini"} << false << false;
    // "config/Purgatron" is a plain file, so nothing can be copied into it and the program folder
    // keeps its file.
    QTest::newRow("copy impossible: the old file stays")
        << QStringList{} << QStringList{"purgatron.ini"} << true << false;
}

void tst_Startup::dataFolderMove() {
    QFETCH(QStringList, dataFiles);
    QFETCH(QStringList, programFiles);
    QFETCH(bool, dataFolderBlocked);
    QFETCH(bool, moved);
    // Setting XDG_CONFIG_HOME makes the data folder resolve to "config/Purgatron" inside the
    // fixture.
    qputenv("XDG_CONFIG_HOME", m_fx->guardedPath("config"));
    m_fx->makeFolder("config");
    m_fx->makeFolder("program");
    if (dataFolderBlocked)
        m_fx->makeFile("config/Purgatron", "not a folder");
    else
        m_fx->makeFolder("config/Purgatron");
    for (const QString& f : dataFiles)
        m_fx->makeFile("config/Purgatron/" + f.toUtf8(), "[General]\n");
    for (const QString& f : programFiles)
        m_fx->makeFile("program/" + f.toUtf8(), "[General]\nShow Quick Start Information=NO\n");

    // AppPath ends in '/', and file names are joined to it directly.
    AppPath = m_fx->path() + QStringLiteral("/program/");
    PrepareDataFolder();
    // DataFolder and SettingsFile point at the data folder in every row, even when the move fails.
    QCOMPARE(DataFolder, m_fx->path() + QStringLiteral("/config/Purgatron/"));
    QCOMPARE(SettingsFile, DataFolder + QStringLiteral("PURGATRON.INI"));
    const bool oldStays = QFile::exists(AppPath + QStringLiteral("purgatron.ini"));
    const bool hadOld = programFiles.contains(QStringLiteral("purgatron.ini"));
    QCOMPARE(QFile::exists(SettingsFile), moved);
    // The old file is gone only when the move succeeded. For example, the "copy impossible" row
    // has hadOld true and moved false, so the file must remain.
    QCOMPARE(oldStays, hadOld && !moved);
    if (moved)
        QCOMPARE(ReadIniValue(QStringLiteral("General"),
                              QStringLiteral("Show Quick Start Information"), QString(),
                              SettingsFile),
                 QStringLiteral("NO"));
}

namespace {

QString probe() {
    // The probe program is expected next to the test executable.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/purgatron_probe");
}

// The probe's first argument is the shared runtime folder. The extra words pass on the answer to
// the "already running" question ("yes" or "no") and, for the first copy, "minimised".
void startProbe(QProcess& p, const QString& runtime, const QString& config,
                const QStringList& extra) {
    // The Quick Start window would wait for an answer at start-up.
    QDir().mkpath(config + QStringLiteral("/Purgatron"));
    // Writing "NO" before the start keeps the Quick Start window from blocking the probe.
    platform::ini::write(config + QStringLiteral("/Purgatron/PURGATRON.INI"),
                         QStringLiteral("General"), QStringLiteral("Show Quick Start Information"),
                         QStringLiteral("NO"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the probes make windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    p.setProcessEnvironment(env);
    // Merging the channels puts every marker and any Qt warning into one stream, which waitForLine
    // reads and the failure messages print.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(probe(), QStringList{runtime} + extra);
}

// Polls in steps of up to 100 ms and appends all output to *all. Text gathered by an earlier call
// therefore counts at once, which lets a caller wait on one process several times. The text is
// searched anywhere, not only at the start of a line, and the last check catches output read in
// the final step.
bool waitForLine(QProcess& p, const QByteArray& start, QByteArray* all, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (all->contains(start))
            return true;
        p.waitForReadyRead(100);
        *all += p.readAll();
    }
    return all->contains(start);
}

} // namespace

void tst_Startup::secondCopyAnsweredNoActivatesTheFirst() {
    const auto [runtime, config] = probeFolders();
    QProcess first;
    QByteArray firstOut;
    // The first copy starts minimised and finds no other copy, so it must not ask the question.
    startProbe(first, runtime, config, {QStringLiteral("no"), QStringLiteral("minimised")});
    QVERIFY2(waitForLine(first, "MINIMISED 1", &firstOut), firstOut.constData());
    QVERIFY(!firstOut.contains("QUESTION"));

    QProcess second;
    QByteArray secondOut;
    startProbe(second, runtime, config, {QStringLiteral("no")});
    // The second copy answers No and ends by itself, so all of its output is read after it
    // finishes.
    QVERIFY(second.waitForFinished(10000));
    secondOut = second.readAll();
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(secondOut.contains("QUESTION|Purgatron is already running, launch another instance of "
                                "it now?|ALREADY RUNNING"),
             secondOut.constData());
    QVERIFY(secondOut.contains("ENDED"));
    // No window may appear for the copy that answered No.
    QVERIFY(!secondOut.contains("WINDOW"));

    // The first copy must be brought forward and restored from minimised, which "minimised=0"
    // shows.
    QVERIFY2(waitForLine(first, "ACTIVATED minimised=0", &firstOut), firstOut.constData());
    first.kill();
    first.waitForFinished();
}

void tst_Startup::secondCopyAnsweredYesStarts() {
    const auto [runtime, config] = probeFolders();
    QProcess first;
    QByteArray firstOut;
    startProbe(first, runtime, config, {QStringLiteral("no")});
    QVERIFY2(waitForLine(first, "WINDOW", &firstOut), firstOut.constData());

    QProcess second;
    QByteArray secondOut;
    startProbe(second, runtime, config, {QStringLiteral("yes")});
    // Answering Yes lets the second copy open its own window after it asks the question.
    QVERIFY2(waitForLine(second, "WINDOW", &secondOut), secondOut.constData());
    QVERIFY(secondOut.contains("QUESTION|Purgatron is already running"));
    // The 300 ms wait is short because the marker is expected never to appear, so the test does
    // not wait the full ten seconds.
    QVERIFY(!waitForLine(first, "ACTIVATED", &firstOut, 300));
    second.kill();
    first.kill();
    second.waitForFinished();
    first.waitForFinished();
}

// A full application object is needed because startFolder builds the main window.
QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
