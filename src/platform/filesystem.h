#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// File-system services on native byte paths. File names on Linux are bytes:
// a name need not be valid UTF-8, so paths stay QByteArray from the listing to
// the erase and are decoded only for display.
namespace platform {

// Attribute bits as the program tests them.
enum Attribute : int {
    AttrReadOnly = 1,   // the owner-write bit is clear
    AttrHidden = 2,     // the name begins with "."
    AttrSystem = 4,     // immutable or append-only, or neither a regular file nor a folder
    AttrDirectory = 16, // a folder (never through a link)
};

enum class EntryKind { File, Directory, Symlink, Other };

struct DirEntry {
    QByteArray name; // the real name, without folder
    EntryKind kind = EntryKind::Other;
};

enum class ListMode {
    Ordinary, // skips hidden names and entries with the system meaning
    Full,     // every entry but "." and ".."
};

struct EntryInfo {
    EntryKind kind = EntryKind::Other;
    qint64 size = 0;
    QDateTime modified; // local time
};

// Joins a folder and a name with exactly one "/" between them.
QByteArray joinPath(const QByteArray& folder, const QByteArray& name);
// The folder with a "/" at its end.
QByteArray withSeparator(const QByteArray& folder);
QByteArray baseName(const QByteArray& path);
// Readable text for a native name or path; bytes that are not UTF-8 show as U+FFFD.
QString displayPath(const QByteArray& nativePath);
QByteArray nativePath(const QString& path);

// Attributes of the entry itself (links are not followed); nothing when the
// entry cannot be examined.
std::optional<int> readAttributes(const QByteArray& path);
// Makes a file writable by its owner and clears immutable/append-only where
// permitted. Returns false when something could not be changed.
bool setAttributesNormal(const QByteArray& path);

std::optional<EntryInfo> entryInfo(const QByteArray& path);

// Lists a folder. Returns 0, or the errno that stopped the listing.
int listDirectory(const QByteArray& folder, ListMode mode, QList<DirEntry>& out);

bool isDirectory(const QByteArray& path); // a real folder, not a link to one
bool exists(const QByteArray& path);      // any entry, links included (lstat)

} // namespace platform

namespace platform {
// An absolute path without "." and ".." parts, doubled or trailing "/" (except
// the root "/"), worked out on the text alone: links are not resolved. A relative
// path is taken from the working directory.
QByteArray absolutePath(const QByteArray& path);
// The process's working directory.
QByteArray currentDirectory();
} // namespace platform
