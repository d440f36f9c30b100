#include "platform/eventpump.h"

#include <QElapsedTimer>
#include <QtTest>

// The program's event pump in loops of many short steps: it may skip turns
// that come right after the last one, but never leaves an event waiting.
class tst_EventPump : public QObject {
    Q_OBJECT
private slots:
    void firstTurnRuns();
    void pendingEventIsDeliveredWhileLooping();
};

void tst_EventPump::firstTurnRuns() {
    platform::QtEventPump pump;
    bool delivered = false;
    QMetaObject::invokeMethod(
        this, [&] { delivered = true; }, Qt::QueuedConnection);
    pump.processEventsInLoop();
    QVERIFY(delivered);
}

void tst_EventPump::pendingEventIsDeliveredWhileLooping() {
    platform::QtEventPump pump;
    pump.processEvents();
    for (int round = 0; round < 3; ++round) {
        bool delivered = false;
        QMetaObject::invokeMethod(
            this, [&] { delivered = true; }, Qt::QueuedConnection);
        // A loop that only ever calls the cheap turn still delivers it.
        QElapsedTimer bound;
        bound.start();
        while (!delivered && bound.elapsed() < 5000)
            pump.processEventsInLoop();
        QVERIFY(delivered);
    }
}

QTEST_GUILESS_MAIN(tst_EventPump)
#include "tst_eventpump.moc"
