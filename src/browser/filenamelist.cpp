#include "browser/filenamelist.h"

#include "platform/filesystem.h"

#include <QString>
#include <algorithm>

void FileNameList::setPath(const QByteArray& folder) {
    m_path = folder;
    Refresh();
}

void FileNameList::Refresh() {
    QList<platform::DirEntry> entries;
    if (platform::listDirectory(m_path, platform::ListMode::Full, entries) != 0 &&
        entries.isEmpty())
        return;
    QList<QByteArray> names;
    names.reserve(entries.size());
    for (const platform::DirEntry& e : std::as_const(entries)) {
        if (e.kind != platform::EntryKind::Directory)
            names.append(e.name);
    }
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        const int c =
            QString::compare(QString::fromUtf8(a), QString::fromUtf8(b), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    m_names = std::move(names);
}
