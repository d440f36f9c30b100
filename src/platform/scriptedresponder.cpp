/*
 * Each shown box is recorded first, then answered from the front of the queue, or counted as
 * unexpected.
 */
#include "platform/scriptedresponder.h"

namespace platform {

MsgAnswer ScriptedResponder::show(const MsgRequest& request) {
    m_shown.append(request);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    ++m_unexpected;
    switch (request.buttons) {
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Cancel;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    case MsgButtons::Ok:
        break;
    }
    return MsgAnswer::Ok;
}

// Empties the queue and the record and zeroes both counters, so one responder can be reused.
void ScriptedResponder::clear() {
    m_answers.clear();
    m_shown.clear();
    m_beeps = 0;
    m_unexpected = 0;
}

} // namespace platform
