#pragma once

#include <QFont>
#include <QString>

namespace platform {

// A font as a window was designed with it ("MS Sans Serif", 8.25 points, bold).
// Where the family is missing, the style hint picks a sans-serif or serif
// family of the system.
QFont designFont(const QString& family, double points, bool bold);

} // namespace platform
