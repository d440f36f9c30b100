#pragma once

#include "platform/eventpump.h"
#include "platform/filesystemtype.h"
#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/volumes.h"

namespace platform {

// The platform services one window or routine needs, handed in by whoever
// creates it: the real ones by the program, fakes by the tests. Not owned.
struct Services {
    MessageBoxes* messages = nullptr;
    EventPump* events = nullptr;
    Sleeper* sleeper = nullptr;
    Screen* screen = nullptr;
    Volumes* volumes = nullptr;
    Launcher* launcher = nullptr;
    Sound* sound = nullptr;
    ProcessControl* process = nullptr;
    FileSystemTypes* fileSystems = nullptr;
};

} // namespace platform
