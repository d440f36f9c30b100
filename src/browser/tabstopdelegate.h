#pragma once

#include <QStyledItemDelegate>

// Draws an item's text with its tab characters expanded to tab stops every
// eight average character widths of the view's font, as a list box with tab
// stops did: the date, size and name columns of the file list line up.
class TabStopDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TabStopDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    static qreal tabStopDistance(const QFont& font);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
