/*
 * Maps paths to mounted volumes and keeps one current folder per volume. The volume list and the
 * starting working directory are read once, by ensureStarted on the first query, and cached, so
 * later mounts are not seen. volumeOf picks the longest mount path that leads a path, and
 * makeCurrent and rememberCurrent store folders keyed by that mount path. SystemVolumes reads Qt's
 * mount table and probes a volume by reading one directory entry.
 */
#include "platform/volumes.h"

#include "platform/filesystem.h"

#include <QDir>
#include <QStorageInfo>

#include <cerrno>
#include <dirent.h>
#include <unistd.h>

namespace platform {
namespace {

// The root mount leads every absolute path; any other mount leads only the path equal to it or one
// that begins with it plus a separator.
bool isLeadingFolder(const QByteArray& mount, const QByteArray& path) {
    if (mount == "/")
        return path.startsWith('/');
    return path == mount || path.startsWith(withSeparator(mount));
}

// Drops trailing slashes but keeps a lone "/": "/mnt/a//" becomes "/mnt/a" and "/" stays "/".
QByteArray stripSeparators(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

QString volumeDisplayText(const QByteArray& mountPath, const QByteArray& fsType) {
    return displayPath(mountPath) + QStringLiteral("  [") + QString::fromUtf8(fsType) +
           QLatin1Char(']');
}

QByteArray Volumes::volumeOf(const QByteArray& path) {
    ensureStarted();
    const QByteArray p = stripSeparators(path);
    QByteArray best;
    // For /mnt/a/x with mounts / and /mnt/a, both lead it and the longer /mnt/a wins.
    for (const Volume& v : std::as_const(m_cache)) {
        if (isLeadingFolder(v.mountPath, p) && v.mountPath.size() > best.size())
            best = v.mountPath;
    }
    // A relative path, which no mount leads, is given the root.
    return best.isEmpty() ? QByteArray("/") : best;
}

bool Volumes::isRoot(const QByteArray& folder) {
    ensureStarted();
    const QByteArray p = stripSeparators(folder);
    for (const Volume& v : std::as_const(m_cache)) {
        if (v.mountPath == p)
            return true;
    }
    // The root counts as a volume root even when the list lacks it.
    return p == "/";
}

const Volume* Volumes::find(const QByteArray& mountPath) {
    ensureStarted();
    for (const Volume& v : std::as_const(m_cache)) {
        if (v.mountPath == mountPath)
            return &v;
    }
    return nullptr;
}

QByteArray Volumes::currentFolder(const QByteArray& mountPath) {
    ensureStarted();
    // A volume with no remembered folder reports its own mount path.
    return m_current.value(mountPath, mountPath);
}

int Volumes::makeCurrent(const QByteArray& folder) {
    const int error = changeDirectory(folder);
    if (error == 0)
        rememberCurrent(folder);
    return error;
}

void Volumes::rememberCurrent(const QByteArray& folder) {
    ensureStarted();
    const QByteArray p = stripSeparators(folder);
    // Keyed by mount path, so a later folder on the same volume replaces the earlier one.
    m_current.insert(volumeOf(p), p);
}

int Volumes::changeDirectory(const QByteArray& folder) {
    return ::chdir(folder.constData()) == 0 ? 0 : errno;
}

QByteArray Volumes::workingDirectory() {
    return currentDirectory();
}

void Volumes::ensureStarted() {
    if (m_started)
        return;
    // The flag is set before list() and volumeOf run, because volumeOf calls back into
    // ensureStarted and would otherwise recurse.
    m_started = true;
    m_cache = list();
    const QByteArray cwd = workingDirectory();
    // When the working directory cannot be read, every volume starts at its root.
    if (!cwd.isEmpty())
        m_current.insert(volumeOf(cwd), stripSeparators(cwd));
}

QList<Volume> SystemVolumes::list() {
    QList<Volume> out;
    bool haveRoot = false;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid())
            continue;
        Volume v;
        v.mountPath = QFile::encodeName(info.rootPath());
        v.fsType = info.fileSystemType();
        v.displayText = volumeDisplayText(v.mountPath, v.fsType);
        haveRoot = haveRoot || v.mountPath == "/";
        out.append(v);
    }
    // The root is added when the mount table lacks it, so the list always holds "/".
    if (!haveRoot)
        out.prepend(Volume{"/", volumeDisplayText("/", ""), QByteArray()});
    // Sorted by the bytes of the mount path, so "/" comes first as a prefix of every other
    // absolute mount path.
    std::sort(out.begin(), out.end(),
              [](const Volume& a, const Volume& b) { return a.mountPath < b.mountPath; });
    return out;
}

int SystemVolumes::probe(const QByteArray& mountPath) {
    DIR* dir = ::opendir(mountPath.constData());
    if (!dir)
        return errno;
    // readdir returns null both at the end of the folder and on failure; clearing errno first lets
    // an unchanged errno mark the end.
    errno = 0;
    const bool readable = ::readdir(dir) != nullptr || errno == 0;
    const int error = errno;
    ::closedir(dir);
    return readable ? 0 : error;
}

void FakeVolumes::add(const QByteArray& mountPath, const QByteArray& fsType) {
    m_volumes.append(Volume{mountPath, volumeDisplayText(mountPath, fsType), fsType});
}

} // namespace platform
