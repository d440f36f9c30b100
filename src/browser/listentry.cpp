/*
 * Formats the parts of a file-list line and of the date-order sort key. entry() joins date, size
 * and name with tabs and appends the attribute tag. sortKey() puts a digit stamp first, then size,
 * then name, parted by kKeySeparator.
 */
#include "browser/listentry.h"

#include "platform/filesystem.h"

namespace listentry {
namespace {

constexpr int kDateTextWidth = 25;

// Pads with leading zeros to the width; a longer number stays whole, so 7 at width 2 gives "07"
// and 12345 at width 4 keeps five digits.
void appendDigits(QString& out, int value, int width) {
    QString digits = QString::number(value);
    if (digits.size() < width)
        out += QString(width - digits.size(), QLatin1Char('0'));
    out += digits;
}

QString joinTag(int attributes, const char* open, const char* readOnly, const char* hidden,
                const char* system) {
    QString collected;
    if (attributes & platform::AttrReadOnly)
        collected += QLatin1String(readOnly) + QLatin1String(", ");
    if (attributes & platform::AttrHidden)
        collected += QLatin1String(hidden) + QLatin1String(", ");
    if (attributes & platform::AttrSystem)
        collected += QLatin1String(system) + QLatin1String(", ");
    // Nothing collected gives no tag at all, not empty brackets; read-only plus system in name
    // order gives "    [R, S]".
    if (!collected.endsWith(QLatin1String(", ")))
        return QString();
    collected.chop(2);
    return QLatin1String(open) + collected + QLatin1Char(']');
}

} // namespace

QString dateText(const std::optional<platform::LocalTime>& time) {
    QString out;
    out.reserve(kDateTextWidth + 12);
    if (time) {
        appendDigits(out, time->month, 2);
        out += QLatin1Char('/');
        appendDigits(out, time->day, 2);
        out += QLatin1Char('/');
        appendDigits(out, time->year, 4);
        out += QLatin1String("  ");
        // Hours 0 and 12 show as 12, so hour 0 reads "12 AM" and hour 13 reads "01 PM".
        const int hour12 = time->hour % 12 == 0 ? 12 : time->hour % 12;
        appendDigits(out, hour12, 2);
        out += QLatin1Char(':');
        appendDigits(out, time->minute, 2);
        out += time->hour < 12 ? QLatin1String(" AM") : QLatin1String(" PM");
        // A text without its time part gets the time of midnight written out.
        if (out.trimmed().size() < 15)
            out += QLatin1String(" 12:00:00 AM");
    }
    // A dated text is 20 characters and gets 5 spaces; a missing time gives 25 spaces.
    if (out.size() < kDateTextWidth)
        out += QString(kDateTextWidth - out.size(), QLatin1Char(' '));
    return out;
}

QString stamp(const std::optional<platform::LocalTime>& time) {
    if (!time)
        return QString();
    QString out;
    out.reserve(14);
    // Fourteen digits: year, month, day, hour and minute zero-padded, then seconds always "00".
    appendDigits(out, time->year, 4);
    appendDigits(out, time->month, 2);
    appendDigits(out, time->day, 2);
    appendDigits(out, time->hour, 2);
    appendDigits(out, time->minute, 2);
    out += QLatin1String("00");
    return out;
}

QString sizeText(qint64 bytes) {
    // Above 9,999,999 bytes whole megabytes of 1,000,000 (12,345,678 gives "12MB"); above 999,999
    // whole kilobytes of 1,000 (1,500,000 gives "1500K").
    if (bytes > 9999999)
        return QString::number(bytes / 1000000) + QLatin1String("MB");
    if (bytes > 999999)
        return QString::number(bytes / 1000) + QLatin1Char('K');
    return QString::number(bytes);
}

QString nameOrderTag(int attributes) {
    return joinTag(attributes, "    [", "R", "H", "S");
}

QString dateOrderTag(int attributes) {
    return joinTag(attributes, "  [", "ReadOnly", "Hidden", "System");
}

QString sortKey(const QString& stampText, const QString& size, const QString& name) {
    QString key;
    key.reserve(stampText.size() + size.size() + name.size() + 2);
    key += stampText;
    key += kKeySeparator;
    key += size;
    key += kKeySeparator;
    key += name;
    return key;
}

QString entry(const QString& date, const QString& size, const QString& name, const QString& tag) {
    QString line;
    line.reserve(date.size() + size.size() + name.size() + tag.size() + 2);
    line += date;
    line += QLatin1Char('\t');
    line += size;
    line += QLatin1Char('\t');
    line += name;
    line += tag;
    return line;
}

} // namespace listentry
