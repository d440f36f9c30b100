#pragma once

#include <QtGlobal>
#include <optional>

namespace platform {

// A moment on the local wall clock, as the file list shows dates.
struct LocalTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
};

// The local wall-clock time of a moment given in seconds since the epoch (the
// process's time zone, TZ included); nothing when it cannot be converted.
std::optional<LocalTime> localTime(qint64 secondsSinceEpoch);

} // namespace platform
