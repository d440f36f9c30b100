#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace platform {

// "Let the event loop run": the long operations yield here at fixed points.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
    // The turn of a loop of many short steps, such as one per file while a
    // list of 100,000 files fills. A pump may let the event loop run less
    // often than it is called here, so that a turn costs next to nothing when
    // it comes right after the last one.
    virtual void processEventsInLoop() { processEvents(); }
};

class QtEventPump : public EventPump {
public:
    void processEvents() override {
        QCoreApplication::processEvents();
        m_sinceLastRun.start();
    }
    // Runs the event loop when a millisecond has passed since it last ran:
    // nothing waits noticeably longer, and a loop of short steps does not pay
    // a poll of every event source at each step.
    void processEventsInLoop() override {
        if (m_sinceLastRun.isValid() && m_sinceLastRun.nsecsElapsed() < kLoopTurnNs)
            return;
        processEvents();
    }

private:
    static constexpr qint64 kLoopTurnNs = 1000000;
    QElapsedTimer m_sinceLastRun;
};

// For tests: counts the turns, still runs the real event loop, and can run a
// test's action at a chosen turn (for example to press Cancel halfway).
class CountingEventPump : public EventPump {
public:
    void processEvents() override {
        ++m_turns;
        QCoreApplication::processEvents();
        if (m_onTurn)
            m_onTurn(m_turns);
    }
    int turns() const { return m_turns; }
    void reset() { m_turns = 0; }
    void setOnTurn(std::function<void(int)> action) { m_onTurn = std::move(action); }

private:
    int m_turns = 0;
    std::function<void(int)> m_onTurn;
};

// A real sleep of the thread: nothing repaints meanwhile.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleepMs(int milliseconds) = 0;
};

class ThreadSleeper : public Sleeper {
public:
    void sleepMs(int milliseconds) override {
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
};

class RecordingSleeper : public Sleeper {
public:
    void sleepMs(int milliseconds) override {
        m_calls.append(milliseconds);
        m_total += milliseconds;
    }
    const QList<int>& calls() const { return m_calls; }
    qint64 total() const { return m_total; }

private:
    QList<int> m_calls;
    qint64 m_total = 0;
};

} // namespace platform
