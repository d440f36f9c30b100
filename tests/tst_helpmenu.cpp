/*
 * Drives the Help menu of frmMain against FakeServices. Its launcher fake records each address or
 * program it is asked to open, and its message fake records any message shown. Before each test,
 * init points AppPath, HelpFile, SettingsFile and StartFolder into a fresh fixture folder, so the
 * help page and settings file a window looks for sit there. cleanup drops the fakes before the
 * fixture. The tests cover F1 and the Contents item, a help page that is missing or cannot be
 * opened, the quick start dialog, the about box with the update check, and the help page installed
 * beside the built program.
 */
#include "browser/frmMain.h"
#include "guidance/about.h"
#include "guidance/help.h"
#include "guidance/quickstart.h"
#include "guisupport.h"
#include "startup/globals.h"
#include "testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

class tst_HelpMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void f1AndContentsOpenTheHelp();
    void missingHelpIsPassedOver();
    void quickStartWhateverTheSetting();
    void aboutAndUpdateCheck();
    void helpPageBesideTheProgram();

private:
    std::unique_ptr<testsupport::Fixture> m_fx;
    std::unique_ptr<guisupport::FakeServices> m_fakes;
};

void tst_HelpMenu::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    m_fakes = std::make_unique<guisupport::FakeServices>();
    AppTitle = QStringLiteral("Purgatron");
    AppVersion = QStringLiteral("1.0.0");
    // AppPath ends in a slash because HelpFile and SettingsFile are formed by appending a bare
    // file name to it.
    AppPath = m_fx->path() + QLatin1Char('/');
    HelpFile = AppPath + QStringLiteral("purgatron.html");
    SettingsFile = AppPath + QStringLiteral("PURGATRON.INI");
    StartFolder = m_fx->path();
}

void tst_HelpMenu::cleanup() {
    m_fakes.reset();
    m_fx.reset();
}

void tst_HelpMenu::f1AndContentsOpenTheHelp() {
    m_fx->makeFile("purgatron.html", "<html></html>");
    // The expected address is the help file as a file URL with the contents anchor appended, and
    // HelpContentsAddress must produce exactly that string.
    const QString expected = QUrl::fromLocalFile(HelpFile).toString() + QStringLiteral("#contents");
    QCOMPARE(HelpContentsAddress(HelpFile), expected);

    frmMain w(m_fakes->services());
    w.show();
    // Qt delivers a window shortcut only once the window is active, so waiting here keeps the F1
    // click from being lost.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    QCOMPARE(m_fakes->launcher.addresses, QList<QString>{expected});
    w.MenuHelpContents->trigger();
    QCOMPARE(m_fakes->launcher.addresses, (QList<QString>{expected, expected}));
    QVERIFY(m_fakes->messages.shown().isEmpty());
}

void tst_HelpMenu::missingHelpIsPassedOver() {
    frmMain w(m_fakes->services());
    // This trigger happens before the help page exists, and the launch count of one checked below
    // shows that it records no address.
    w.MenuHelpContents->trigger();
    m_fakes->launcher.addressResult = platform::Launcher::kNoAssociation;
    m_fx->makeFile("purgatron.html", "<html></html>");
    w.MenuHelpContents->trigger(); // a browser that fails says nothing either
    // Only the second trigger reached the launcher, and neither the missing file nor the
    // launcher's failure result produced a message.
    QCOMPARE(m_fakes->launcher.addresses.size(), 1);
    QVERIFY(m_fakes->messages.shown().isEmpty());
}

void tst_HelpMenu::quickStartWhateverTheSetting() {
    // With the setting off, the menu item still opens the dialog. The dialog's checkbox is
    // expected to show as checked, and closing the dialog must leave the setting false.
    ShowQuickStart = false;
    frmMain w(m_fakes->services());
    bool checked = false;
    // The handler receives the modal widget opened by the trigger below and closes it through its
    // button; answer.done() then confirms that the handler was called.
    guisupport::ModalAnswer answer([&](QWidget* modal) {
        auto* quickStart = qobject_cast<QuickStart*>(modal);
        QVERIFY(quickStart);
        checked = quickStart->chkDoNotShowAgain->isChecked();
        quickStart->btnCloseWindow->click();
    });
    w.MenuHelpShowQuickStart->trigger();
    QVERIFY(answer.done());
    QVERIFY(checked);
    QVERIFY(!ShowQuickStart);
}

void tst_HelpMenu::aboutAndUpdateCheck() {
    frmMain w(m_fakes->services());
    w.show();
    guisupport::ModalAnswer answer([&](QWidget* modal) {
        auto* window = qobject_cast<about*>(modal);
        QVERIFY(window);
        window->BtnOk->click();
    });
    w.MenuHelpAbout->trigger();
    QVERIFY(answer.done());

    // When the launcher reports the program as started, the update check is expected to launch
    // exactly one program and to call the process fake's end once.
    m_fakes->launcher.programResult = platform::Launcher::kStarted;
    w.MenuCheckForUpdates->trigger();
    QCOMPARE(m_fakes->launcher.programs.size(), 1);
    QCOMPARE(m_fakes->process.endCalls, 1);
}

void tst_HelpMenu::helpPageBesideTheProgram() {
    // The help page is installed beside the program, with its contents section
    // as the place the Help command opens.
    const QString program = qEnvironmentVariable("PURGATRON_PROGRAM");
    if (program.isEmpty())
        QSKIP("PURGATRON_PROGRAM is not set (run through ctest)");
    QFile page(QFileInfo(program).absolutePath() + QStringLiteral("/purgatron.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // The page must carry the contents anchor that HelpContentsAddress points at, and must also
    // contain some folder= text.
    QVERIFY(html.contains("id=\"contents\""));
    QVERIFY(html.contains("folder="));
}

QTEST_MAIN(tst_HelpMenu)
#include "tst_helpmenu.moc"
