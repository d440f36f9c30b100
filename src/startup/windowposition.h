#pragma once

#include <QString>

class QWidget;
namespace platform {
class Screen;
}

constexpr short kRestorePosition = 1;
constexpr short kSavePosition = 2;

// Saves a window's placement under its caption in section "Window Position" of
// the settings file (mode 2), or puts it back (mode 1; centred when nothing is
// saved). A window almost entirely off the screen is neither saved nor restored.
void WindowPosition(QWidget* window, short mode, const platform::Screen& screen,
                    const QString& settingsFile);

// The 32-character value: left, top, width and height, 8 characters each.
QString FormatPlacement(double left, double top, double width, double height);
// One 8-character field read as the longest leading number in it (blanks
// ignored), rounded down; 0 when there is none.
long long PlacementField(const QString& field);

// Centres the window on the screen.
void CenterForm(QWidget* window, const platform::Screen& screen);
