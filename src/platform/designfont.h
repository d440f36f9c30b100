#pragma once

#include <QFont>
#include <QString>

namespace platform {

// A font as a window was designed with it ("MS Sans Serif", 8.25 points, bold).
// Where the family is missing, a family drawn to the same widths is taken, so
// texts fill their labels as designed; failing that, the style hint picks a
// sans-serif or serif family of the system.
QFont designFont(const QString& family, double points, bool bold = false, bool underline = false);

} // namespace platform
