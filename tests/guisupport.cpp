/*
 * Test helpers that poll every 10 ms from a timer owned by a plain QObject, so they can act while
 * the test sits inside a modal loop. Deleting that owner in the destructor stops the timer and
 * drops its lambda. ModalAnswer acts on one modal window only; ConfirmKeys keeps answering
 * confirmation dialogs until it is destroyed.
 */
#include "guisupport.h"

#include "deletion/confirmdelete.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace guisupport {

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> action, int timeoutMs)
    : m_done(std::make_shared<bool>(false)), m_timerOwner(new QObject) {
    auto* timer = new QTimer(m_timerOwner);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The flag is a shared pointer copied into the lambda, so done() and the timer read the same
    // value. Polling stops after the action runs or once timeoutMs passes with no visible modal,
    // leaving done() false.
    QObject::connect(timer, &QTimer::timeout, m_timerOwner, [=, done = m_done] {
        if (*done)
            return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (modal->isVisible()) {
                *done = true;
                timer->stop();
                // The flag is set and the timer stopped before the action, so a modal loop that
                // the action itself opens cannot run it again.
                action(modal);
                return;
            }
        }
        if (clock->elapsed() > timeoutMs)
            timer->stop();
    });
    timer->start(10);
}

ModalAnswer::~ModalAnswer() {
    delete m_timerOwner;
}

} // namespace guisupport

namespace guisupport {

ConfirmKeys::ConfirmKeys(QList<int> keys) : m_keys(std::move(keys)), m_timerOwner(new QObject) {
    auto* timer = new QTimer(m_timerOwner);
    // Captures this; the timer never stops, and only deleting its owner in the destructor keeps
    // the lambda from running after the object is gone.
    QObject::connect(timer, &QTimer::timeout, m_timerOwner, [this] {
        auto* dialog = qobject_cast<frmConfirmDelete*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // The dialog shows each CR of a text as a line break; written back.
        questions << QString(dialog->Label1->text()).replace(QLatin1Char('\n'), QLatin1Char('\r'));
        warnings << QString(dialog->Label2->text()).replace(QLatin1Char('\n'), QLatin1Char('\r'));
        int key = Qt::Key_N;
        if (m_keys.isEmpty())
            ++unexpected;
        else
            key = m_keys.takeFirst();
        QTest::keyClick(dialog, static_cast<Qt::Key>(key));
    });
    timer->start(10);
}

ConfirmKeys::~ConfirmKeys() {
    delete m_timerOwner;
}

} // namespace guisupport
