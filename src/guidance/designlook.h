#pragma once

#include "platform/designfont.h"
#include "platform/twips.h"

#include <QFont>
#include <QRectF>
#include <QWidget>

// The guidance windows are laid out in twips with the fonts they were drawn
// with; where a named font is missing the style hint picks a similar one.
namespace guidance {

inline QFont designFont(const QString& family, double points, bool bold = false,
                        bool underline = false) {
    return platform::designFont(family, points, bold, underline);
}

inline void placeTwips(QWidget* control, double left, double top, double width, double height) {
    control->setGeometry(platform::twipsToPixels(QRectF(left, top, width, height)));
}

inline void setColours(QWidget* control, const QColor& text, const QColor& background) {
    QPalette pal = control->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::ButtonText, text);
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        control->setBackgroundRole(QPalette::Window); // buttons fill with Button otherwise
        control->setAutoFillBackground(true);
    }
    control->setPalette(pal);
}

} // namespace guidance
