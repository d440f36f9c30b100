/*
 * Tests for the delete confirmation dialog, driven through ConfirmQuestion, which builds a
 * frmConfirmDelete against a shown main window and whose ask() returns the answer and also sets
 * the global ConfirmResult. Each answer is given by a ModalAnswer, whose callback receives the
 * modal dialog and sends it keys, clicks or a close; answer.done() then proves the callback ran.
 * init shows the main window and resets ConfirmResult, and cleanup checks that nothing top-level
 * outlives a test. The checks cover the designed layout in twips, the red gradient background,
 * every way of answering, where the dialog is placed, unloading by Esc or close, and the beep on
 * each activation.
 */
#include "deletion/confirmdelete.h"
#include "deletion/deletionrun.h"
#include "guisupport.h"
#include "startup/formgeometry.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using guisupport::ModalAnswer;

class tst_ConfirmDelete : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void designedDialog();
    void answers_data();
    void answers();
    void placeAndRebuild();
    void closingCountsAsNo();
    void beepsWhenActivated();

private:
    std::unique_ptr<guisupport::FakeServices> m_fakes;
    std::unique_ptr<QWidget> m_main;
};

void tst_ConfirmDelete::init() {
    m_fakes = std::make_unique<guisupport::FakeServices>();
    m_main = std::make_unique<QWidget>();
    m_main->setWindowTitle(QStringLiteral("main"));
    m_main->setGeometry(100, 80, 700, 500);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // ConfirmResult is global, so every test starts from No, whatever the test before left in it.
    ConfirmResult = false;
}

void tst_ConfirmDelete::cleanup() {
    m_main.reset();
    m_fakes.reset();
    // Each test's ConfirmQuestion has already gone out of scope, so a dialog it kept alive would
    // show up here as a leftover top-level widget.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_ConfirmDelete::designedDialog() {
    ConfirmQuestion confirm(m_fakes->services(), m_main.get());
    frmConfirmDelete& d = confirm.form();
    QCOMPARE(d.windowTitle(), QStringLiteral("Delete?"));
    QVERIFY(d.isModal());
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(d.Command1[0]->text(), QStringLiteral("&Yes"));
    QCOMPARE(d.Command1[1]->text(), QStringLiteral("&No"));
    QCOMPARE(d.Label1->text(), QStringLiteral("Delete all selected files now?"));
    // twips() reports a child's geometry in the designed twips units, so the expected rectangles
    // are the design values themselves rather than pixels.
    QCOMPARE(d.twips(d.Command1[0]), QRectF(1920, 4200, 1215, 375));
    QCOMPARE(d.twips(d.Command1[1]), QRectF(3360, 4200, 1215, 375));
    QCOMPARE(d.twips(d.Label1), QRectF(1080, 480, 3975, 1335));
    QCOMPARE(d.twips(d.Label2), QRectF(1440, 2400, 3615, 1575));
    QCOMPARE(d.twips(d.Image1[0]), QRectF(480, 2280, 480, 480));
    QCOMPARE(d.Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    QVERIFY(d.Label1->wordWrap() && d.Label2->wordWrap());
    QVERIFY(d.Label1->font().bold() && d.Label2->font().bold());
    QVERIFY(!d.Image1[0]->pixmap().isNull());
    // Every child must lie wholly inside the dialog; the child's object name in the failure
    // message tells which one does not.
    for (QWidget* w : d.findChildren<QWidget*>())
        QVERIFY2(d.rect().contains(w->geometry()), qPrintable(w->objectName()));

    // The gradient: bright red at the top, about (85, 0, 0) at the bottom; the
    // panel and its shadow behind the question.
    const QImage& bg = d.background();
    QCOMPARE(bg.size(), d.size());
    // The top row must be exactly pure red, while the bottom row may be up to 2 off 85 on red,
    // leaving room for rounding in the gradient's last band.
    QCOMPARE(QColor(bg.pixel(5, 0)), QColor(255, 0, 0));
    const QColor bottom(bg.pixel(5, bg.height() - 1));
    QVERIFY2(std::abs(bottom.red() - 85) <= 2 && bottom.green() == 0 && bottom.blue() == 0,
             qPrintable(bottom.name()));
    // The middle row must already be darker than the top, so the background is not one flat red.
    QVERIFY(QColor(bg.pixel(5, bg.height() / 2)).red() < 255);
    const QRect panel = platform::twipsToPixels(frmConfirmDelete::shape2Twips());
    // Sampled at the panel's centre and at the shadow's bottom edge below it, where only the
    // shadow is expected to show.
    QCOMPARE(QColor(bg.pixel(panel.center())), QColor(128, 0, 0));
    const QRect shadow = platform::twipsToPixels(frmConfirmDelete::shape1Twips());
    QCOMPARE(QColor(bg.pixel(shadow.center().x(), shadow.bottom())), QColor(Qt::black));
}

void tst_ConfirmDelete::answers_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("unloaded");
    QTest::newRow("y") << QStringLiteral("y") << true << false;
    QTest::newRow("Y") << QStringLiteral("Y") << true << false;
    QTest::newRow("n") << QStringLiteral("n") << false << false;
    QTest::newRow("N") << QStringLiteral("N") << false << false;
    QTest::newRow("Enter: Yes has the focus") << QStringLiteral("<enter>") << true << false;
    QTest::newRow("Space: Yes has the focus") << QStringLiteral("<space>") << true << false;
    QTest::newRow("Tab, then Enter: No") << QStringLiteral("<tab><enter>") << false << false;
    QTest::newRow("Alt+Y") << QStringLiteral("<alt-y>") << true << false;
    QTest::newRow("Alt+N") << QStringLiteral("<alt-n>") << false << false;
    QTest::newRow("Esc unloads") << QStringLiteral("<esc>") << false << true;
    QTest::newRow("click Yes") << QStringLiteral("<click-yes>") << true << false;
    QTest::newRow("click No") << QStringLiteral("<click-no>") << false << false;
    QTest::newRow("other letters do nothing, then n") << QStringLiteral("xq n") << false << false;
}

void tst_ConfirmDelete::answers() {
    QFETCH(QString, keys);
    QFETCH(bool, result);
    QFETCH(bool, unloaded);
    ConfirmQuestion confirm(m_fakes->services(), m_main.get());
    // A Yes before must not leak into this answer.
    ConfirmResult = true;
    bool stillOpenAfterNoise = false;
    bool resultWhileShown = true;
    ModalAnswer answer([&](QWidget* modal) {
        resultWhileShown = ConfirmResult;
        // Keys go to the focused widget when there is one, because Enter and Space act on the
        // focused button, which is Yes when the dialog opens.
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        auto* dialog = static_cast<frmConfirmDelete*>(modal);
        if (keys == QLatin1String("<enter>"))
            QTest::keyClick(target, Qt::Key_Return);
        else if (keys == QLatin1String("<space>"))
            QTest::keyClick(target, Qt::Key_Space);
        else if (keys == QLatin1String("<tab><enter>")) {
            QTest::keyClick(target, Qt::Key_Tab);
            // After Tab the focus has moved to No, so the Return goes to the new focus widget
            // rather than to target.
            QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
        } else if (keys == QLatin1String("<alt-y>"))
            QTest::keyClick(target, Qt::Key_Y, Qt::AltModifier);
        else if (keys == QLatin1String("<alt-n>"))
            QTest::keyClick(target, Qt::Key_N, Qt::AltModifier);
        else if (keys == QLatin1String("<esc>"))
            QTest::keyClick(target, Qt::Key_Escape);
        else if (keys == QLatin1String("<click-yes>"))
            QTest::mouseClick(dialog->Command1[0], Qt::LeftButton);
        else if (keys == QLatin1String("<click-no>"))
            QTest::mouseClick(dialog->Command1[1], Qt::LeftButton);
        else {
            // Only the noise row gets here: each character is typed as a key, and at the space the
            // dialog must still be visible, proving x and q did not answer it.
            for (const QChar c : keys) {
                if (c == QLatin1Char(' ')) {
                    stillOpenAfterNoise = modal->isVisible();
                    continue;
                }
                QTest::keyClicks(modal->focusWidget() ? modal->focusWidget() : modal, QString(c));
            }
        }
    });
    const bool yes =
        confirm.ask(QStringLiteral("\rDelete all selected files now?"), QStringLiteral("warning"));
    QVERIFY(answer.done());
    QVERIFY(!resultWhileShown);
    QCOMPARE(yes, result);
    QCOMPARE(ConfirmResult, result);
    // Only Esc unloads the form; Yes, No and clicks merely hide it, and the label keeps the
    // question with its leading carriage return shown as a newline.
    QCOMPARE(confirm.isLoaded(), !unloaded);
    if (keys.contains(QLatin1Char(' ')))
        QVERIFY(stillOpenAfterNoise);
    if (!unloaded) {
        QVERIFY(confirm.form().isHidden());
        QCOMPARE(confirm.form().Label1->text(), QStringLiteral("\nDelete all selected files now?"));
    }
}

void tst_ConfirmDelete::placeAndRebuild() {
    ConfirmQuestion confirm(m_fakes->services(), m_main.get());
    const auto expectedPlace = [&] {
        const QRectF main = FormRect(m_main.get());
        // The expected top-left is 100 twips in from the main window's right edge, less the
        // dialog's width of 5910 twips, and 100 twips below its top; FormRect is in twips, hence
        // the conversion to pixels afterwards.
        return QPoint(platform::twipsToPixels(main.left() + main.width() - 5910 - 100),
                      platform::twipsToPixels(main.top() + 100));
    };
    const auto answerWith = [&](Qt::Key key) {
        ModalAnswer answer([key](QWidget* modal) { QTest::keyClick(modal, key); });
        confirm.ask(QStringLiteral("q"), QStringLiteral("w"));
        QVERIFY(answer.done());
    };

    const QPoint first = expectedPlace();
    answerWith(Qt::Key_Y);
    frmConfirmDelete* dialog = &confirm.form();
    QCOMPARE(dialog->pos(), first);

    // Yes and No keep the dialog and its place, even when the main window moves.
    m_main->move(m_main->pos() + QPoint(60, 40));
    // QTRY waits until the window system has applied the move, so the later check really compares
    // against a changed main window.
    QTRY_VERIFY(expectedPlace() != first);
    answerWith(Qt::Key_N);
    // While loaded, the same form object is reused and keeps the place it was first given.
    QCOMPARE(&confirm.form(), dialog);
    QCOMPARE(dialog->pos(), first);

    // Esc unloads it; the next question builds it against the main window's
    // place now.
    answerWith(Qt::Key_Escape);
    QVERIFY(!confirm.isLoaded());
    // Read after Esc, when the form is gone, so the rebuilt dialog must follow the main window's
    // new place.
    const QPoint second = expectedPlace();
    answerWith(Qt::Key_Y);
    QCOMPARE(confirm.form().pos(), second);
    QVERIFY(ConfirmResult);
}

void tst_ConfirmDelete::closingCountsAsNo() {
    ConfirmQuestion confirm(m_fakes->services(), m_main.get());
    ConfirmResult = true;
    // Closing the dialog by the window system is treated like Esc: a No that also unloads it.
    ModalAnswer answer([](QWidget* modal) { modal->close(); });
    QVERIFY(!confirm.ask(QStringLiteral("q"), QStringLiteral("w")));
    QVERIFY(answer.done());
    QVERIFY(!ConfirmResult);
    QVERIFY(!confirm.isLoaded());
}

void tst_ConfirmDelete::beepsWhenActivated() {
    ConfirmQuestion confirm(m_fakes->services(), m_main.get());
    // Two rounds on one ConfirmQuestion: the beep count must rise by one per showing, not once per
    // form.
    for (int round = 1; round <= 2; ++round) {
        bool active = false;
        ModalAnswer answer([&](QWidget* modal) {
            // Waits up to 3000 ms for the dialog to become the active window before answering,
            // since the beep is tied to activation.
            active = QTest::qWaitFor([modal] { return modal->isActiveWindow(); }, 3000);
            QTest::keyClick(modal, Qt::Key_N);
        });
        confirm.ask(QStringLiteral("q"), QStringLiteral("w"));
        QVERIFY(answer.done());
        QVERIFY(active);
        QCOMPARE(m_fakes->messages.beeps(), round);
        // The user works in the main window before the next question.
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }
}

QTEST_MAIN(tst_ConfirmDelete)
#include "tst_confirmdelete.moc"
