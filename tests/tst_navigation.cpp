/*
 * Drives a real main window through mouse clicks, key presses and drive choices, then checks which
 * folder the tree shows, which files the list holds and which folder is current. Before each test,
 * init builds a fresh fixture with three fixture volumes plus the root and hands them to the fake
 * services before any window opens. After each test, cleanup restores the starting working
 * directory and then tears the fakes down. openWindow sets the start folder and loads the form,
 * and the helpers click, chooseDrive, realNames and texts reach straight into the window's public
 * widgets. A test resets the fakes' event-turn counter just before the step it checks, so that
 * zero turns shows nothing was re-read.
 */
#include "browser/dirlist.h"
#include "browser/drivelist.h"
#include "browser/frmMain.h"
#include "guisupport.h"
#include "platform/filesystem.h"
#include "startup/globals.h"
#include "testsupport.h"

#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <unistd.h>

// The drive list and the folder tree choosing the folder that the file list
// shows. "Drives" are volumes of a fake mount table whose mount paths are
// folders of the test's fixture.
class tst_Navigation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clickOpensFolder_data();
    void clickOpensFolder();
    void arrowsMoveEnterOpens();
    void driveNotReady_data();
    void driveNotReady();
    void eachVolumeKeepsItsFolder();

private:
    std::unique_ptr<frmMain> openWindow(const QByteArray& folder);
    void click(frmMain& w, int treeIndex, Qt::MouseButton button = Qt::LeftButton);
    void chooseDrive(frmMain& w, const QByteArray& mountPath);
    static QList<QByteArray> realNames(const frmMain& w);
    static QStringList texts(const frmMain& w);

    QByteArray m_startDir;
    std::unique_ptr<testsupport::Fixture> m_fx;
    std::unique_ptr<guisupport::FakeServices> m_fakes;
    std::unique_ptr<platform::FakeVolumes> m_volumes;
    QByteArray m_volA, m_volB, m_volC;
};

// Runs once for the whole run, before any window has changed the process's current folder.
void tst_Navigation::initTestCase() {
    m_startDir = platform::currentDirectory();
}

// Runs before every test function and every data row, so each case starts from an empty fixture
// and new fakes.
void tst_Navigation::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    QVERIFY(m_fx->isValid());
    m_fakes = std::make_unique<guisupport::FakeServices>();
    // These globals are read by the window; keeping SettingsFile inside the fixture means the
    // settings file goes away with it.
    AppTitle = QStringLiteral("Purgatron");
    SettingsFile = m_fx->path() + QStringLiteral("/PURGATRON.INI");

    m_volA = m_fx->makeFolder("volA");
    m_volB = m_fx->makeFolder("volB");
    m_volC = m_fx->makeFolder("volC");
    m_volumes = std::make_unique<platform::FakeVolumes>();
    // The root is registered besides the three fixture folders, which gives the fake mount table
    // four volumes.
    m_volumes->add("/");
    for (const QByteArray& v : {m_volA, m_volB, m_volC})
        m_volumes->add(v);
    // The services only borrow this pointer while m_volumes keeps ownership, which is why cleanup
    // resets m_fakes before m_volumes.
    m_fakes->volumes = m_volumes.get();

    // volA/work: the start folder, with two subfolders.
    m_fx->makeFolder("volA/work");
    // w1 and w2 are the only files directly in work. The subfolders one and two become tree
    // indexes 0 and 1, which the tests click.
    m_fx->makeFile("volA/work/w1", "1");
    m_fx->makeFile("volA/work/w2", "22");
    m_fx->makeFolder("volA/work/one");
    m_fx->makeFile("volA/work/one/o1");
    m_fx->makeFolder("volA/work/two");
    m_fx->makeFile("volA/work/two/t1");
    m_fx->makeFile("volA/work/two/t2");
    // volB has one root file and one subfolder, so a fresh visit and a remembered visit show
    // different lists. volC holds only c1.
    m_fx->makeFile("volB/rootfile");
    m_fx->makeFolder("volB/deep");
    m_fx->makeFile("volB/deep/d1");
    m_fx->makeFile("volC/c1");
}

void tst_Navigation::cleanup() {
    // The window made fixture folders current; leave none behind as the
    // working directory of the next test.
    QVERIFY(::chdir(m_startDir.constData()) == 0);
    // The fakes go first because they point into the volume table, and the fixture goes last, once
    // nothing refers to its folders.
    m_fakes.reset();
    m_volumes.reset();
    m_fx.reset();
}

std::unique_ptr<frmMain> tst_Navigation::openWindow(const QByteArray& folder) {
    // Must be set before the form is built and loaded, because the tests then expect the tree to
    // be already at this folder.
    StartFolder = QFile::decodeName(folder);
    auto w = std::make_unique<frmMain>(m_fakes->services());
    w->Form_Load();
    return w;
}

void tst_Navigation::click(frmMain& w, int treeIndex, Qt::MouseButton button) {
    // Rows of the chain of folders down to the open one come first, and treeIndex counts from just
    // after them. 0 is the first subfolder, 1 the second, -1 the open folder and -2 its parent.
    QListWidgetItem* item = w.Dir1->item(w.Dir1->chainLength() + treeIndex);
    // A failed QVERIFY returns only from this helper, so the calling test goes on with its next
    // check.
    QVERIFY(item);
    // Clicks the centre of the item on the viewport, so the list's own mouse handling runs as it
    // would for a real click.
    QTest::mouseClick(w.Dir1->viewport(), button, {}, w.Dir1->visualItemRect(item).center());
}

void tst_Navigation::chooseDrive(frmMain& w, const QByteArray& mountPath) {
    // Each entry carries its mount path as item data, which is how the test finds the drive
    // without relying on its display text.
    const int at = w.Drv_DriveList->findData(mountPath);
    QVERIFY(at >= 0);
    w.Drv_DriveList->setCurrentIndex(at); // as a choice from its popup does
}

// Uses the window's realName mapping for each row so it can be compared with plain file names;
// texts instead compares the visible strings whatever their format.
QList<QByteArray> tst_Navigation::realNames(const frmMain& w) {
    QList<QByteArray> out;
    for (int i = 0; i < w.LstDisplay->count(); ++i)
        out << w.realName(i);
    return out;
}

QStringList tst_Navigation::texts(const frmMain& w) {
    QStringList out;
    for (int i = 0; i < w.LstDisplay->count(); ++i)
        out << w.LstDisplay->item(i)->text();
    return out;
}

void tst_Navigation::clickOpensFolder_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    // Both buttons are expected to open folders in the same way.
    QTest::newRow("left button") << Qt::LeftButton;
    QTest::newRow("right button") << Qt::RightButton;
}

void tst_Navigation::clickOpensFolder() {
    QFETCH(Qt::MouseButton, button);
    const QByteArray work = m_volA + "/work";
    auto w = openWindow(work);
    QCOMPARE(w->Dir1->Path(), work);
    QCOMPARE(realNames(*w), (QList<QByteArray>{"w1", "w2"}));

    // A single click on a subfolder opens it.
    w->SpecialWarned = true;
    click(*w, 1, button);
    QCOMPARE(w->Dir1->Path(), work + "/two");
    QCOMPARE(realNames(*w), (QList<QByteArray>{"t1", "t2"}));
    QCOMPARE(w->lblFiles->text(), QStringLiteral("Files (2)"));
    // Opening a folder also makes it the process's current directory, which is why cleanup has to
    // chdir back.
    QCOMPARE(platform::currentDirectory(), work + "/two");
    QVERIFY2(!w->SpecialWarned, "a new folder gets the special-file warning again");

    // And a parent.
    click(*w, -2, button);
    QCOMPARE(w->Dir1->Path(), work);
    QCOMPARE(realNames(*w), (QList<QByteArray>{"w1", "w2"}));

    // The folder already open: nothing changes, nothing is re-read.
    w->SpecialWarned = true;
    // Reset just before the click, so only turns caused by that click are counted.
    m_fakes->events.reset();
    click(*w, -1, button);
    QCOMPARE(w->Dir1->Path(), work);
    QCOMPARE(m_fakes->events.turns(), 0);
    QVERIFY(w->SpecialWarned);
}

void tst_Navigation::arrowsMoveEnterOpens() {
    const QByteArray work = m_volA + "/work";
    auto w = openWindow(work);
    const QStringList before = texts(*w);
    // -1 is the open folder itself, which is the starting selection.
    QCOMPARE(w->Dir1->ListIndex(), -1);

    m_fakes->events.reset();
    // Down moves the selection to row 0 and then row 1 without opening either. The path, the list
    // and the event count all stay unchanged.
    QTest::keyClick(w->Dir1, Qt::Key_Down);
    QCOMPARE(w->Dir1->ListIndex(), 0);
    QTest::keyClick(w->Dir1, Qt::Key_Down);
    QCOMPARE(w->Dir1->ListIndex(), 1);
    QCOMPARE(w->Dir1->Path(), work);
    QCOMPARE(texts(*w), before);
    QCOMPARE(m_fakes->events.turns(), 0);

    // Return opens the selected row, which is two.
    QTest::keyClick(w->Dir1, Qt::Key_Return);
    QCOMPARE(w->Dir1->Path(), work + "/two");
    QCOMPARE(realNames(*w), (QList<QByteArray>{"t1", "t2"}));

    // Up to the parent, and the keypad's Enter.
    QTest::keyClick(w->Dir1, Qt::Key_Up);
    // From inside two, Up selects the parent row at -2 but opens nothing.
    QCOMPARE(w->Dir1->ListIndex(), -2);
    QCOMPARE(w->Dir1->Path(), work + "/two");
    QTest::keyClick(w->Dir1, Qt::Key_Enter);
    QCOMPARE(w->Dir1->Path(), work);
    QCOMPARE(texts(*w), before);
}

void tst_Navigation::driveNotReady_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // The three errors treated as not ready give the fixed text and an empty title. EACCES shows
    // the system's message for it and the title "ERROR: " followed by the number.
    QTest::newRow("no medium") << ENOMEDIUM << QStringLiteral("Drive not ready") << QString();
    QTest::newRow("I/O error") << EIO << QStringLiteral("Drive not ready") << QString();
    QTest::newRow("disconnected") << ENOTCONN << QStringLiteral("Drive not ready") << QString();
    QTest::newRow("permission denied") << EACCES << QString::fromLocal8Bit(std::strerror(EACCES))
                                       << QStringLiteral("ERROR: ") + QString::number(EACCES);
}

void tst_Navigation::driveNotReady() {
    QFETCH(int, error);
    QFETCH(QString, message);
    QFETCH(QString, title);
    const QByteArray work = m_volA + "/work";
    auto w = openWindow(work);
    click(*w, 0); // into work/one, so that the tree is not at a volume's root
    const QByteArray shown = work + "/one";
    QCOMPARE(w->Dir1->Path(), shown);
    const QStringList before = texts(*w);

    // Only the probe of volC fails; the folder itself exists and holds c1.
    m_volumes->setProbeError(m_volC, error);
    m_fakes->events.reset();
    chooseDrive(*w, m_volC);

    QCOMPARE(m_fakes->messages.beeps(), 1);
    QCOMPARE(m_fakes->messages.shown().size(), 1);
    const platform::MsgRequest& box = m_fakes->messages.shown().first();
    // The box text is the volume's display line, then two carriage returns, then the message.
    QCOMPARE(box.text,
             platform::volumeDisplayText(m_volC, "ext4") + QStringLiteral("\r\r") + message);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box.icon, platform::MsgIcon::Critical);
    QCOMPARE(box.title, title);

    // The former drive is back; the tree and the list are as they were.
    QCOMPARE(w->Drv_DriveList->mountPath(), m_volA);
    QCOMPARE(w->Dir1->Path(), shown);
    QCOMPARE(texts(*w), before);
    QCOMPARE(m_fakes->events.turns(), 0);
    QCOMPARE(platform::currentDirectory(), shown);

    // Once it is ready, the same choice opens it.
    m_volumes->setProbeError(m_volC, 0);
    chooseDrive(*w, m_volC);
    QCOMPARE(w->Dir1->Path(), m_volC);
    QCOMPARE(realNames(*w), QList<QByteArray>{"c1"});
    QCOMPARE(m_fakes->messages.shown().size(), 1);
}

// The window remembers, for each volume, the folder last shown there. A volume not yet visited
// opens at its mount path.
void tst_Navigation::eachVolumeKeepsItsFolder() {
    const QByteArray work = m_volA + "/work";
    auto w = openWindow(work);
    QCOMPARE(w->Drv_DriveList->mountPath(), m_volA);

    // Never shown before: its root.
    chooseDrive(*w, m_volB);
    QCOMPARE(w->Dir1->Path(), m_volB);
    QCOMPARE(realNames(*w), QList<QByteArray>{"rootfile"});
    QCOMPARE(w->lblFiles->text(), QStringLiteral("Files (1)"));
    // deep is the only subfolder of volB, so it is index 0.
    click(*w, 0);
    QCOMPARE(w->Dir1->Path(), m_volB + "/deep");

    // Back to each: the folder last shown there.
    chooseDrive(*w, m_volA);
    QCOMPARE(w->Dir1->Path(), work);
    QCOMPARE(realNames(*w), (QList<QByteArray>{"w1", "w2"}));
    // Switching drives also moves the current directory to the remembered folder.
    QCOMPARE(platform::currentDirectory(), work);
    chooseDrive(*w, m_volB);
    QCOMPARE(w->Dir1->Path(), m_volB + "/deep");
    QCOMPARE(realNames(*w), QList<QByteArray>{"d1"});
    QCOMPARE(platform::currentDirectory(), m_volB + "/deep");
    // None of the switches shows a message box.
    QCOMPARE(m_fakes->messages.shown().size(), 0);
}

// QTEST_MAIN creates a full QApplication, which these widget tests need.
QTEST_MAIN(tst_Navigation)
#include "tst_navigation.moc"
