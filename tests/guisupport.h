#pragma once

#include "platform/eventpump.h"
#include "platform/launcher.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/scriptedresponder.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/volumes.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// Helpers for tests that drive the real windows offscreen.
namespace guisupport {

// Every platform service as a fake, bundled. Volumes are the real mount table
// unless a test swaps in its FakeVolumes.
struct FakeServices {
    platform::ScriptedResponder messages;
    platform::CountingEventPump events;
    platform::RecordingSleeper sleeper;
    platform::FixedScreen screen{QSizeF(1920 * 15, 1080 * 15)};
    platform::SystemVolumes systemVolumes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    platform::FakeProcessControl process;
    platform::FakeFileSystemTypes fileSystems;
    platform::Volumes* volumes = &systemVolumes;

    platform::Services services() {
        platform::Services s;
        s.messages = &messages;
        s.events = &events;
        s.sleeper = &sleeper;
        s.screen = &screen;
        s.volumes = volumes;
        s.launcher = &launcher;
        s.sound = &sound;
        s.process = &process;
        s.fileSystems = &fileSystems;
        return s;
    }
};

// Runs the action on the next modal window to open (found from a timer while the
// caller sits in the modal loop), within the time limit. Returns a handle whose
// done() tells whether the action ran; a dialog that never opens fails the test
// instead of hanging it.
class ModalAnswer {
public:
    ModalAnswer(std::function<void(QWidget*)> action, int timeoutMs = 5000);
    ~ModalAnswer();
    bool done() const { return *m_done; }

private:
    std::shared_ptr<bool> m_done;
    QObject* m_timerOwner;
};

// Answers every confirmation dialog that opens, in turn, with the next key of
// the list (Y or N as the user presses them), and records each question. A
// dialog beyond the list is answered N and counted as unexpected.
class ConfirmKeys {
public:
    explicit ConfirmKeys(QList<int> keys = {});
    ~ConfirmKeys();
    ConfirmKeys(const ConfirmKeys&) = delete;
    ConfirmKeys& operator=(const ConfirmKeys&) = delete;

    // Label1 and Label2 of each dialog answered, line breaks as CR.
    QStringList questions;
    QStringList warnings;
    int unexpected = 0;

private:
    QList<int> m_keys;
    QObject* m_timerOwner;
};

} // namespace guisupport
