#pragma once

#include "platform/twips.h"

#include <QFont>
#include <QRectF>
#include <QWidget>

// The guidance windows are laid out in twips with the fonts they were drawn
// with; where a named font is missing the style hint picks a similar one.
namespace guidance {

inline QFont designFont(const QString& family, double points, bool bold = false,
                        bool underline = false) {
    const bool serif =
        family.contains(QLatin1String("Serif")) && !family.contains(QLatin1String("Sans"));
    QFont font(family);
    // Fonts drawn to the same widths as the designed ones, so the texts fill
    // their labels as designed instead of wrapping into the next one.
    if (serif)
        font.setFamilies({family, QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                          QStringLiteral("Nimbus Roman")});
    else
        font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                          QStringLiteral("Nimbus Sans")});
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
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
