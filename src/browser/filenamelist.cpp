#include "browser/filenamelist.h"

#include "platform/filesystem.h"

#include <QString>
#include <algorithm>
#include <numeric>
#include <vector>

void FileNameList::setPath(const QByteArray& folder) {
    // The names of one folder must never be shown as those of another: a
    // folder that cannot be listed shows no names rather than the former
    // folder's (an entry would then name a file of this folder that was
    // never listed).
    if (folder != m_path)
        m_names.clear();
    m_path = folder;
    Refresh();
}

void FileNameList::Refresh() {
    QList<platform::DirEntry> entries;
    if (platform::listDirectory(m_path, platform::ListMode::Full, entries) != 0 &&
        entries.isEmpty())
        return;
    std::vector<QByteArray> names;
    names.reserve(entries.size());
    for (platform::DirEntry& e : entries) {
        if (e.kind != platform::EntryKind::Directory)
            names.push_back(std::move(e.name));
    }
    entries.clear();

    // Decoded once, not in every comparison.
    std::vector<QString> keys;
    keys.reserve(names.size());
    for (const QByteArray& name : names)
        keys.push_back(QString::fromUtf8(name));
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = QString::compare(keys[a], keys[b], Qt::CaseInsensitive);
        return c != 0 ? c < 0 : names[a] < names[b];
    });

    QList<QByteArray> sorted;
    sorted.reserve(static_cast<qsizetype>(names.size()));
    for (int i : order)
        sorted.append(std::move(names[i]));
    m_names = std::move(sorted);
}
