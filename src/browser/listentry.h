#pragma once

#include "platform/localtime.h"

#include <QString>
#include <optional>

// The pieces of one line of the file list: "date text<TAB>size text<TAB>name tag".
// The delete command reads these lines back, so the format is fixed here.
namespace listentry {

// "mm/dd/yyyy  hh:mm AM", padded with blanks to 25 characters. A date that is
// not known gives 25 blanks.
QString dateText(const std::optional<platform::LocalTime>& time);
// "yyyymmddhhnn00": the date text read back as a date; it has no seconds.
QString stamp(const std::optional<platform::LocalTime>& time);
// Bytes up to 999,999; whole thousands with "K" up to 9,999,999; whole
// millions with "MB" beyond.
QString sizeText(qint64 bytes);
// "    [R, H, S]" while sorted by name, "" for a file without attributes.
QString nameOrderTag(int attributes);
// "  [ReadOnly, Hidden, System]" while sorted by date.
QString dateOrderTag(int attributes);

// The date order's key: stamp, chr 6, size text, chr 6, name.
QString sortKey(const QString& stamp, const QString& sizeText, const QString& name);
inline constexpr QChar kKeySeparator = QChar(6);

QString entry(const QString& dateText, const QString& sizeText, const QString& name,
              const QString& tag);

} // namespace listentry
