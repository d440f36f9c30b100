/*
 * Checks small shared routines with plain data rows: text replacement, the rounding of seconds to
 * milliseconds for Pause, the order of events and sleep in Pause, the special-folder lookup and
 * reading a start folder from a joined command line. No window is built, so the GUI-less test main
 * is enough.
 */
#include "platform/eventpump.h"
#include "startup/commandline.h"
#include "startup/sharedroutines.h"
#include "testsupport.h"

#include <QtTest>

class tst_SharedRoutines : public QObject {
    Q_OBJECT
private slots:
    void replaceText_data();
    void replaceText();
    void pauseRounding_data();
    void pauseRounding();
    void pauseLetsEventsRunBeforeAndAfter();
    void specialFolder();
    void commandLine_data();
    void commandLine();
};

void tst_SharedRoutines::replaceText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // Matching ignores case, so "    [R]" removes the trailing "    [r]".
    QTest::newRow("tag in other case") << "/data/a.txt    [r]"
                                       << "    [R]"
                                       << ""
                                       << "/data/a.txt";
    QTest::newRow("every occurrence") << "aXbxc"
                                      << "x"
                                      << "-"
                                      << "a-b-c";
    QTest::newRow("joined pieces form a new occurrence") << "abcbcd"
                                                         << "bc"
                                                         << ""
                                                         << "ad";
    QTest::newRow("not found") << "abc"
                               << "z"
                               << ""
                               << "abc";
    QTest::newRow("empty text to find is refused") << "abc"
                                                   << ""
                                                   << "x"
                                                   << "abc";
    // The replacement contains the searched text ("B" against "b", case ignored), and the text
    // comes back unchanged.
    QTest::newRow("replacement containing the text is refused") << "abc"
                                                                << "b"
                                                                << "xBx"
                                                                << "abc";
    // The text is past 32767 characters and is still searched to its end.
    QTest::newRow("longer than 32767 characters")
        << QString(40000, QLatin1Char('a')) + QStringLiteral("Q") << "q"
        << "" << QString(40000, QLatin1Char('a'));
}

void tst_SharedRoutines::replaceText() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceText(text, find, replacement), expected);
}

void tst_SharedRoutines::pauseRounding_data() {
    QTest::addColumn<float>("seconds");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("0.25") << 0.25f << 250;
    QTest::newRow("0.1") << 0.1f << 100;
    QTest::newRow("0") << 0.0f << 0;
    // 0.0625 s is 62.5 ms, which rounds to the even 62. 0.1875 s is 187.5 ms, which rounds to the
    // even 188.
    QTest::newRow("half goes to even, down") << 0.0625f << 62;
    QTest::newRow("half goes to even, up") << 0.1875f << 188;
    // A negative time gives 0, and so does 3e7 s, whose 3e10 ms is beyond an int.
    QTest::newRow("negative") << -1.0f << 0;
    QTest::newRow("too large") << 3.0e7f << 0;
}

void tst_SharedRoutines::pauseRounding() {
    QFETCH(float, seconds);
    QFETCH(int, milliseconds);
    QCOMPARE(PauseMilliseconds(seconds), milliseconds);
}

void tst_SharedRoutines::pauseLetsEventsRunBeforeAndAfter() {
    QList<QString> order;
    platform::CountingEventPump events;
    events.setOnTurn([&](int) { order.append(QStringLiteral("events")); });
    // Records each sleep instead of sleeping, so the test sees its order against the event turns.
    struct Sleeper : platform::Sleeper {
        QList<QString>* order;
        void sleepMs(int ms) override { order->append(QStringLiteral("sleep %1").arg(ms)); }
    } sleeper;
    sleeper.order = &order;
    Pause(events, sleeper, 0.25f);
    // Events run once before and once after a single 250 ms sleep.
    QCOMPARE(order, (QList<QString>{"events", "sleep 250", "events"}));
}

void tst_SharedRoutines::specialFolder() {
    testsupport::Fixture fx;
    // The path ends in a slash, and the expected result has it dropped.
    qputenv("XDG_CONFIG_HOME", (fx.nativePath() + "/config/"));
    QCOMPARE(GetSpecialFolder(CSIDL_COMMON_APPDATA), fx.path() + QStringLiteral("/config"));
    // Another id, 26, gives an empty string.
    QCOMPARE(GetSpecialFolder(26), QString());
}

void tst_SharedRoutines::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("startFolder");
    QTest::newRow("empty") << QStringList{} << "";
    QTest::newRow("folder=") << QStringList{"folder=/data"} << "/data";
    // The pieces are joined and then parsed. The key ignores case, and blanks around "=" and the
    // path are dropped.
    QTest::newRow("upper case with blanks") << QStringList{"FOLDER", "=", "/data", ""} << "/data";
    QTest::newRow("mixed case, blanks around the path")
        << QStringList{"  Folder=  /data  "} << "/data";
    QTest::newRow("inner blank kept") << QStringList{"folder=/secret data"} << "/secret data";
    QTest::newRow("inner blank across arguments")
        << QStringList{"folder=/secret", "data"} << "/secret data";
    // foldername= is accepted as well as folder=.
    QTest::newRow("foldername=") << QStringList{"foldername=/x"} << "/x";
    // Without a key, the whole line is the folder, so even the single word folder is taken as a
    // path.
    QTest::newRow("bare path") << QStringList{"/data"} << "/data";
    QTest::newRow("the single word folder") << QStringList{"folder"} << "folder";
    QTest::newRow("wildcards taken literally") << QStringList{"folder=/data/*"} << "/data/*";
    // Only the first "=" splits, so later ones stay in the path.
    QTest::newRow("second = kept") << QStringList{"folder=/a=b"} << "/a=b";
}

void tst_SharedRoutines::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, startFolder);
    QCOMPARE(StartFolderFromCommandLine(JoinCommandLine(arguments)), startFolder);
}

QTEST_GUILESS_MAIN(tst_SharedRoutines)
#include "tst_sharedroutines.moc"
