#pragma once

#include <QString>

namespace platform {
class EventPump;
class Sleeper;
} // namespace platform

// The identifier of the common application-data folder.
constexpr int CSIDL_COMMON_APPDATA = 35;

// One value from an INI file, as the settings code reads it: the default when
// the file, section or key is missing; an empty stored value stays empty; a
// value longer than 254 characters comes back cut to 254.
QString ReadIniValue(const QString& section, const QString& key, const QString& defaultValue,
                     const QString& file);

// The folder of a shell special-folder identifier, without a trailing "/", or
// an empty string. Only the common application-data folder is known here: it is
// the user's configuration folder.
QString GetSpecialFolder(int csidl);

// Lets pending events run, sleeps, and lets them run again. Seconds × 1000 is
// rounded half to even; a negative or too large time does not sleep.
void Pause(platform::EventPump& events, platform::Sleeper& sleeper, float seconds);
int PauseMilliseconds(float seconds);

// Replaces every occurrence of find, ignoring case; the search restarts from the
// first character after each replacement. An empty text to find, or a
// replacement that contains it, would never end: the text comes back unchanged.
QString ReplaceText(const QString& text, const QString& find, const QString& replacement);
