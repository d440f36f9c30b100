#pragma once

#include "platform/services.h"

#include <QString>
#include <functional>
#include <memory>

class StatusForm;

// The completion step of a run that was not cancelled: the percentage climbs
// from 97 to 100 with the barrel's frames, the completion sound plays (only
// with an audio output and the sound file "message2.wav" in the program
// folder), the barrel and "100% Complete " flash four times, the progress
// window is closed (the form is destroyed and the pointer emptied) and
// refresh() rebuilds the main window's lists. Uses the services' event pump,
// sleeper and sound.
void FinishProgress(std::unique_ptr<StatusForm>& form, const platform::Services& services,
                    const QString& programFolder, const std::function<void()>& refresh);

// The completion sound's path in the program folder.
QString CompletionSoundPath(const QString& programFolder);
