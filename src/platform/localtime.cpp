#include "platform/localtime.h"

#include <ctime>

namespace platform {

std::optional<LocalTime> localTime(qint64 secondsSinceEpoch) {
    // localtime_r rather than QDateTime: the file list converts one date per
    // file, and this is the cheap way to do it.
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    if (!::localtime_r(&t, &tm))
        return std::nullopt;
    LocalTime out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    return out;
}

} // namespace platform
