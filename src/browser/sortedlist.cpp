/*
 * Entries are appended in arrival order and sorted only when List or ItemData next reads, by a
 * stable case-insensitive sort on the text, so entries of equal text keep the order they were
 * added in.
 */
#include "browser/sortedlist.h"

#include <algorithm>

void SortedList::Clear() {
    m_items.clear();
    m_sorted = true;
}

void SortedList::AddItem(const QString& text, int itemData) {
    m_items.append(Item{text, itemData});
    // One entry is already in order; from the second add on, the list is marked for sorting again.
    m_sorted = m_items.size() < 2;
}

QString SortedList::List(int index) const {
    sortIfNeeded();
    return index >= 0 && index < m_items.size() ? m_items.at(index).text : QString();
}

int SortedList::ItemData(int index) const {
    sortIfNeeded();
    // An index outside the list gives -1, never a file number.
    return index >= 0 && index < m_items.size() ? m_items.at(index).data : -1;
}

void SortedList::sortIfNeeded() const {
    if (m_sorted)
        return;
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    m_sorted = true;
}
