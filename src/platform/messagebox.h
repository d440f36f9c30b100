#pragma once

#include <QString>

namespace platform {

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// One message box as the program asks for it. Line breaks in the text are
// single carriage returns (code 13); the implementation shows them as breaks.
struct MsgRequest {
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString title;
};

// Every modal message of the program, and the system beep, go through this seam
// so that tests can answer them in advance and see what was asked.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgAnswer show(const MsgRequest& request) = 0;
    virtual void beep() = 0;
};

} // namespace platform
