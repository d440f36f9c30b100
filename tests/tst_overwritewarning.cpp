/*
 * Checks WarnOverwriteReach, which asks a file-system-type service whether overwriting reaches the
 * disk and, when the answer is No or Unknown, shows a Yes/No box. Each case scripts the type
 * service's answer and the user's reply, then checks the return value, the number of boxes and the
 * warned flag. The flag is passed by reference and keeps a second call from showing another box.
 * Clearing the flag for a new folder is left to the caller.
 */
#include "deletion/overwritewarning.h"
#include "platform/scriptedresponder.h"

#include <QtTest>

using platform::MsgAnswer;
using platform::OverwriteReach;

class tst_OverwriteWarning : public QObject {
    Q_OBJECT
private slots:
    void branches_data();
    void branches();
    void oncePerFolder();
};

void tst_OverwriteWarning::branches_data() {
    QTest::addColumn<QByteArray>("fs");
    QTest::addColumn<int>("reach");
    QTest::addColumn<int>("answer"); // -1: no box expected
    QTest::addColumn<bool>("goOn");
    // With in-place overwriting, no box is shown, the run goes on and warned stays false.
    QTest::newRow("in place: no warning")
        << QByteArray("ext4") << int(OverwriteReach::Yes) << -1 << true;
    QTest::newRow("copy-on-write, Yes")
        << QByteArray("btrfs") << int(OverwriteReach::No) << int(MsgAnswer::Yes) << true;
    QTest::newRow("copy-on-write, No")
        << QByteArray("btrfs") << int(OverwriteReach::No) << int(MsgAnswer::No) << false;
    QTest::newRow("unknown, Yes") << QByteArray("fuse.sshfs") << int(OverwriteReach::Unknown)
                                  << int(MsgAnswer::Yes) << true;
    QTest::newRow("unknown, No") << QByteArray("nfs") << int(OverwriteReach::Unknown)
                                 << int(MsgAnswer::No) << false;
}

void tst_OverwriteWarning::branches() {
    QFETCH(QByteArray, fs);
    QFETCH(int, reach);
    QFETCH(int, answer);
    QFETCH(bool, goOn);
    platform::FakeFileSystemTypes types;
    // The fake returns this pair whatever path it is asked about.
    types.answer = {fs, OverwriteReach(reach)};
    platform::ScriptedResponder messages;
    // An answer is queued only when a box is expected; any other box is counted by unexpected()
    // and fails the check below.
    if (answer >= 0)
        messages.enqueue(MsgAnswer(answer));
    bool warned = false;
    QCOMPARE(WarnOverwriteReach("/some/folder", warned, types, messages), goOn);
    QCOMPARE(messages.shown().size(), answer >= 0 ? 1 : 0);
    // warned is set exactly when a box was shown, whatever the answer.
    QCOMPARE(warned, answer >= 0);
    QCOMPARE(messages.unexpected(), 0);
    if (answer < 0)
        return;
    const platform::MsgRequest& box = messages.shown().first();
    QCOMPARE(box.title, OverwriteWarningTitle());
    QCOMPARE(box.buttons, platform::MsgButtons::YesNo);
    QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
    // The text names the file-system type it found.
    QVERIFY(box.text.contains(QString::fromUtf8(fs)));
    QVERIFY(box.text.contains(QStringLiteral("former contents may stay readable on the disk")));
}

void tst_OverwriteWarning::oncePerFolder() {
    platform::FakeFileSystemTypes types;
    types.answer = {"btrfs", OverwriteReach::No};
    platform::ScriptedResponder messages;
    messages.enqueue(MsgAnswer::No);
    bool warned = false;
    // The answer No returns false, but warned is still set.
    QVERIFY(!WarnOverwriteReach("/f", warned, types, messages));
    // Asked again in the same folder: no second box, the run may go on.
    QVERIFY(WarnOverwriteReach("/f", warned, types, messages));
    QCOMPARE(messages.shown().size(), 1);
    // After a folder change the flag is cleared and the warning comes again.
    warned = false;
    messages.enqueue(MsgAnswer::Yes);
    // With the flag cleared, the new folder gets a box, and Yes lets the run go on.
    QVERIFY(WarnOverwriteReach("/g", warned, types, messages));
    QCOMPARE(messages.shown().size(), 2);
}

QTEST_GUILESS_MAIN(tst_OverwriteWarning)
#include "tst_overwritewarning.moc"
