#pragma once

#include <QString>
#include <optional>

namespace platform::ini {

// A small INI reader and writer with the private-profile behaviour the program
// relies on: sections and keys are matched without regard to case, blanks around
// keys and values are trimmed, every other line is kept as it is, and a missing
// file, section or key is created on write. Files are UTF-8.

// The stored value, or nothing when the file, the section or the key is missing.
std::optional<QString> read(const QString& file, const QString& section, const QString& key);

// Writes the value. The file is replaced atomically (temporary file, flush,
// rename), so an interrupted write never leaves half a settings file.
// Returns false when the file could not be written.
bool write(const QString& file, const QString& section, const QString& key, const QString& value);

} // namespace platform::ini
