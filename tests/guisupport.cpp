#include "guisupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace guisupport {

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> action, int timeoutMs)
    : m_done(std::make_shared<bool>(false)), m_timerOwner(new QObject) {
    auto* timer = new QTimer(m_timerOwner);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, m_timerOwner, [=, done = m_done] {
        if (*done)
            return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (modal->isVisible()) {
                *done = true;
                timer->stop();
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
