#pragma once

#include <QtGlobal>

namespace platform {

// The version record of the Windows design (OSVERSIONINFO in its ANSI form).
struct OsVersionInfo {
    quint32 size = 148;
    quint32 majorVersion = 0;
    quint32 minorVersion = 0;
    quint32 buildNumber = 0;
    quint32 platformId = 0;
    char servicePack[128] = {};
};

// Fills the record. There is no such record here: the call fails and leaves
// the fields as they are.
bool GetVersionExA(OsVersionInfo& info);

} // namespace platform
