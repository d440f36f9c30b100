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

// What one look at an entry tells (links are not followed).
struct EntryDetails {
    EntryKind kind = EntryKind::Other;
    qint64 size = 0;
    qint64 modifiedSecs = 0; // seconds since the epoch
    int attributes = 0;      // Attribute bits
};

// A folder opened once so that its entries can be examined by bare name: no
// path walk per entry, and the answers keep coming from this very folder even
// if it is renamed or replaced meanwhile.
class OpenFolder {
public:
    explicit OpenFolder(const QByteArray& folder);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Nothing when the entry is gone or cannot be examined.
    std::optional<EntryDetails> details(const QByteArray& name) const;

private:
    int m_fd = -1;
};

// The kind of entry that a stat mode describes.
EntryKind entryKindOfMode(unsigned mode);

// Joins a folder and a name with exactly one "/" between them.
QByteArray joinPath(const QByteArray& folder, const QByteArray& name);
// The folder with a "/" at its end.
QByteArray withSeparator(const QByteArray& folder);
QByteArray baseName(const QByteArray& path);
// Readable text for a native name or path; bytes that are not UTF-8 show as U+FFFD.
QString displayPath(const QByteArray& nativePath);
// A file name as one readable line: tab, newline and the other control
// characters, and bytes that are not UTF-8, are written as escapes ("\t", "\n",
// "\r", "\xNN"), so that every name fits on its row and odd bytes stay visible.
QString displayName(const QByteArray& name);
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
