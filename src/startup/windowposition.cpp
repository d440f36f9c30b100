/*
 * Keeps a window's placement in the settings file as one 32-character string in twips.
 * FormatPlacement writes the four 8-character fields, and PlacementField reads each one back.
 * WindowPosition refuses windows mostly off the screen or with a blank caption, because the
 * caption is the key.
 */
#include "startup/windowposition.h"

#include "platform/ini.h"
#include "platform/screen.h"
#include "startup/formgeometry.h"
#include "startup/sharedroutines.h"

#include <QWidget>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("Window Position");
const QString kNotLoaded = QStringLiteral("NOT PREVIOUSLY LOADED");

// Pads to 8 characters; a negative value puts its minus sign in the first place and keeps 7
// digits, e.g. -150 gives "-0000150" and 1234 gives "00001234".
QString field(long long value) {
    if (value < 0)
        return QLatin1Char('-') + QStringLiteral("%1").arg(-value, 7, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(value, 8, 10, QLatin1Char('0'));
}

} // namespace

QString FormatPlacement(double left, double top, double width, double height) {
    return field(std::llround(left)) + field(std::llround(top)) + field(std::llround(width)) +
           field(std::llround(height));
}

// Blanks and tabs are skipped anywhere; a sign counts only before everything else, and one point
// is allowed. Reading stops at the first other character: "-0000150" gives -150, "12.7" gives 12,
// "-2.5" floors to -3, and "abc" or "-" alone give 0.
long long PlacementField(const QString& text) {
    QString number;
    bool digits = false;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && number.isEmpty()) {
            number += c;
        } else if (c.isDigit()) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    return static_cast<long long>(std::floor(number.toDouble()));
}

void WindowPosition(QWidget* window, short mode, const platform::Screen& screen,
                    const QString& settingsFile) {
    const QRectF r = FormRect(window);
    const QSizeF scr = screen.sizeTwips();
    // The window must overlap the screen by at least 700 twips on each side; otherwise the call
    // does nothing in either mode.
    if (r.left() + r.width() < 700 || r.top() + r.height() < 700 || r.left() > scr.width() - 700 ||
        r.top() > scr.height() - 700)
        return;
    const QString key = window->windowTitle();
    if (key.trimmed().isEmpty())
        return;

    // Any mode other than kRestorePosition saves, not only kSavePosition.
    if (mode == kRestorePosition) {
        const QString value = ReadIniValue(kSection, key, kNotLoaded, settingsFile);
        if (value != kNotLoaded) {
            // Fixed offsets: a value shorter than 32 characters leaves the later fields short or
            // empty, and those read as 0.
            const QString v = value.left(32);
            SetFormLeft(window, static_cast<double>(PlacementField(v.mid(0, 8))));
            SetFormTop(window, static_cast<double>(PlacementField(v.mid(8, 8))));
            SetFormWidth(window, static_cast<double>(PlacementField(v.mid(16, 8))));
            // The height is always the last eight characters, however short the value.
            SetFormHeight(window, static_cast<double>(PlacementField(v.right(8))));
        } else {
            CenterForm(window, screen);
        }
        return;
    }
    platform::ini::write(settingsFile, kSection, key,
                         FormatPlacement(r.left(), r.top(), r.width(), r.height()));
}

void CenterForm(QWidget* window, const platform::Screen& screen) {
    const QSizeF scr = screen.sizeTwips();
    // Uses the window's current size in twips; the top is computed after the left has been set.
    SetFormLeft(window, scr.width() / 2 - FormRect(window).width() / 2);
    SetFormTop(window, scr.height() / 2 - FormRect(window).height() / 2);
}
