#pragma once

#include <QString>

namespace platform {
struct OsVersionInfo;
}

// The name of a Windows version from its version record: the platform id picks
// the family, the major and minor numbers the release. A record the system did
// not fill (platform id 0) gives "Failed".
QString GetWindowsVersionName(const platform::OsVersionInfo& info);
