#pragma once

#include <QString>

namespace platform {
struct Services;
}

// The number the updater expects as the first field of its parameter line; the
// updater holds the same constant.
inline constexpr char kUpdaterKey[] = "640218379514";

// The web site's base address (a build setting), without a trailing "/".
QString WebBase();
// The update-information document of a version's major release.
QString UpdateDocumentAddress(const QString& version);
// The page with the version history.
QString HistoryPageAddress();
// The updater's one parameter line: key, document address, version and title,
// joined by " | ".
QString UpdaterParameters(const QString& version, const QString& title);

// Makes sure the program folder can be written, then starts the updater beside
// the program and ends the program; without an updater it opens the version
// history in the browser and asks whether to go on with this version. Returns,
// or ends the program.
void CheckForUpdates(const platform::Services& services);
