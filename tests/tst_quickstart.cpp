/*
 * Tests the Quick Start dialog: its texts, its layout in twips, the Windows version name that
 * decides whether the administrator frame shows, and how its "do not show" box is stored. The
 * setting is kept in SettingsFile under General / "Show Quick Start Information" as YES or NO. It
 * is written when Close ends the dialog, and the close-program link ends the process without
 * writing it. init points SettingsFile into a fresh fixture and sets ShowQuickStart to true, so
 * each test starts with no stored value. The last test runs Main and checks that the dialog
 * follows the main window for a missing file or "yes", and not for NO.
 */
#include "browser/frmMain.h"
#include "guidance/quickstart.h"
#include "guidance/windowsversion.h"
#include "guisupport.h"
#include "platform/ini.h"
#include "platform/singleinstance.h"
#include "platform/twips.h"
#include "platform/versioninfo.h"
#include "startup/formgeometry.h"
#include "startup/globals.h"
#include "startup/startup.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class tst_QuickStart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowAndTexts();
    void versionName_data();
    void versionName();
    void frameHiddenHere();
    void settingRoundTrip_data();
    void settingRoundTrip();
    void linkEndsWithoutWriting();
    void mainShowsItWhenAsked_data();
    void mainShowsItWhenAsked();

private:
    // An empty optional means the key is absent, which the tests read as nothing written yet.
    std::optional<QString> storedSetting() const {
        return platform::ini::read(SettingsFile, QStringLiteral("General"),
                                   QStringLiteral("Show Quick Start Information"));
    }
    std::unique_ptr<testsupport::Fixture> m_fx;
    std::unique_ptr<guisupport::FakeServices> m_fakes;
};

void tst_QuickStart::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    m_fakes = std::make_unique<guisupport::FakeServices>();
    AppTitle = QStringLiteral("Purgatron");
    SettingsFile = m_fx->path() + QStringLiteral("/PURGATRON.INI");
    // Reset each time because settingRoundTrip and the Close button change this global.
    ShowQuickStart = true;
}

void tst_QuickStart::cleanup() {
    m_fakes.reset();
    m_fx.reset();
}

void tst_QuickStart::windowAndTexts() {
    QuickStart w(m_fakes->services());
    QCOMPARE(w.windowTitle(), QStringLiteral("Quick Start"));
    // Without close or minimize buttons in the title bar, the Close button is the dialog's way
    // out.
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Placed at 100/100 twips.
    QCOMPARE(FormRect(&w).topLeft(), QPointF(100, 100));

    // Label1 is indexed like a control array, and its paragraphs read down the form in the order
    // 2, 3, 4, 1.
    QCOMPARE(w.Label1[2]->text(),
             QStringLiteral("Choose the file(s) or the entire folder you want to delete, then "
                            "select \"Delete Selected Items\" from the &File pull-down menu (or "
                            "press the \"Delete\" key on your keyboard).  Purgatron will kick "
                            "into action and securely delete the file(s) you have selected."));
    QCOMPARE(w.Label1[3]->text(),
             QStringLiteral("Delete just one file, or mark and delete multiple files using "
                            "standard windows conventions.  Pressing Shift and clicking the "
                            "mouse or pressing Shift and one of the arrow keys extends the "
                            "selection from the previously selected item to the current item. "
                            "Pressing Ctrl and clicking the mouse selects or deselects "
                            "individual items in the list."));
    QCOMPARE(w.Label1[4]->text(), QStringLiteral("To quickly delete only one file, just double "
                                                 "click on the file name."));
    QCOMPARE(w.Label1[1]->text(),
             QStringLiteral("If you would like to, you can point to a specific folder when "
                            "Purgatron first starts: just include that folder as part of the "
                            "command line with the parameter \"folder=\".  (for example, "
                            "\"purgatron.exe folder=c:\\secret data\")."));
    QCOMPARE(w.frmWindowsVista->title(), QStringLiteral("  Windows Vista Detected   "));
    QCOMPARE(w.Label3->text(),
             QStringLiteral("This program should be run in administrator mode to work "
                            "properly.  To easily set it to do so each time it is run: 1) "
                            "RIGHT click on its shortcut and then select \"Properties\",  2) "
                            "Select the \"Advanced\" button, and 3) check the \"Run as "
                            "administrator\" checkbox."));
    QCOMPARE(w.lblCloseProgram->text(),
             QStringLiteral("If you have not done so yet, click here to close the program and "
                            "perform the above strategy  now."));
    QCOMPARE(w.btnCloseWindow->text(), QStringLiteral("&Close"));
    QCOMPARE(w.chkDoNotShowAgain->text(),
             QStringLiteral("Do not &show this \"Quick Start\" information automatically at "
                            "startup.."));

    // Paragraphs keep their designed width and grow with their text; none
    // runs into the next.
    QCOMPARE(w.Label1[2]->geometry().topLeft(), QPoint(64, 32));
    // The designed width is 7215 twips, converted at whatever pixel scale twipsToPixels applies.
    QCOMPARE(w.Label1[2]->width(), platform::twipsToPixels(7215));
    const QLabel* order[] = {w.Label1[2], w.Label1[3], w.Label1[4], w.Label1[1]};
    // Checks the three neighbouring pairs, each bottom strictly above the next top. A label that
    // grows with wrapped text must therefore push the ones below it down.
    for (int i = 0; i + 1 < 4; ++i)
        QVERIFY2(order[i]->geometry().bottom() < order[i + 1]->geometry().top(),
                 qPrintable(order[i]->objectName()));
    QCOMPARE(w.btnCloseWindow->geometry(), platform::twipsToPixels(QRectF(720, 5760, 1215, 375)));
    QVERIFY(w.rect().contains(w.btnCloseWindow->geometry()));
    QVERIFY(w.rect().contains(w.chkDoNotShowAgain->geometry()));
    // Index 0 is a placeholder so that barTops[i] lines up with lblBottomSeparator[i]. Bars 1 to 3
    // sit at 4680, 4440 and 4200 twips.
    const double barTops[] = {0, 4680, 4440, 4200};
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(w.lblBottomSeparator[i]->y(), platform::twipsToPixels(barTops[i]));

    // Escape is no cancel key here.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    // Escape did not write the setting either.
    QVERIFY(!storedSetting());
}

void tst_QuickStart::versionName_data() {
    QTest::addColumn<uint>("platformId");
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<QString>("name");
    // platformId 1 is the 9x family, named by minor version; an unknown minor such as 3 gives an
    // empty name.
    QTest::newRow("95") << 1u << 4u << 0u << "Windows 95";
    QTest::newRow("98") << 1u << 4u << 10u << "Windows 98";
    QTest::newRow("Millennium") << 1u << 4u << 90u << "Windows Millennium";
    QTest::newRow("9x, unknown minor") << 1u << 4u << 3u << "";
    // For platformId 2, majors 3, 4 and 5 have their own names, while 6, 10 and 0 all give Vista.
    QTest::newRow("NT 3") << 2u << 3u << 51u << "Windows NT 3.51";
    QTest::newRow("NT 4") << 2u << 4u << 0u << "Windows NT 4.0";
    QTest::newRow("2000") << 2u << 5u << 0u << "Windows 2000";
    QTest::newRow("XP") << 2u << 5u << 1u << "Windows XP";
    QTest::newRow("Vista") << 2u << 6u << 0u << "Windows Vista";
    QTest::newRow("later NT") << 2u << 10u << 0u << "Windows Vista";
    QTest::newRow("NT 0") << 2u << 0u << 0u << "Windows Vista";
    // Any platformId other than 1 or 2, including the 0 left by a failed call, gives Failed.
    QTest::newRow("call failed") << 0u << 0u << 0u << "Failed";
    QTest::newRow("other platform") << 3u << 6u << 0u << "Failed";
}

void tst_QuickStart::versionName() {
    QFETCH(uint, platformId);
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(QString, name);
    platform::OsVersionInfo info;
    info.platformId = platformId;
    info.majorVersion = major;
    info.minorVersion = minor;
    QCOMPARE(GetWindowsVersionName(info), name);
}

void tst_QuickStart::frameHiddenHere() {
    platform::OsVersionInfo info;
    // Here the version call fails and the info keeps its defaults, so the name is Failed and the
    // shown dialog keeps the Vista frame hidden.
    QVERIFY(!platform::GetVersionExA(info));
    QCOMPARE(GetWindowsVersionName(info), QStringLiteral("Failed"));
    QuickStart w(m_fakes->services());
    w.show();
    QVERIFY(w.frmWindowsVista->isHidden());
}

void tst_QuickStart::settingRoundTrip_data() {
    QTest::addColumn<bool>("shownAtStart"); // ShowQuickStart when the window opens
    QTest::addColumn<bool>("toggle");       // the user flips the box with Alt+S
    QTest::addColumn<QString>("written");
    QTest::newRow("shown, untouched") << true << false << "YES";
    QTest::newRow("shown, switched off") << true << true << "NO";
    // Even when the box is untouched, closing writes its state, here NO.
    QTest::newRow("off, untouched writes NO again") << false << false << "NO";
    QTest::newRow("off, switched back on") << false << true << "YES";
}

void tst_QuickStart::settingRoundTrip() {
    QFETCH(bool, shownAtStart);
    QFETCH(bool, toggle);
    QFETCH(QString, written);
    ShowQuickStart = shownAtStart;

    QuickStart w(m_fakes->services());
    w.show();
    // Activated, it slides down into its place at 100/100 twips.
    QTRY_VERIFY(m_fakes->events.turns() > 0);
    QCOMPARE(FormRect(&w).topLeft(), QPointF(105, 105));
    // The box starts as the inverse of ShowQuickStart.
    QCOMPARE(w.chkDoNotShowAgain->isChecked(), !shownAtStart);
    QVERIFY(QTest::qWaitForWindowActive(&w)); // access keys work in the active window
    if (toggle) {
        // Alt+S is the access key of "&show" in the box's text.
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(w.chkDoNotShowAgain->isChecked(), shownAtStart); // an animated click
    }
    QVERIFY(!storedSetting()); // written on closing only
    // Reset so that only the closing slide's turns are counted below.
    m_fakes->events.reset();
    QTest::mouseClick(w.btnCloseWindow, Qt::LeftButton);

    QCOMPARE(storedSetting().value_or(QString()), written);
    // Closing also sets the global to match what was written.
    QCOMPARE(ShowQuickStart, written == QLatin1String("YES"));
    // It slid out to the left and is back at its place, hidden.
    QVERIFY(m_fakes->events.turns() > 0);
    QVERIFY(!w.isVisible());
    QCOMPARE(FormRect(&w).topLeft(), QPointF(105, 105));
}

void tst_QuickStart::linkEndsWithoutWriting() {
    // YES is stored beforehand, so the final check proves the link left it untouched.
    platform::ini::write(SettingsFile, QStringLiteral("General"),
                         QStringLiteral("Show Quick Start Information"), QStringLiteral("YES"));
    {
        QuickStart w(m_fakes->services());
        w.frmWindowsVista->show(); // the link lives in the administrator frame
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Through Close this would write NO; the link must not write it.
        w.chkDoNotShowAgain->setChecked(true);
        QTest::mouseClick(w.lblCloseProgram, Qt::LeftButton);
        // The fake process records the request to end instead of ending the test run.
        QCOMPARE(m_fakes->process.endCalls, 1);
        QVERIFY(ShowQuickStart);
    }
    QCOMPARE(storedSetting().value_or(QString()), QStringLiteral("YES"));
}

void tst_QuickStart::mainShowsItWhenAsked_data() {
    QTest::addColumn<QString>("stored"); // empty: no settings file
    QTest::addColumn<bool>("shown");
    // A missing file counts as shown, and a lowercase "yes" also shows it.
    QTest::newRow("no settings file") << "" << true;
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("NO") << "NO" << false;
}

void tst_QuickStart::mainShowsItWhenAsked() {
    QFETCH(QString, stored);
    QFETCH(bool, shown);
    // The data folder goes inside the fixture.
    qputenv("XDG_CONFIG_HOME", m_fx->nativePath());
    // Main is expected to place SettingsFile at Purgatron/PURGATRON.INI under that config folder,
    // as checked at the end.
    const QString settings = m_fx->path() + QStringLiteral("/Purgatron/PURGATRON.INI");
    QDir().mkpath(m_fx->path() + QStringLiteral("/Purgatron"));
    if (!stored.isEmpty())
        platform::ini::write(settings, QStringLiteral("General"),
                             QStringLiteral("Show Quick Start Information"), stored);
    // Starts false so that only the stored value, or its absence, can turn the dialog on.
    ShowQuickStart = false;

    platform::SingleInstance instance(m_fx->path());
    StartupOptions options;
    // The folder= argument makes the fixture the main window's start folder.
    options.arguments = {QStringLiteral("folder=") + m_fx->path()};
    options.programFolder = m_fx->path();
    options.versionMajor = 1;

    bool mainWindowShown = false;
    // Answers a modal window whether or not one is expected, so that a wrong one
    // fails the test instead of hanging it.
    guisupport::ModalAnswer answer([&](QWidget* modal) {
        QVERIFY(qobject_cast<QuickStart*>(modal));
        // A visible parent at the moment the dialog opens shows the main window came first.
        mainWindowShown = modal->parentWidget() && modal->parentWidget()->isVisible();
        modal->close();
    });
    std::unique_ptr<frmMain> window = Main(m_fakes->services(), instance, options);
    QVERIFY(window);
    // done() tells whether any modal window appeared at all.
    QCOMPARE(answer.done(), shown);
    QCOMPARE(mainWindowShown, shown); // the guide comes after the main window
    // Whatever the window's fate, no Quick Start window stays behind.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QuickStart*>(top) || !top->isVisible());
    QCOMPARE(SettingsFile, settings);
    qunsetenv("XDG_CONFIG_HOME");
}

QTEST_MAIN(tst_QuickStart)
#include "tst_quickstart.moc"
