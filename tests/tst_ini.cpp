/*
 * Tests the INI reader and writer in platform::ini, the ReadIniValue wrapper, and the rule that an
 * interrupted write never leaves a partial file. init gives each test a new fixture folder, and
 * file() names settings.ini inside it. Reads are checked through a data table that pairs file
 * contents with a section and key. Writes are checked byte for byte against the expected file
 * text. The crash test reruns this same executable with --write-forever as a child writer, which
 * main recognises before the test runner starts, and kills it at staggered moments.
 */
#include "platform/ini.h"
#include "startup/sharedroutines.h"
#include "testsupport.h"

#include <QProcess>
#include <QtTest>

namespace ini = platform::ini;

class tst_Ini : public QObject {
    Q_OBJECT
private slots:
    void init();
    void read_data();
    void read();
    void readIniValueCutsAt254();
    void writeKeepsOtherLines();
    void writeCreatesWhatIsMissing();
    void writeToUnwritablePlaceFails();
    void killedWriterLeavesWholeFile();

private:
    std::unique_ptr<testsupport::Fixture> m_fx;
    QString file() const { return m_fx->path() + QStringLiteral("/settings.ini"); }
};

void tst_Ini::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
}

void tst_Ini::read_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // ReadIniValue returns the given default for a missing entry. Passing "<default>" as that
    // default keeps those rows distinct from an entry whose value is empty.
    QTest::addColumn<QString>("expected"); // "<default>" when the default comes back
    // The shared contents hold a comment line, a General section with an empty value and a key
    // padded by blanks, and then a second section. This lets the rows test skipping, case,
    // trimming and section boundaries.
    const QByteArray base = "; comment\n[General]\nShow Quick Start Information=NO\nEmpty=\n"
                            "  Padded Key  =   padded value  \n[Window Position]\nPurgatron=x\n";
    QTest::newRow("present") << base << "General"
                             << "Show Quick Start Information"
                             << "NO";
    QTest::newRow("case of section and key ignored") << base << "general"
                                                     << "SHOW quick start information"
                                                     << "NO";
    QTest::newRow("empty value is not the default") << base << "General"
                                                    << "Empty"
                                                    << "";
    QTest::newRow("blanks trimmed") << base << "General"
                                    << "Padded Key"
                                    << "padded value";
    QTest::newRow("missing key") << base << "General"
                                 << "Nope"
                                 << "<default>";
    QTest::newRow("missing section") << base << "Other"
                                     << "Purgatron"
                                     << "<default>";
    // Purgatron exists only under Window Position, so the lookup in General must return the
    // default: a key is matched only within its own section.
    QTest::newRow("key of another section") << base << "General"
                                            << "Purgatron"
                                            << "<default>";
    // The CR before each LF is not part of the value, so "1" comes back rather than "1\r".
    QTest::newRow("CRLF lines") << QByteArray("[General]\r\nA=1\r\n") << "General"
                                << "A"
                                << "1";
    // Both the key and the value contain non-ASCII letters, and they must come back unchanged from
    // the UTF-8 bytes written to the file.
    QTest::newRow("UTF-8") << QByteArray("[Window Position]\nPurgatrön=äö\n") << "Window Position"
                           << "Purgatrön"
                           << "äö";
}

void tst_Ini::read() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // The row's bytes are written as they are, so the reader sees exactly these contents,
    // including any CRs.
    testsupport::writeAll(QFile::encodeName(file()), contents);
    const QString got = ReadIniValue(section, key, QStringLiteral("<default>"), file());
    QCOMPARE(got, expected);
}

void tst_Ini::readIniValueCutsAt254() {
    const QString longValue = QString(300, QLatin1Char('x'));
    // ini::read returns all 300 characters, while ReadIniValue gives back only the first 254. When
    // the file is missing, ReadIniValue returns the given default, whether that default is empty
    // or "dflt".
    QVERIFY(ini::write(file(), QStringLiteral("S"), QStringLiteral("K"), longValue));
    QCOMPARE(ini::read(file(), QStringLiteral("S"), QStringLiteral("K")), longValue);
    QCOMPARE(ReadIniValue(QStringLiteral("S"), QStringLiteral("K"), QString(), file()),
             QString(254, QLatin1Char('x')));
    QCOMPARE(ReadIniValue(QStringLiteral("S"), QStringLiteral("K"), QString(), file() + "-missing"),
             QString());
    QCOMPARE(ReadIniValue(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("dflt"),
                          file() + "-missing"),
             QStringLiteral("dflt"));
}

void tst_Ini::writeKeepsOtherLines() {
    testsupport::writeAll(QFile::encodeName(file()),
                          "; keep me\n[general]\nOther = 1\nshow quick start information=YES\n"
                          "\n[Window Position]\nPurgatron=00000165000007500000861000006345\n"
                          "# a stray line\n");
    // Matching of section and key ignores case. The existing line is replaced with the key spelled
    // as passed here, while the section header keeps its own case and the comments, blank lines
    // and stray lines all stay.
    QVERIFY(ini::write(file(), QStringLiteral("General"),
                       QStringLiteral("Show Quick Start Information"), QStringLiteral("NO")));
    // A key new to a section is appended at the end of that section, which here comes after the
    // stray line because Window Position is the last section.
    QVERIFY(ini::write(file(), QStringLiteral("Window Position"), QStringLiteral("Other Window"),
                       QStringLiteral("1")));
    QCOMPARE(testsupport::readAll(QFile::encodeName(file())),
             QByteArray("; keep me\n[general]\nOther = 1\nShow Quick Start Information=NO\n"
                        "\n[Window Position]\nPurgatron=00000165000007500000861000006345\n"
                        "# a stray line\nOther Window=1\n"));
}

void tst_Ini::writeCreatesWhatIsMissing() {
    QVERIFY(
        ini::write(file(), QStringLiteral("General"), QStringLiteral("A"), QStringLiteral("1")));
    // An empty value is written as "B=" and reads back as an empty string, not as a missing key.
    QVERIFY(ini::write(file(), QStringLiteral("General"), QStringLiteral("B"), QString()));
    // A section that is missing is appended after a blank line, as the expected text below shows.
    QVERIFY(ini::write(file(), QStringLiteral("Window Position"), QStringLiteral("Purgatron"),
                       QStringLiteral("v")));
    QCOMPARE(testsupport::readAll(QFile::encodeName(file())),
             QByteArray("[General]\nA=1\nB=\n\n[Window Position]\nPurgatron=v\n"));
    QCOMPARE(ini::read(file(), QStringLiteral("General"), QStringLiteral("B")), QString(""));
}

void tst_Ini::writeToUnwritablePlaceFails() {
    const QString inMissingFolder = m_fx->path() + QStringLiteral("/no/such/folder/x.ini");
    QVERIFY(!ini::write(inMissingFolder, QStringLiteral("S"), QStringLiteral("K"),
                        QStringLiteral("v")));
    // The write fails rather than creating the missing folders, and it leaves no file behind.
    QVERIFY(!QFile::exists(inMissingFolder));
}

// A writer killed at a random moment leaves either the old file or the new one,
// never a half-written file. The child writes a large value over and over.
void tst_Ini::killedWriterLeavesWholeFile() {
    // The child is this same test binary, started with the option that main checks for.
    const QString writer = QCoreApplication::applicationFilePath();
    const QString target = file();
    // The old and new values differ in both length and letter, so a torn write would show up as a
    // mix or a truncation that matches neither value.
    const QString oldValue = QString(5000, QLatin1Char('o'));
    const QString newValue = QString(200000, QLatin1Char('n'));
    QVERIFY(ini::write(target, QStringLiteral("S"), QStringLiteral("K"), oldValue));
    QVERIFY(
        ini::write(target, QStringLiteral("S"), QStringLiteral("Other"), QStringLiteral("kept")));
    for (int round = 0; round < 5; ++round) {
        QProcess child;
        child.setProgram(writer);
        child.setArguments({QStringLiteral("--write-forever"), target});
        child.start();
        // waitForReadyRead returns once the child prints its "writing" line, so the kill delay
        // counts from when writing begins rather than from when the process starts.
        QVERIFY(child.waitForReadyRead(5000)); // the child says when it starts writing
        // The delay grows through 20, 35, 50, 65 and 80 ms over the five rounds, so the kills land
        // at different points in the child's write loop.
        QTest::qWait(20 + round * 15);
        child.kill();
        QVERIFY(child.waitForFinished(5000));
        const auto value = ini::read(target, QStringLiteral("S"), QStringLiteral("K"));
        QVERIFY(value.has_value());
        QVERIFY2(*value == oldValue || *value == newValue,
                 "the settings file was left half written");
        // The second key is rewritten in every cycle of the child's loop, so its survival shows
        // that a rewrite of one key keeps the other entries whole.
        QCOMPARE(ini::read(target, QStringLiteral("S"), QStringLiteral("Other")), QString("kept"));
        // This restores the known old state before the next round; the return values are not
        // checked here.
        ini::write(target, QStringLiteral("S"), QStringLiteral("K"), oldValue);
        ini::write(target, QStringLiteral("S"), QStringLiteral("Other"), QStringLiteral("kept"));
    }
}

int main(int argc, char* argv[]) {
    // The child mode is handled before QTest::qExec, which would otherwise take these arguments as
    // test options.
    if (argc == 3 && qstrcmp(argv[1], "--write-forever") == 0) {
        QCoreApplication app(argc, argv);
        const QString target = QString::fromLocal8Bit(argv[2]);
        // This is the line the parent waits for. Flushing pushes it through the pipe at once,
        // because stdout to a pipe is buffered.
        std::fputs("writing\n", stdout);
        std::fflush(stdout);
        // The loop alternates the big and small values without end and stops only when the parent
        // kills the process.
        for (bool big = true;; big = !big) {
            ini::write(target, QStringLiteral("S"), QStringLiteral("K"),
                       QString(big ? 200000 : 5000, big ? QLatin1Char('n') : QLatin1Char('o')));
            ini::write(target, QStringLiteral("S"), QStringLiteral("Other"),
                       QStringLiteral("kept"));
        }
    }
    QCoreApplication app(argc, argv);
    tst_Ini tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_ini.moc"
