#include "effects/windowmotion.h"
#include "guidance/about.h"
#include "guisupport.h"
#include "platform/twips.h"
#include "startup/formgeometry.h"
#include "startup/globals.h"
#include "testsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <numeric>

class tst_About : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowAndVersion();
    void gradientBackground();
    void blinkRunsItsCourse();
    void closingEndsBlinkAtOnce_data();
    void closingEndsBlinkAtOnce();
    void destroyedDuringBlink();
    void updateButtonStartsTheCheck();

private:
    std::unique_ptr<testsupport::Fixture> m_fx;
    std::unique_ptr<guisupport::FakeServices> m_fakes;
};

void tst_About::init() {
    m_fx = std::make_unique<testsupport::Fixture>();
    m_fakes = std::make_unique<guisupport::FakeServices>();
    AppTitle = QStringLiteral("Purgatron");
    AppVersion = QStringLiteral("2.9.4");
    AppPath = m_fx->path() + QLatin1Char('/');
}

void tst_About::cleanup() {
    m_fakes.reset();
    m_fx.reset();
}

void tst_About::windowAndVersion() {
    about w(m_fakes->services());
    QVERIFY(w.windowFlags().testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowTitleHint)); // no title bar
    QCOMPARE(FormRect(&w).topLeft(), QPointF(200, 200));
    QCOMPARE(w.lblTitleFront->text(), QStringLiteral("Purgatron"));
    QCOMPARE(w.BtnOk->text(), QStringLiteral("&Ok"));
    QCOMPARE(w.btnVisitOfficialWebSite->text(), QStringLiteral("Check for &Updates Online ..."));
    QCOMPARE(w.Image2[0]->geometry(), w.Image2[1]->geometry());
    QVERIFY(w.Image2[0]->pixmap().toImage() != w.Image2[1]->pixmap().toImage());
    QVERIFY(!w.Image1->pixmap().isNull());
    QCOMPARE(w.BtnOk->geometry(), platform::twipsToPixels(QRectF(2880, 3840, 1095, 495)));
    QVERIFY(w.rect().contains(w.btnVisitOfficialWebSite->geometry()));

    // The version is written when the window is activated, never stored.
    QVERIFY(w.lblVersion->text().isEmpty());
    w.show();
    QTRY_COMPARE(w.lblVersion->text(), QStringLiteral("Version 2.9.4"));
    // It slid in from the left to its place.
    QVERIFY(m_fakes->events.turns() > 0);
    QCOMPARE(FormRect(&w).topLeft(), QPointF(195, 195));
}

void tst_About::gradientBackground() {
    about w(m_fakes->services());
    const QImage image = w.grab().toImage();
    const int h = image.height();
    // Left of every control: pure blue at the top, black at the bottom, the band
    // for each height in between.
    for (const int y : {3, h / 4, h / 2, (3 * h) / 4, h - 3}) {
        const int band = static_cast<int>(y * 512.0 / h) / 2;
        const QColor c = image.pixelColor(10, y);
        QCOMPARE(c.red(), 0);
        QCOMPARE(c.green(), 0);
        QVERIFY2(std::abs(c.blue() - (255 - band)) <= 1, qPrintable(QString::number(y)));
    }
}

void tst_About::blinkRunsItsCourse() {
    about w(m_fakes->services());
    w.show();
    QTRY_VERIFY(w.blinkCycle() == about::kBlinkCycles);
    // Left open it blinks 999 times, pausing 0.25 s, 0.1 s every third cycle,
    // and another 0.25 s every fifth: about 250 seconds.
    QList<int> calls = m_fakes->sleeper.calls();
    calls.removeAll(kSlideStepMs); // the slide's frames
    QCOMPARE(calls.size(), 999 + 199);
    QCOMPARE(calls.mid(0, 7), (QList<int>{250, 250, 100, 250, 250, 250, 100}));
    QCOMPARE(std::accumulate(calls.begin(), calls.end(), 0), 249550);
    QVERIFY(w.isVisible());
    QVERIFY(w.Image2[1]->isHidden()); // toggled an odd number of times
}

void tst_About::closingEndsBlinkAtOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("atTurn"); // counted from the first turn of the blink loop
    for (const char* how : {"ok", "escape", "system"})
        for (const int turn : {1, 6, 9, 10, 13, 40})
            QTest::addRow("%s at turn %d", how, turn) << QString::fromLatin1(how) << turn;
}

void tst_About::closingEndsBlinkAtOnce() {
    QFETCH(QString, how);
    QFETCH(int, atTurn);
    QWidget mainWindow;
    about w(m_fakes->services(), &mainWindow);

    int blinkStart = 0;
    int turnsAfterClose = -1;
    qsizetype sleepsAfterClose = -1;
    int cycleAtClose = 0;
    bool imageHiddenAtClose = false;
    double topmostWhileClosing = 1e9;
    m_fakes->events.setOnTurn([&](int turn) {
        if (turnsAfterClose >= 0) {
            topmostWhileClosing = std::min(topmostWhileClosing, FormRect(&w).top());
            return;
        }
        if (blinkStart == 0 && w.blinkCycle() > 0)
            blinkStart = turn;
        if (blinkStart == 0 || turn - blinkStart + 1 != atTurn)
            return;
        turnsAfterClose = turn; // from here the closing's own turns are counted
        if (how == QLatin1String("ok"))
            QTest::mouseClick(w.BtnOk, Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.close();
        turnsAfterClose = m_fakes->events.turns();
        sleepsAfterClose = m_fakes->sleeper.calls().size();
        cycleAtClose = w.blinkCycle();
        imageHiddenAtClose = w.Image2[1]->isHidden();
    });

    w.exec();

    QVERIFY(turnsAfterClose > 0);
    QVERIFY(!w.isVisible());
    // Nothing of the loop ran on: no further cycle, toggle or pause. A close
    // inside a pause's first event pass lets that one pause finish.
    QCOMPARE(w.blinkCycle(), cycleAtClose);
    QCOMPARE(w.Image2[1]->isHidden(), imageHiddenAtClose);
    QVERIFY(m_fakes->events.turns() - turnsAfterClose <= 1);
    QVERIFY(m_fakes->sleeper.calls().size() - sleepsAfterClose <= 1);
    if (how != QLatin1String("system")) {
        // OK and Escape slide it up over the top edge; it is back in its place,
        // and the main window is shown.
        QVERIFY(topmostWhileClosing < 0);
        QCOMPARE(FormRect(&w).topLeft(), QPointF(195, 195));
        QVERIFY(mainWindow.isVisible());
    }
}

void tst_About::destroyedDuringBlink() {
    // Even a window destroyed by a handler inside an event pass is not touched
    // again (run under AddressSanitizer to see it).
    QPointer<about> w = new about(m_fakes->services());
    int blinkStart = 0;
    m_fakes->events.setOnTurn([&](int turn) {
        if (w && blinkStart == 0 && w->blinkCycle() > 0)
            blinkStart = turn;
        if (w && blinkStart > 0 && turn - blinkStart == 7)
            delete w.data();
    });
    w->show();
    QTRY_VERIFY(w.isNull());
    const int turns = m_fakes->events.turns();
    QTest::qWait(20);
    QCOMPARE(m_fakes->events.turns(), turns);
}

void tst_About::updateButtonStartsTheCheck() {
    m_fakes->launcher.programResult = platform::Launcher::kStarted;
    about w(m_fakes->services());
    m_fakes->events.setOnTurn([&](int) {
        if (w.blinkCycle() == 2 && m_fakes->launcher.programs.isEmpty())
            QTest::mouseClick(w.btnVisitOfficialWebSite, Qt::LeftButton);
        else if (w.blinkCycle() == 3)
            w.close();
    });
    w.exec();
    QCOMPARE(m_fakes->launcher.programs.size(), 1);
    QCOMPARE(m_fakes->launcher.programs.first().program, AppPath + QStringLiteral("renewer"));
    QCOMPARE(m_fakes->process.endCalls, 1); // the program would end here
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
