#pragma once

#include <QString>

namespace platform {
class Launcher;
}

// The address of the help page's contents section (the topic of context 1).
QString HelpContentsAddress(const QString& helpFile);

// Opens the help page at its contents in the user's browser. A missing page or
// a browser that does not start is passed over without a message.
void ShowHelpContents(platform::Launcher& launcher, const QString& helpFile);
