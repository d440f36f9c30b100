/*
 * Checks that a numeric file-system magic value maps to a kind with a name and an OverwriteReach
 * value, and that SystemFileSystemTypes can name the file system of a real folder. table_data
 * supplies one row per known value, plus one value the mapping does not recognise. table looks up
 * each row through fileSystemKindOfMagic and compares both the name and the reach.
 */
#include "platform/filesystemtype.h"
#include "testsupport.h"

#include <QtTest>

using platform::OverwriteReach;

class tst_FileSystemType : public QObject {
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void realFolderIsKnown();
};

void tst_FileSystemType::table_data() {
    QTest::addColumn<qulonglong>("magic");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("reach");
    // Reach goes into the table as an int so that QFETCH and QCOMPARE work on a plain type rather
    // than on the enum.
    const int yes = int(OverwriteReach::Yes), no = int(OverwriteReach::No),
              unknown = int(OverwriteReach::Unknown);
    QTest::newRow("ext4") << 0xEF53ULL << QByteArray("ext4") << yes;
    QTest::newRow("xfs") << 0x58465342ULL << QByteArray("xfs") << yes;
    QTest::newRow("vfat") << 0x4d44ULL << QByteArray("vfat") << yes;
    QTest::newRow("exfat") << 0x2011BAB0ULL << QByteArray("exfat") << yes;
    QTest::newRow("tmpfs") << 0x01021994ULL << QByteArray("tmpfs") << yes;
    QTest::newRow("btrfs") << 0x9123683EULL << QByteArray("btrfs") << no;
    QTest::newRow("zfs") << 0x2fc12fc1ULL << QByteArray("zfs") << no;
    QTest::newRow("f2fs") << 0xF2F52010ULL << QByteArray("f2fs") << no;
    QTest::newRow("nilfs2") << 0x3434ULL << QByteArray("nilfs2") << no;
    QTest::newRow("overlay") << 0x794c7630ULL << QByteArray("overlay") << no;
    QTest::newRow("nfs") << 0x6969ULL << QByteArray("nfs") << unknown;
    QTest::newRow("cifs") << 0xFF534D42ULL << QByteArray("cifs") << unknown;
    QTest::newRow("fuse") << 0x65735546ULL << QByteArray("fuse") << unknown;
    // An unrecognised value still yields a name, built from the value in hex as "unknown
    // (0x12345)", together with Unknown reach.
    QTest::newRow("never heard of") << 0x12345ULL << QByteArray("unknown (0x12345)") << unknown;
}

void tst_FileSystemType::table() {
    QFETCH(qulonglong, magic);
    QFETCH(QByteArray, name);
    QFETCH(int, reach);
    const platform::FileSystemKind kind = platform::fileSystemKindOfMagic(magic);
    QCOMPARE(kind.name, name);
    QCOMPARE(int(kind.reach), reach);
}

void tst_FileSystemType::realFolderIsKnown() {
    testsupport::Fixture fx;
    platform::SystemFileSystemTypes types;
    const platform::FileSystemKind kind = types.kindOf(fx.nativePath());
    QVERIFY(!kind.name.isEmpty());
    // Any named kind passes, so the test does not depend on which file system holds the fixture.
    // It only requires that the folder is not reported through the unknown fallback shown in the
    // last table row.
    QVERIFY(!kind.name.startsWith("unknown"));
}

QTEST_GUILESS_MAIN(tst_FileSystemType)
#include "tst_filesystemtype.moc"
