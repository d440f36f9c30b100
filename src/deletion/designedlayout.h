#pragma once

#include "platform/twips.h"

#include <QHash>
#include <QRectF>
#include <QSize>
#include <QWidget>
#include <algorithm>

// Places controls at their designed places in twips and remembers them, so
// that code and tests can read a control's place as designed.
class DesignedLayout {
public:
    void place(QWidget* control, const QRectF& twipsRect) {
        m_twips.insert(control, twipsRect);
        control->setGeometry(platform::twipsToPixels(twipsRect));
    }
    QRectF twips(const QWidget* control) const { return m_twips.value(control); }

    // The client size of a fixed dialog designed with an outer size: the outer
    // size less a dialog frame and caption, yet never so small that the lowest
    // control is cut off.
    static QSize clientSize(double outerWidthTwips, double outerHeightTwips, int lowestBottomPx) {
        constexpr int kFrameWidthPx = 6;
        constexpr int kFrameHeightPx = 25;
        constexpr int kBottomMarginPx = 8;
        return {platform::twipsToPixels(outerWidthTwips) - kFrameWidthPx,
                std::max(platform::twipsToPixels(outerHeightTwips) - kFrameHeightPx,
                         lowestBottomPx + kBottomMarginPx)};
    }

private:
    QHash<const QWidget*, QRectF> m_twips;
};
