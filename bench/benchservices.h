#pragma once

#include "platform/eventpump.h"
#include "platform/filesystemtype.h"
#include "platform/launcher.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/scriptedresponder.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/volumes.h"

#include <QSizeF>

// Every platform service real, except those that would make noise or wait:
// no sound, and the completion animation's pauses are not slept.
struct BenchServices {
    platform::ScriptedResponder messages;
    platform::QtEventPump events;
    platform::RecordingSleeper sleeper;
    platform::FixedScreen screen{QSizeF(1920 * 15, 1080 * 15)};
    platform::SystemVolumes volumes;
    platform::FakeLauncher launcher;
    platform::FakeSound sound;
    platform::FakeProcessControl process;
    platform::SystemFileSystemTypes fileSystems;

    platform::Services services() {
        platform::Services s;
        s.messages = &messages;
        s.events = &events;
        s.sleeper = &sleeper;
        s.screen = &screen;
        s.volumes = &volumes;
        s.launcher = &launcher;
        s.sound = &sound;
        s.process = &process;
        s.fileSystems = &fileSystems;
        return s;
    }
};
