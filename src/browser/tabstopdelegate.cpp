/*
 * Paints each list item with the style's background, selection and focus, then draws its text
 * separately so that tab characters expand to stops set from the font's average character width.
 */
#include "browser/tabstopdelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

namespace {

// The default tab stop of a list box: 32 dialog units, a dialog unit being a
// quarter of the average character width.
constexpr int kCharsPerTabStop = 8;

QTextOption textOption(const QFont& font) {
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    // NoWrap keeps each entry on one row even when the columns run past the item's width.
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(TabStopDelegate::tabStopDistance(font));
    return option;
}

} // namespace

qreal TabStopDelegate::tabStopDistance(const QFont& font) {
    // For example, an average character width of 7 pixels puts the stops at 56, 112, 168 pixels
    // and so on.
    return kCharsPerTabStop * QFontMetricsF(font).averageCharWidth();
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The text is taken out before the style draws the item; left in, it would be drawn a second
    // time without the tab stops.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background, selection and focus from the style; the text ourselves.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // The text is inset by the focus frame's margin plus one pixel on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRectF textRect = QRectF(opt.rect).adjusted(margin, 0, -margin, 0);
    // A disabled view uses the disabled colours; otherwise the colours follow whether the window
    // is active.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role =
        (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // Saving and restoring keeps this item's clip, font and pen from reaching the items drawn
    // after it.
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    painter->drawText(textRect, text, textOption(opt.font));
    painter->restore();
}
