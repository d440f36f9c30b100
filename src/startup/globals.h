#pragma once

#include <QString>

// Program-wide values, filled once by Main before any window exists and read
// everywhere else. Folder values end in "/".
inline QString AppTitle;     // "Purgatron": the display name and the main window's caption
inline QString AppVersion;   // major.minor.revision of the running program
inline QString AppPath;      // the program folder
inline QString DataFolder;   // the user's configuration folder + AppTitle + "/"
inline QString SettingsFile; // DataFolder + "PURGATRON.INI"
inline QString StartFolder;  // the folder named on the command line, or empty
inline QString HelpFile;     // AppPath + the help page
inline bool ShowQuickStart = false;
