/*
 * Shared routines: a length-limited INI read, the common data folder, a pause that keeps events
 * flowing, and a case-insensitive replace-all.
 */
#include "startup/sharedroutines.h"

#include "platform/eventpump.h"
#include "platform/ini.h"

#include <QStandardPaths>
#include <cmath>
#include <limits>

QString ReadIniValue(const QString& section, const QString& key, const QString& defaultValue,
                     const QString& file) {
    // The value comes through a buffer of 255 characters, one of which holds the
    // terminator.
    constexpr int kBufferSize = 255;
    const QString value = platform::ini::read(file, section, key).value_or(defaultValue);
    // A longer value keeps only its first 254 characters.
    return value.left(kBufferSize - 1);
}

QString GetSpecialFolder(int csidl) {
    // Only CSIDL_COMMON_APPDATA is known; any other folder id gives an empty string.
    if (csidl != CSIDL_COMMON_APPDATA)
        return QString();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

int PauseMilliseconds(float seconds) {
    const double ms = static_cast<double>(seconds) * 1000.0;
    // NaN, infinity, negative times and anything over qint32's maximum in milliseconds give no
    // pause at all.
    if (!std::isfinite(ms) || ms < 0 || ms > std::numeric_limits<qint32>::max())
        return 0;
    // 0.0625 seconds is 62.5 ms and gives 62, while 0.1875 seconds is 187.5 ms and gives 188.
    return static_cast<int>(std::nearbyint(ms)); // the default rounding mode: half to even
}

void Pause(platform::EventPump& events, platform::Sleeper& sleeper, float seconds) {
    // Events are processed on both sides of the sleep, so pending repaints show during it and
    // input queued while asleep is handled at once.
    events.processEvents();
    sleeper.sleepMs(PauseMilliseconds(seconds));
    events.processEvents();
}

QString ReplaceText(const QString& text, const QString& find, const QString& replacement) {
    // A replacement that contains the search text would be found again by the loop, which restarts
    // from the beginning, and never end, so such a call returns the text unchanged.
    if (find.isEmpty() || replacement.contains(find, Qt::CaseInsensitive))
        return text;
    QString current = text;
    for (;;) {
        const qsizetype at = current.indexOf(find, 0, Qt::CaseInsensitive);
        if (at < 0)
            return current;
        // Each pass searches from the start again, so a match formed across a replacement is
        // replaced too: "aab" with "ab" to "b" gives "ab", then "b".
        current = current.left(at) + replacement + current.mid(at + find.size());
    }
}
