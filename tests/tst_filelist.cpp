/*
 * Exercises the main window's file list on real folders of a scratch fixture. The tests cover the
 * text of each line in name order and in date order, the date-order sort keys, the R/H/S tags and
 * their long forms, the file count label and the legend, and refresh. They also cover fills that
 * are interrupted by a folder change, files that vanish during a fill, and names that need
 * escaping. Each test opens a window through StartFolder and Form_Load, then reads the LstDisplay
 * lines, the mapping from rows back to real names, and the LstSort keys. Fake services count
 * event-pump turns, and an onTurn hook lets a test act in the middle of a fill. The time zone is
 * fixed before the application starts, so all expected times are local.
 */
#include "browser/dirlist.h"
#include "browser/frmMain.h"
#include "guisupport.h"
#include "platform/filesystem.h"
#include "startup/globals.h"
#include "testsupport.h"

#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QtTest>

#include <ctime>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Times as the file list shows them: local wall-clock time. The zone is fixed
// for the whole run (see initMain) and is not UTC, so a list that showed UTC
// would be caught.
QDateTime local(int y, int mo, int d, int h, int mi, int s) {
    // Builds the date in local time, so it is read in the zone that initMain sets.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Sets both access and modification time to whole seconds; AT_SYMLINK_NOFOLLOW sets a link's own
// times rather than those of the path it points to.
void setModified(const QByteArray& path, const QDateTime& when) {
    timespec times[2];
    times[0].tv_sec = when.toSecsSinceEpoch();
    times[0].tv_nsec = 0;
    times[1] = times[0];
    QVERIFY2(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) == 0,
             path.constData());
}

// truncate sets the exact length without writing any data, so even the 5 GiB row costs no real
// writes.
void setSize(const QByteArray& path, qint64 size) {
    QVERIFY(::truncate(path.constData(), size) == 0);
}

// The date field as shown for 15 June 2021 09:30, padded to 25 characters; kNoDate is the same
// width in blanks, used when a file's time is not known.
const QString kSomeDate = QStringLiteral("06/15/2021  09:30 AM     ");
const QString kNoDate = QString(25, QLatin1Char(' '));

} // namespace

class tst_FileList : public QObject {
    Q_OBJECT
public:
    // Runs before the application object exists, so every local time in the run uses this zone,
    // which is five hours behind UTC in early March 2008, as initTestCase checks.
    static void initMain() { qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0"); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entryTexts_data();
    void entryTexts();
    void emptyFolder();
    void nameOrderIgnoresCase();
    void dateOrderWithTies();
    void legendAndSortToggling();
    void refreshRereadsFolder();
    void unlistableFolder();
    void oneTurnPerEntryWhileDisabled();
    void folderChangeAbandonsFill_data();
    void folderChangeAbandonsFill();
    void vanishedFileShowsWhatIsKnown_data();
    void vanishedFileShowsWhatIsKnown();
    void awkwardNamesMapBack_data();
    void awkwardNamesMapBack();

private:
    std::unique_ptr<frmMain> openWindow(const QByteArray& folder);
    static QStringList texts(const frmMain& w);
    static QList<QByteArray> realNames(const frmMain& w);

    // Recreated in init and destroyed in cleanup, so each test starts with an empty folder tree.
    std::unique_ptr<testsupport::Fixture> m_fx;
    std::unique_ptr<guisupport::FakeServices> m_fakes;
    // Path of a file made immutable, if any; cleanup clears the flag, since an immutable file
    // could not be removed with the fixture.
    QByteArray m_immutable; // made mutable again after the test
    QByteArray m_startDir;
};

void tst_FileList::initTestCase() {
    m_startDir = platform::currentDirectory();
    // tzset makes the C library read the TZ value set in initMain before any time is converted.
    tzset();
    // The example of 7 March 2008 must come out as 17:04 local time here.
    QCOMPARE(local(2008, 3, 7, 17, 4, 59).offsetFromUtc(), -5 * 3600);
}

void tst_FileList::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    QVERIFY(m_fx->isValid());
    m_fakes = std::make_unique<guisupport::FakeServices>();
    AppTitle = QStringLiteral("Purgatron");
    SettingsFile = m_fx->path() + QStringLiteral("/PURGATRON.INI");
    // Cleared so a folder from an earlier test is never reused; openWindow sets it.
    StartFolder.clear();
}

void tst_FileList::cleanup() {
    // The window made a fixture folder the working directory.
    QVERIFY(::chdir(m_startDir.constData()) == 0);
    // The immutable flag is cleared before the fixture is reset, so the fixture can delete the
    // file.
    if (!m_immutable.isEmpty())
        testsupport::setImmutable(m_immutable, false);
    m_immutable.clear();
    m_fakes.reset();
    m_fx.reset();
}

// Form_Load fills the list from StartFolder, so the returned window already shows the folder.
std::unique_ptr<frmMain> tst_FileList::openWindow(const QByteArray& folder) {
    StartFolder = QFile::decodeName(folder);
    auto w = std::make_unique<frmMain>(m_fakes->services());
    w->Form_Load();
    return w;
}

// The visible text of every line, in row order.
QStringList tst_FileList::texts(const frmMain& w) {
    QStringList out;
    for (int i = 0; i < w.LstDisplay->count(); ++i)
        out << w.LstDisplay->item(i)->text();
    return out;
}

// realName maps a row back to the file's name as bytes, which can differ from the shown text, as
// awkwardNamesMapBack shows.
QList<QByteArray> tst_FileList::realNames(const frmMain& w) {
    QList<QByteArray> out;
    for (int i = 0; i < w.LstDisplay->count(); ++i)
        out << w.realName(i);
    return out;
}

// byName and byDate hold the single line expected in name order and in date order.
void tst_FileList::entryTexts_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("kind"); // file, fifo, link, immutable
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("byName");
    QTest::addColumn<QString>("byDate");

    const QDateTime some = local(2021, 6, 15, 9, 30, 0);
    // The size rule these rows expect: up to 999999 bytes the size is shown in digits; from
    // 1000000 it is whole thousands with K (9999999 gives 9999K); from 10000000 it is whole
    // millions with MB (19999999 gives 19MB, 5368709120 gives 5368MB).
    const auto sized = [&](const char* row, qint64 size, const char* text) {
        const QString line =
            kSomeDate + QLatin1Char('\t') + QLatin1String(text) + QLatin1String("\tdata.bin");
        QTest::newRow(row) << QByteArray("data.bin") << QByteArray("file") << size << some << 0644
                           << line << line;
    };
    sized("0 bytes", 0, "0");
    sized("999,999 bytes", 999999, "999999");
    sized("1,000,000 bytes", 1000000, "1000K");
    sized("9,999,999 bytes", 9999999, "9999K");
    sized("10,000,000 bytes", 10000000, "10MB");
    sized("just under twenty million", 19999999, "19MB");
    sized("5 GiB", Q_INT64_C(5368709120), "5368MB");

    // Times are shown on a 12-hour clock without seconds: 17:04:59 shows as 05:04 PM, midnight as
    // 12:00 AM and noon as 12:00 PM.
    const auto dated = [&](const char* row, const QDateTime& when, const char* text) {
        const QString line = QLatin1String(text) + QLatin1String("\t5\tday.txt");
        QTest::newRow(row) << QByteArray("day.txt") << QByteArray("file") << qint64(5) << when
                           << 0644 << line << line;
    };
    dated("7 March 2008 17:04:59", local(2008, 3, 7, 17, 4, 59), "03/07/2008  05:04 PM     ");
    dated("midnight", local(2010, 1, 1, 0, 0, 0), "01/01/2010  12:00 AM     ");
    dated("noon", local(2010, 12, 31, 12, 0, 0), "12/31/2010  12:00 PM     ");
    dated("one minute before midnight", local(1999, 12, 31, 23, 59, 59),
          "12/31/1999  11:59 PM     ");

    // Tags. R: owner may not write; H: the name begins with "."; S: neither a
    // regular file nor a folder, or immutable.
    const auto tagged = [&](const char* row, const char* name, const char* kind, int mode,
                            qint64 size, const char* byName, const char* byDate) {
        const QString start = kSomeDate + QLatin1Char('\t') + QString::number(size) +
                              QLatin1Char('\t') + QLatin1String(name);
        QTest::newRow(row) << QByteArray(name) << QByteArray(kind) << size << some << mode
                           << start + QLatin1String(byName) << start + QLatin1String(byDate);
    };
    tagged("R", "r.txt", "file", 0444, 3, "    [R]", "  [ReadOnly]");
    tagged("H", ".h", "file", 0644, 3, "    [H]", "  [Hidden]");
    tagged("S fifo", "pipe", "fifo", 0644, 0, "    [S]", "  [System]");
    // A link is listed as itself: its size is that of the text it points to.
    tagged("S link", "link", "link", 0777, 14, "    [S]", "  [System]");
    tagged("S immutable", "frozen", "immutable", 0644, 3, "    [S]", "  [System]");
    tagged("R, H", ".rh", "file", 0400, 3, "    [R, H]", "  [ReadOnly, Hidden]");
    tagged("R, S", "pipe", "fifo", 0444, 0, "    [R, S]", "  [ReadOnly, System]");
    tagged("H, S", ".pipe", "fifo", 0644, 0, "    [H, S]", "  [Hidden, System]");
    tagged("R, H, S", ".pipe", "fifo", 0444, 0, "    [R, H, S]", "  [ReadOnly, Hidden, System]");
    // Only the owner's write bit counts.
    tagged("others may not write", "w.txt", "file", 0600, 3, "", "");
}

void tst_FileList::entryTexts() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, kind);
    QFETCH(qint64, size);
    QFETCH(QDateTime, modified);
    QFETCH(int, mode);
    QFETCH(QString, byName);
    QFETCH(QString, byDate);

    const QByteArray folder = m_fx->makeFolder("dir");
    const QByteArray path = m_fx->guardedPath("dir/" + name);
    if (kind == "fifo") {
        QVERIFY(::mkfifo(path.constData(), 0644) == 0);
    } else if (kind == "link") {
        QVERIFY(::symlink("target-of-link", path.constData()) == 0);
    } else {
        m_fx->makeFile("dir/" + name);
        setSize(path, size);
    }
    // chmod follows a link, and this link's target does not exist, so links keep the mode they
    // were created with.
    if (kind != "link")
        QVERIFY(::chmod(path.constData(), static_cast<mode_t>(mode)) == 0);
    setModified(path, modified);
    if (kind == "immutable") {
        // Setting the flag needs rights the user may lack, so the row is skipped rather than
        // failed.
        if (!testsupport::setImmutable(path, true))
            QSKIP("this file system or user cannot make a file immutable");
        m_immutable = path;
    }

    auto w = openWindow(folder);
    QCOMPARE(texts(*w), QStringList{byName});
    QCOMPARE(w->realName(0), name);
    QCOMPARE(w->lblFiles->text(), QStringLiteral("Files (1)"));

    // The sort menu command switches to date order, and the line's tag changes to its long form.
    w->MenuFileSort->trigger();
    QCOMPARE(texts(*w), QStringList{byDate});
    QCOMPARE(w->realName(0), name);
    // The key: stamp (seconds always "00"), chr 6, size text, chr 6, name.
    const QString sizeText = byName.section(QLatin1Char('\t'), 1, 1);
    // Worked key for the 7 March 2008 17:04:59 row: "20080307170400", chr 6, "5", chr 6,
    // "day.txt".
    QCOMPARE(w->LstSort.List(0), modified.toString(QStringLiteral("yyyyMMddHHmm")) +
                                     QStringLiteral("00") + QChar(6) + sizeText + QChar(6) +
                                     QString::fromUtf8(name));
}

void tst_FileList::emptyFolder() {
    const QByteArray folder = m_fx->makeFolder("empty");
    m_fx->makeFolder("empty/only-a-folder");
    auto w = openWindow(folder);
    // The folder holds only a subfolder, and subfolders are never listed, so the list, the keys
    // and the count are all zero.
    QCOMPARE(w->LstDisplay->count(), 0);
    QCOMPARE(w->LstSort.ListCount(), 0);
    // The legend stays hidden when no line carries a tag.
    QVERIFY(w->lblAttrLegend->isHidden());
    QCOMPARE(w->lblFiles->text(), QStringLiteral("Files (0)"));
    QVERIFY(w->LstDisplay->isEnabled());
}

void tst_FileList::nameOrderIgnoresCase() {
    const QByteArray folder = m_fx->makeFolder("n");
    // "\xc3\x89" is "É", "\xc3\xa9" is "é": folded alike, after every ASCII letter.
    const QList<QByteArray> names = {"b",
                                     "A",
                                     "c",
                                     "\xc3\x89",
                                     "\xc3\xa9"
                                     "2",
                                     "a2",
                                     "x",
                                     "X",
                                     "_u",
                                     "\xff",
                                     "B1",
                                     "\xc3\xa9"
                                     "1"};
    // Adjacent string literals join, so the list holds twelve names, among them "é2" and "é1".
    // "_u" sorts first because '_' comes before the lowercase letters that the names are compared
    // as, and "É" comes before "é1" because it is a shorter equal prefix.
    for (const QByteArray& n : names)
        m_fx->makeFile("n/" + n);
    // A folder among the files, which must not appear in the list.
    m_fx->makeFolder("n/a-folder-is-not-listed");
    auto w = openWindow(folder);
    // Equal without regard to case: by their bytes ("X" before "x"). An
    // invalid byte reads as U+FFFD, after the letters.
    QCOMPARE(realNames(*w),
             (QList<QByteArray>{"_u", "A", "a2", "b", "B1", "c", "X", "x", "\xc3\x89",
                                "\xc3\xa9"
                                "1",
                                "\xc3\xa9"
                                "2",
                                "\xff"}));
}

void tst_FileList::dateOrderWithTies() {
    const QByteArray folder = m_fx->makeFolder("d");
    const QDateTime t = local(2015, 5, 5, 10, 20, 0);
    // One file to create: its name, its size in 'x' bytes, and its modification time.
    struct F {
        const char* name;
        int size;
        QDateTime when;
    };
    // Within the minute 10:20 the key goes on with the size text, compared as
    // text ("10" < "100" < "9"), then the name without regard to case.
    const F files[] = {
        {"alpha", 1, t.addDays(1)},      {"B.txt", 10, t.addSecs(10)}, {"a.txt", 10, t.addSecs(40)},
        {"c", 9, t.addSecs(5)},          {"D", 100, t.addSecs(50)},    {"zeta", 1, t.addDays(-1)},
        {"later", 1, t.addSecs(60 + 1)},
    };
    for (const F& f : files) {
        const QByteArray p = m_fx->makeFile("d/" + QByteArray(f.name), QByteArray(f.size, 'x'));
        setModified(p, f.when);
    }
    auto w = openWindow(folder);
    // In name order case is ignored: "a.txt" comes before "alpha" because '.' sorts before 'l'.
    QCOMPARE(realNames(*w),
             (QList<QByteArray>{"a.txt", "alpha", "B.txt", "c", "D", "later", "zeta"}));

    w->MenuFileSort->trigger();
    // Worked date order: zeta is a day earlier; in the 10:20 minute, the size texts "10", "10",
    // "100" and "9" give a.txt and B.txt (tied, then by name), then D, then c; later is in 10:21;
    // alpha is a day later.
    QCOMPARE(realNames(*w),
             (QList<QByteArray>{"zeta", "a.txt", "B.txt", "D", "c", "later", "alpha"}));
    // zeta's seconds of :00 appear as "00"; the key's next field is its size text "1".
    QCOMPARE(w->LstSort.List(0), QStringLiteral("20150504102000\0061\006zeta"));
    QCOMPARE(w->LstDisplay->item(0)->text(), QStringLiteral("05/04/2015  10:20 AM     \t1\tzeta"));
    QCOMPARE(w->LstDisplay->item(3)->text(), QStringLiteral("05/05/2015  10:20 AM     \t100\tD"));
}

void tst_FileList::legendAndSortToggling() {
    const QByteArray folder = m_fx->makeFolder("l");
    m_fx->makeFile("l/plain.txt", "p");
    const QByteArray ro = m_fx->makeFile("l/ro.txt", "r");
    QVERIFY(::chmod(ro.constData(), 0444) == 0);

    auto w = openWindow(folder);
    QCOMPARE(w->lblSortedBy->text(), QStringLiteral("Sorted By: File Name"));
    QVERIFY(!w->lblAttrLegend->isHidden());
    // Row 1 is ro.txt, which sorts after plain.txt, and it carries the short read-only tag.
    QVERIFY(w->LstDisplay->item(1)->text().endsWith(QLatin1String("ro.txt    [R]")));

    w->MenuFileSort->trigger();
    QCOMPARE(w->lblSortedBy->text(), QStringLiteral("Sorted By: Date"));
    // The menu names the order it would switch to, and it keeps the same Ctrl+S shortcut in both
    // states.
    QCOMPARE(w->MenuFileSort->text(), QStringLiteral("&Sort by File Name"));
    QCOMPARE(w->MenuFileSort->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY2(w->lblAttrLegend->isHidden(), "the legend is for the letters only");
    QVERIFY(texts(*w).filter(QStringLiteral("ro.txt  [ReadOnly]")).size() == 1);

    w->MenuFileSort->trigger();
    QCOMPARE(w->lblSortedBy->text(), QStringLiteral("Sorted By: File Name"));
    QCOMPARE(w->MenuFileSort->text(), QStringLiteral("&Sort by Date"));
    QVERIFY(!w->lblAttrLegend->isHidden());
    QVERIFY(w->LstDisplay->item(1)->text().endsWith(QLatin1String("ro.txt    [R]")));

    // Nothing tagged any more: the next fill hides the legend.
    QVERIFY(::chmod(ro.constData(), 0644) == 0);
    w->MenuFileRefresh->trigger();
    QVERIFY(w->lblAttrLegend->isHidden());
}

void tst_FileList::refreshRereadsFolder() {
    const QByteArray folder = m_fx->makeFolder("r");
    m_fx->makeFile("r/one", "1");
    auto w = openWindow(folder);
    QCOMPARE(realNames(*w), QList<QByteArray>{"one"});

    m_fx->makeFile("r/two", "22");
    m_fx->makeFolder("r/newsub");
    w->MenuFileRefresh->trigger();
    // The new file is listed, while the new subfolder goes to the folder tree instead, as its
    // first entry.
    QCOMPARE(realNames(*w), (QList<QByteArray>{"one", "two"}));
    QCOMPARE(w->lblFiles->text(), QStringLiteral("Files (2)"));
    QCOMPARE(w->Dir1->List(0), folder + "/newsub");
}

void tst_FileList::unlistableFolder() {
    const QByteArray folder = m_fx->makeFolder("gone");
    const QByteArray file = m_fx->makeFile("gone/a1", "1");
    auto w = openWindow(folder);
    QCOMPARE(realNames(*w), QList<QByteArray>{"a1"});

    // The folder shown is removed: its names stay, nothing more is known.
    QVERIFY(::unlink(file.constData()) == 0 && ::rmdir(folder.constData()) == 0);
    w->MenuFileRefresh->trigger();
    // After the shown folder is removed, a refresh keeps the one name it knew, with blank date and
    // size fields.
    QCOMPARE(texts(*w), QStringList{kNoDate + QStringLiteral("\t\ta1")});

    // Another folder that cannot be listed never shows the former names.
    w->File1.setPath(m_fx->guardedPath("never-there"));
    // Pointing the list at a path that never existed yields no entries at all, not the names left
    // from before.
    QCOMPARE(w->File1.ListCount(), 0);
}

void tst_FileList::oneTurnPerEntryWhileDisabled() {
    const QByteArray folder = m_fx->makeFolder("t");
    for (int i = 0; i < 7; ++i)
        m_fx->makeFile("t/f" + QByteArray::number(i));
    auto w = openWindow(folder);

    // Stays true only if every turn saw the list disabled, not repainting and still empty.
    bool quietWhileFilling = true;
    m_fakes->events.setOnTurn([&](int) {
        quietWhileFilling = quietWhileFilling && !w->LstDisplay->isEnabled() &&
                            !w->LstDisplay->updatesEnabled() && w->LstDisplay->count() == 0;
    });
    m_fakes->events.reset();
    w->MenuFileRefresh->trigger();
    // A refresh in name order takes one turn per file: seven files give seven turns.
    QCOMPARE(m_fakes->events.turns(), 7);
    m_fakes->events.reset();
    w->MenuFileSort->trigger(); // a pass for the keys and one for the lines
    QCOMPARE(m_fakes->events.turns(), 14);
    m_fakes->events.setOnTurn(nullptr);
    QVERIFY(quietWhileFilling);
    QVERIFY(w->LstDisplay->isEnabled());
    QVERIFY(w->LstDisplay->updatesEnabled());
    QCOMPARE(w->LstDisplay->count(), 7);
}

// atTurn is the turn at which the click happens: 5 falls in the name-order fill or in the
// date-order key pass, and 35 falls in the line pass after the 30 key turns.
void tst_FileList::folderChangeAbandonsFill_data() {
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<int>("atTurn");
    QTest::newRow("name order") << false << 5;
    QTest::newRow("date order, while making keys") << true << 5;
    QTest::newRow("date order, while adding lines") << true << 30 + 5;
}

void tst_FileList::folderChangeAbandonsFill() {
    QFETCH(bool, byDate);
    QFETCH(int, atTurn);
    const QByteArray top = m_fx->makeFolder("top");
    for (int i = 0; i < 30; ++i)
        m_fx->makeFile("top/big" + QByteArray::number(i));
    const QByteArray sub = m_fx->makeFolder("top/sub");
    for (const char* n : {"s1", "s2", "s3"})
        m_fx->makeFile("top/sub/" + QByteArray(n));

    auto w = openWindow(top);
    if (byDate)
        w->MenuFileSort->trigger();
    QCOMPARE(w->LstDisplay->count(), 30);

    // While the list refills, the user clicks the subfolder in the tree.
    bool clicked = false;
    // Clicks just once, at atTurn, on the tree row after the first chainLength() rows; the checks
    // below show that this row is top/sub.
    m_fakes->events.setOnTurn([&](int turn) {
        if (clicked || turn != atTurn)
            return;
        clicked = true;
        QListWidgetItem* item = w->Dir1->item(w->Dir1->chainLength() + 0);
        QTest::mouseClick(w->Dir1->viewport(), Qt::LeftButton, {},
                          w->Dir1->visualItemRect(item).center());
    });
    m_fakes->events.reset();
    w->MenuFileRefresh->trigger();
    m_fakes->events.setOnTurn(nullptr);

    QVERIFY(clicked);
    QCOMPARE(w->Dir1->Path(), sub);
    QCOMPARE(w->listedFolder(), sub);
    QCOMPARE(realNames(*w), (QList<QByteArray>{"s1", "s2", "s3"}));
    QCOMPARE(w->LstDisplay->count(), 3);
    QCOMPARE(w->lblFiles->text(), QStringLiteral("Files (3)"));
    QVERIFY(w->LstDisplay->isEnabled());
    QVERIFY(w->LstDisplay->updatesEnabled());
    // The abandoned fill stopped at once: the turns are those up to the click
    // and the new fill's own.
    QCOMPARE(m_fakes->events.turns(), atTurn + (byDate ? 6 : 3));
}

void tst_FileList::vanishedFileShowsWhatIsKnown_data() {
    QTest::addColumn<bool>("byDate");
    QTest::newRow("name order") << false;
    QTest::newRow("date order") << true;
}

void tst_FileList::vanishedFileShowsWhatIsKnown() {
    QFETCH(bool, byDate);
    const QByteArray folder = m_fx->makeFolder("v");
    const QByteArray hidden = m_fx->makeFile("v/.h", "hh");
    const QByteArray a = m_fx->makeFile("v/a", QByteArray(12345, 'a'));
    const QByteArray b = m_fx->makeFile("v/b", "b");
    for (const QByteArray& p : {hidden, a, b})
        setModified(p, local(2008, 3, 7, 17, 4, 59));
    auto w = openWindow(folder);
    if (byDate)
        w->MenuFileSort->trigger();

    // The names are read while all three are there; ".h" and "b" go away
    // during the fill, just before their turn.
    m_fakes->events.reset();
    m_fakes->events.setOnTurn([&](int turn) {
        if (turn == 1)
            ::unlink(hidden.constData());
        if (turn == 3)
            ::unlink(b.constData());
    });
    w->MenuFileRefresh->trigger();
    m_fakes->events.setOnTurn(nullptr);
    // All three names were read before the removals, so the list still holds three entries.
    QCOMPARE(w->File1.ListCount(), 3);

    const QString known = QStringLiteral("03/07/2008  05:04 PM     \t12345\ta");
    // A vanished file gets blank date and size fields but keeps the tags that come from its name:
    // .h is still marked hidden, and b has no tag.
    if (!byDate) {
        QCOMPARE(texts(*w), (QStringList{kNoDate + QStringLiteral("\t\t.h    [H]"), known,
                                         kNoDate + QStringLiteral("\t\tb")}));
    } else {
        // Unknown dates come first.
        QCOMPARE(texts(*w), (QStringList{kNoDate + QStringLiteral("\t\t.h  [Hidden]"),
                                         kNoDate + QStringLiteral("\t\tb"), known}));
    }
}

void tst_FileList::awkwardNamesMapBack_data() {
    QTest::addColumn<bool>("byDate");
    QTest::newRow("name order") << false;
    QTest::newRow("date order") << true;
}

void tst_FileList::awkwardNamesMapBack() {
    QFETCH(bool, byDate);
    const QByteArray folder = m_fx->makeFolder("odd");
    // Each real name, with the text its line shows for it.
    const QList<std::pair<QByteArray, QString>> names = {
        {"x", "x"},
        {"x    [R]", "x    [R]"}, // read-only as well: its line ends "x    [R]    [R]"
        {"y  [ReadOnly, Hidden]", "y  [ReadOnly, Hidden]"},
        {"with blank", "with blank"},
        {" leading", " leading"},
        {"trailing ", "trailing "},
        {"tab\there", "tab\\there"},
        {"new\nline", "new\\nline"},
        {"cr\rhere", "cr\\rhere"},
        {"ctl\x01\x7f", "ctl\\x01\\x7F"},
        {"bad\xff\xfeutf8", "bad\\xFF\\xFEutf8"},
        {"bad\xc3", "bad\\xC3"},
        {"caf\xc3\xa9", QStringLiteral("caf\u00e9")},
        {"back\\slash", "back\\slash"},
    };
    QHash<QByteArray, QString> shownFor;
    QHash<QByteArray, QByteArray> contentsOf;
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray& name = names[i].first;
        const QByteArray contents = "file number " + QByteArray::number(i);
        const QByteArray p = m_fx->makeFile("odd/" + name, contents);
        QVERIFY2(testsupport::readAll(p) == contents, name.constData());
        shownFor.insert(name, names[i].second);
        contentsOf.insert(name, contents);
    }
    // This name already ends in what looks like a tag, and the real read-only mode adds a genuine
    // tag after it.
    QVERIFY(::chmod(m_fx->guardedPath("odd/x    [R]").constData(), 0444) == 0);

    auto w = openWindow(folder);
    if (byDate)
        w->MenuFileSort->trigger();
    QCOMPARE(w->LstDisplay->count(), names.size());

    // Tracks real names already seen, so each file must map to exactly one row.
    QSet<QByteArray> seen;
    for (int row = 0; row < w->LstDisplay->count(); ++row) {
        const QByteArray real = w->realName(row);
        const QString text = w->LstDisplay->item(row)->text();
        QVERIFY2(shownFor.contains(real), real.constData());
        QVERIFY2(!seen.contains(real), real.constData());
        seen.insert(real);
        // The real name reaches the file listed, and only that one.
        QCOMPARE(testsupport::readAll(platform::joinPath(w->listedFolder(), real)),
                 contentsOf.value(real));
        // One line, three fields, the name shown readably.
        QCOMPARE(text.count(QLatin1Char('\t')), 2);
        QVERIFY(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')));
        // Only the read-only file gets a tag added after its shown name.
        const QString tag =
            real == "x    [R]" ? QString(byDate ? "  [ReadOnly]" : "    [R]") : QString();
        QCOMPARE(text.section(QLatin1Char('\t'), 2), shownFor.value(real) + tag);
        // The tooltip shows the readable name without any tag.
        QCOMPARE(w->LstDisplay->item(row)->toolTip(), shownFor.value(real));
    }
    QCOMPARE(seen.size(), names.size());
}

QTEST_MAIN(tst_FileList)
#include "tst_filelist.moc"
