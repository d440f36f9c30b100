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

    // Names in ascending order without regard to case, equal ones by their
    // bytes. Names of plain ASCII, nearly all of them, are compared as they
    // are; the others are decoded once, not in every comparison.
    std::vector<QString> decoded(names.size());
    std::vector<bool> ascii(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const QByteArray& n = names[i];
        ascii[i] = std::all_of(n.begin(), n.end(), [](char c) { return uchar(c) < 0x80; });
        if (!ascii[i])
            decoded[i] = QString::fromUtf8(n);
    }
    const auto compare = [&](size_t a, size_t b) {
        const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
        if (ascii[a] && ascii[b])
            return QLatin1String(names[a]).compare(QLatin1String(names[b]), cs);
        if (ascii[a])
            return -QStringView(decoded[b]).compare(QLatin1String(names[a]), cs);
        if (ascii[b])
            return QStringView(decoded[a]).compare(QLatin1String(names[b]), cs);
        return QString::compare(decoded[a], decoded[b], cs);
    };
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compare(static_cast<size_t>(a), static_cast<size_t>(b));
        return c != 0 ? c < 0 : names[a] < names[b];
    });
    decoded.clear();

    QList<QByteArray> sorted;
    sorted.reserve(static_cast<qsizetype>(names.size()));
    for (int i : order)
        sorted.append(std::move(names[i]));
    m_names = std::move(sorted);
}
