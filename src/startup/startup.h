#pragma once

#include "platform/services.h"

#include <QString>
#include <QStringList>
#include <memory>

class frmMain;
namespace platform {
class SingleInstance;
}

struct StartupOptions {
    QStringList arguments; // the command line, without the program's own name
    QString programFolder; // the folder of the program file
    int versionMajor = 0;
    int versionMinor = 0;
    int versionRevision = 0;
};

// The program's entry procedure: fills the globals, asks before a second copy
// starts, prepares the data folder and settings, and shows the main window.
// Returns the main window, or nothing when this process is to end at once.
std::unique_ptr<frmMain> Main(const platform::Services& services,
                              platform::SingleInstance& instance, const StartupOptions& options);

void LoadGeneralSettings();

// Prepares the data folder (one level is created) and moves an old settings file
// from the program folder into it. Part of Main, callable on its own.
void PrepareDataFolder();
