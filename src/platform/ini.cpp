/*
 * Reads and writes single key values by treating an INI file as a list of lines. readLines turns
 * CRLF into LF and drops the empty piece after a final line break; read scans for the section and
 * then the key, and write edits the same list and saves it whole through QSaveFile. Section and
 * key names are compared trimmed and without regard to case, and every other line is carried
 * through unchanged.
 */
#include "platform/ini.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace platform::ini {
namespace {

bool readLines(const QString& file, QStringList& lines) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines = text.split(QLatin1Char('\n'));
    // A final line break does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<QString> sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

bool isKeyLine(const QString& line, const QString& key, QString* value) {
    // The split is at the first "=", so a value may contain "=": "path=a=b" gives key "path" and
    // value "a=b".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QString> read(const QString& file, const QString& section, const QString& key) {
    QStringList lines;
    if (!readLines(file, lines))
        return std::nullopt;
    bool inSection = false;
    for (const QString& line : lines) {
        if (const auto name = sectionOf(line)) {
            // Each header resets the match, and a later header with the same name sets it again,
            // so repeated sections are all searched and the first matching key wins.
            inSection = sameName(*name, section);
            continue;
        }
        QString value;
        if (inSection && isKeyLine(line, key, &value))
            return value;
    }
    return std::nullopt;
}

bool write(const QString& file, const QString& section, const QString& key, const QString& value) {
    QStringList lines;
    // A file that cannot be read is taken as empty.
    readLines(file, lines); // a missing file starts empty
    const QString newLine = key.trimmed() + QLatin1Char('=') + value.trimmed();

    qsizetype sectionStart = -1; // index of the section's header line
    // Since sectionEnd follows the last non-blank line, a new key goes straight after the
    // section's content, ahead of blank lines. With "[A]", "x=1", "", "[B]", sectionEnd is 2 and
    // the key lands between "x=1" and the blank line.
    qsizetype sectionEnd = -1;   // one past its last non-blank line
    bool replaced = false;
    // Only the first section with the name is searched; the scan stops at its first matching key
    // or at the next header.
    for (qsizetype i = 0; i < lines.size() && !replaced; ++i) {
        if (const auto name = sectionOf(lines[i])) {
            if (sectionStart >= 0)
                break; // the next section begins
            if (sameName(*name, section)) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (isKeyLine(lines[i], key, nullptr)) {
            lines[i] = newLine;
            replaced = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            sectionEnd = i + 1;
        }
    }
    if (!replaced) {
        if (sectionStart >= 0) {
            lines.insert(sectionEnd, newLine);
        } else {
            // A blank line separates a new section from earlier text unless the last line is
            // already blank.
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QString());
            lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
            lines.append(newLine);
        }
    }

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Lines are joined with LF and end with one, so a file that had CRLF is written back with LF.
    const QByteArray data = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (out.write(data) != data.size()) {
        // cancelWriting discards the temporary file and leaves the existing file as it was.
        out.cancelWriting();
        return false;
    }
    // commit puts the new file in place of the old one and returns false if that fails.
    return out.commit();
}

} // namespace platform::ini
