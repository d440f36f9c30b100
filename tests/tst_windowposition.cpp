/*
 * Tests saving and restoring window placement in a settings file. FormatPlacement writes left,
 * top, width and height as four eight-character fields of whole twips, PlacementField reads one
 * such field back, and WindowPosition with kSavePosition or kRestorePosition joins them to a
 * window, a fixed screen size and the key under section "Window Position" that the tests give the
 * window as its title. Saves are skipped for windows mostly off the screen and for windows with a
 * blank caption; a restore centres the window when no value is stored, and malformed stored values
 * are read field by field.
 */
#include "platform/ini.h"
#include "platform/screen.h"
#include "startup/formgeometry.h"
#include "startup/windowposition.h"
#include "testsupport.h"

#include <QWidget>
#include <QtTest>

// Placement of a window saved to and restored from the settings file. The screen
// is 1920 x 1080 pixels, that is 28800 x 16200 twips.
class tst_WindowPosition : public QObject {
    Q_OBJECT
private slots:
    void init();
    void format_data();
    void format();
    void field_data();
    void field();
    void saveAndRestore_data();
    void saveAndRestore();
    void offScreenIsNotSaved_data();
    void offScreenIsNotSaved();
    void restoreCentresWithoutSavedValue();
    void restoreReadsMalformedValuesFieldByField_data();
    void restoreReadsMalformedValuesFieldByField();
    void emptyCaptionIsIgnored();
    void maximisedWindowSavesItsNormalPlacement();

private:
    std::unique_ptr<testsupport::Fixture> m_fx;
    // At 1920 × 1080 pixels this is 15 twips per pixel. The off-screen limits are measured against
    // this size.
    platform::FixedScreen m_screen{QSizeF(28800, 16200)};
    // A fresh fixture per test means that no settings file exists until a test writes one.
    QString file() const { return m_fx->path() + QStringLiteral("/PURGATRON.INI"); }
    QString saved() const {
        return platform::ini::read(file(), QStringLiteral("Window Position"),
                                   QStringLiteral("Purgatron"))
            .value_or(QStringLiteral("<none>"));
    }
    // The title matches the key that saved() reads.
    static std::unique_ptr<QWidget> window(const QRectF& twips) {
        auto w = std::make_unique<QWidget>();
        w->setWindowTitle(QStringLiteral("Purgatron"));
        SetFormRect(w.get(), twips);
        return w;
    }
};

void tst_WindowPosition::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
}

void tst_WindowPosition::format_data() {
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("value");
    // Each field is zero-padded to eight characters: 165 gives "00000165".
    QTest::newRow("design") << QRectF(165, 750, 8610, 6345) << "00000165000007500000861000006345";
    QTest::newRow("negative left")
        << QRectF(-120, 0, 8610, 6345) << "-0000120000000000000861000006345";
    QTest::newRow("rounded to whole twips")
        << QRectF(1.4, 2.6, 3, 4) << "00000001000000030000000300000004";
}

void tst_WindowPosition::format() {
    QFETCH(QRectF, rect);
    QFETCH(QString, value);
    QCOMPARE(FormatPlacement(rect.left(), rect.top(), rect.width(), rect.height()), value);
}

void tst_WindowPosition::field_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("value");
    QTest::newRow("zeros") << "00000165" << 165LL;
    QTest::newRow("negative") << "-0000120" << -120LL;
    // Blanks are dropped before reading, so " 1 2  3 " gives 123.
    QTest::newRow("blanks ignored") << " 1 2  3 " << 123LL;
    // Reading stops at the first character that is not part of a number: "12ab3456" gives 12.
    QTest::newRow("trailing junk") << "12ab3456" << 12LL;
    QTest::newRow("no number") << "abcdefgh" << 0LL;
    QTest::newRow("empty") << "" << 0LL;
    QTest::newRow("decimal rounded down") << "0012.900" << 12LL;
    // The value is rounded toward negative infinity: -12.5 gives -13, where truncation would give
    // -12.
    QTest::newRow("negative decimal rounded down") << "-12.5" << -13LL;
}

void tst_WindowPosition::field() {
    QFETCH(QString, text);
    QFETCH(qlonglong, value);
    QCOMPARE(PlacementField(text), value);
}

void tst_WindowPosition::saveAndRestore_data() {
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("value");
    QTest::newRow("design place") << QRectF(165, 750, 8610, 6345)
                                  << "00000165000007500000861000006345";
    QTest::newRow("partly beyond the left edge")
        << QRectF(-120, 750, 8610, 6345) << "-0000120000007500000861000006345";
}

void tst_WindowPosition::saveAndRestore() {
    QFETCH(QRectF, rect);
    QFETCH(QString, value);
    auto w = window(rect);
    // Restoring into a second window with a different rectangle shows that the stored value, not
    // any earlier window state, sets the result.
    WindowPosition(w.get(), kSavePosition, m_screen, file());
    QCOMPARE(saved(), value);

    auto next = window(QRectF(3000, 3000, 5000, 5000));
    WindowPosition(next.get(), kRestorePosition, m_screen, file());
    QCOMPARE(FormRect(next.get()), rect);
}

void tst_WindowPosition::offScreenIsNotSaved_data() {
    QTest::addColumn<QRectF>("rect");
    // Width 8685 makes left + width = 675, which is below the 700-twip limit.
    QTest::newRow("left + width < 700") << QRectF(-8010, 750, 8010 + 690 - 15, 6345);
    QTest::newRow("top + height < 700") << QRectF(165, -6000, 8610, 6000 + 690);
    // The left edge is 28110, more than 28100, which is 700 twips inside the 28800 width.
    QTest::newRow("left within 700 of the right edge") << QRectF(28800 - 690, 750, 8610, 6345);
    QTest::newRow("top beyond the bottom edge") << QRectF(165, 16200 + 15, 8610, 6345);
}

void tst_WindowPosition::offScreenIsNotSaved() {
    QFETCH(QRectF, rect);
    // A value is stored first so the test can show that the save leaves it unchanged.
    platform::ini::write(file(), QStringLiteral("Window Position"), QStringLiteral("Purgatron"),
                         QStringLiteral("00000165000007500000861000006345"));
    auto w = window(rect);
    WindowPosition(w.get(), kSavePosition, m_screen, file());
    QCOMPARE(saved(), QStringLiteral("00000165000007500000861000006345"));
    // The same tests stop a restore: the window stays where it is.
    WindowPosition(w.get(), kRestorePosition, m_screen, file());
    QCOMPARE(FormRect(w.get()), rect);
}

void tst_WindowPosition::restoreCentresWithoutSavedValue() {
    auto w = window(QRectF(165, 750, 8610, 6345));
    WindowPosition(w.get(), kRestorePosition, m_screen, file());
    // Centred to the nearest pixel.
    const QRectF r = FormRect(w.get());
    // 7.5 twips is half a pixel at 15 twips per pixel.
    QVERIFY(qAbs(r.left() - (28800 / 2.0 - 8610 / 2.0)) <= 7.5);
    QVERIFY(qAbs(r.top() - (16200 / 2.0 - 6345 / 2.0)) <= 7.5);
    QCOMPARE(r.size(), QSizeF(8610, 6345));
}

void tst_WindowPosition::restoreReadsMalformedValuesFieldByField_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("short: height from the last eight characters")
        << "000001650000075000008610" << QRectF(165, 750, 8610, 8610);
    QTest::newRow("fields without numbers give 0")
        << "xxxxxxxx00000750yyyyyyyy00006345" << QRectF(0, 750, 0, 6345);
    QTest::newRow("longer value: first 32 characters")
        << "00000165000007500000861000006345999" << QRectF(165, 750, 8610, 6345);
}

void tst_WindowPosition::restoreReadsMalformedValuesFieldByField() {
    QFETCH(QString, value);
    QFETCH(QRectF, expected);
    platform::ini::write(file(), QStringLiteral("Window Position"), QStringLiteral("Purgatron"),
                         value);
    auto w = window(QRectF(3000, 3000, 5000, 5000));
    WindowPosition(w.get(), kRestorePosition, m_screen, file());
    QCOMPARE(FormRect(w.get()), expected);
}

void tst_WindowPosition::emptyCaptionIsIgnored() {
    auto w = window(QRectF(165, 750, 8610, 6345));
    w->setWindowTitle(QStringLiteral("   "));
    WindowPosition(w.get(), kSavePosition, m_screen, file());
    // A caption of blanks counts as empty, and no settings file is created at all.
    QVERIFY(!QFile::exists(file()));
}

void tst_WindowPosition::maximisedWindowSavesItsNormalPlacement() {
    auto w = window(QRectF(165, 750, 8610, 6345));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The saved value is the placement from before maximising, not the maximised size.
    w->showMaximized();
    QTRY_VERIFY(w->isMaximized());
    WindowPosition(w.get(), kSavePosition, m_screen, file());
    QCOMPARE(saved(), QStringLiteral("00000165000007500000861000006345"));
}

QTEST_MAIN(tst_WindowPosition)
#include "tst_windowposition.moc"
