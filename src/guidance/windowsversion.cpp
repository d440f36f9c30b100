/*
 * Maps a Windows version record to a display name, taking the family from the platform id and the
 * release from the minor or major number.
 */
#include "guidance/windowsversion.h"

#include "platform/versioninfo.h"

namespace {
constexpr quint32 kWindows9x = 1;
constexpr quint32 kWindowsNT = 2;
} // namespace

QString GetWindowsVersionName(const platform::OsVersionInfo& info) {
    if (info.platformId == kWindows9x) {
        // Within the 9x family only the minor number is read, and a minor number not listed gives
        // an empty name rather than "Failed".
        switch (info.minorVersion) {
        case 0:
            return QStringLiteral("Windows 95");
        case 10:
            return QStringLiteral("Windows 98");
        case 90:
            return QStringLiteral("Windows Millennium");
        default:
            return QString();
        }
    }
    if (info.platformId == kWindowsNT) {
        switch (info.majorVersion) {
        case 3:
            return QStringLiteral("Windows NT 3.51");
        case 4:
            return QStringLiteral("Windows NT 4.0");
        case 5:
            // Any minor number other than 0 counts as XP, so 5.1 and 5.2 both give "Windows XP".
            return info.minorVersion == 0 ? QStringLiteral("Windows 2000")
                                          : QStringLiteral("Windows XP");
        default:
            // Every later release (and the unknown earlier numbers) counts as the
            // newest one known, whose users need the administrator advice.
            return QStringLiteral("Windows Vista");
        }
    }
    // Any platform id other than the two families, not only 0, ends here.
    return QStringLiteral("Failed");
}
