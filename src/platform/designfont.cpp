#include "platform/designfont.h"

namespace platform {

QFont designFont(const QString& family, double points, bool bold) {
    QFont font(family);
    const bool serif =
        family.contains(QLatin1String("Serif")) && !family.contains(QLatin1String("Sans"));
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace platform
