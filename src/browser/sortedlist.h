#pragma once

#include <QList>
#include <QString>

// A hidden list that keeps its entries in ascending order of their text,
// compared without regard to case; entries of equal text stay in the order they
// were added. Each entry carries a number (the file it was made for).
class SortedList {
public:
    void Clear();
    void AddItem(const QString& text, int itemData);
    int ListCount() const { return static_cast<int>(m_items.size()); }
    QString List(int index) const;
    int ItemData(int index) const;

private:
    struct Item {
        QString text;
        int data = 0;
    };
    void sortIfNeeded() const;

    // Sorted once when first read rather than at every add: the same order as
    // inserting each entry at its place, without moving the list 100,000 times.
    mutable QList<Item> m_items;
    mutable bool m_sorted = true;
};
