/*
 * Builds a QFont from a designed family, size and style, choosing a serif or sans-serif chain of
 * fallback families from the family's name.
 */
#include "platform/designfont.h"

#include <QStringList>

namespace platform {

QFont designFont(const QString& family, double points, bool bold, bool underline) {
    // A name holding both words, such as "X Sans Serif", counts as sans-serif.
    const bool serif =
        family.contains(QLatin1String("Serif")) && !family.contains(QLatin1String("Sans"));
    QFont font(family);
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

} // namespace platform
