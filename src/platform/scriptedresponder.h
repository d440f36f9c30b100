#pragma once

#include "platform/messagebox.h"

#include <QList>

namespace platform {

// Answers message boxes from a queue prepared by a test, and records every box
// it was shown. A box without a queued answer is recorded as unexpected and gets
// the most cautious answer its buttons allow (Cancel, No, or Ok).
class ScriptedResponder : public MessageBoxes {
public:
    void enqueue(MsgAnswer answer) { m_answers.append(answer); }
    MsgAnswer show(const MsgRequest& request) override;
    void beep() override { ++m_beeps; }

    const QList<MsgRequest>& shown() const { return m_shown; }
    int beeps() const { return m_beeps; }
    int unexpected() const { return m_unexpected; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void clear();

private:
    QList<MsgAnswer> m_answers;
    QList<MsgRequest> m_shown;
    int m_beeps = 0;
    int m_unexpected = 0;
};

} // namespace platform
