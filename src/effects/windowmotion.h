#pragma once

#include <QString>

class QWidget;
namespace platform {
class EventPump;
class Screen;
} // namespace platform

// Slides a shown window from just outside one edge of the screen to its own
// place. The direction word ("UP", "DOWN", "LEFT", "RIGHT", any letter case)
// names the direction of motion; any other word leaves the window where it is.
// Every step sets the moving coordinate and lets pending events run once.
void SlideIn(QWidget* window, const QString& direction, const platform::Screen& screen,
             platform::EventPump& events);

// Slides the window from its place past one edge of the screen, hides it, and
// puts it back where it was, so that the next showing finds it in its place.
// Any other word hides the window without motion.
void SlideOut(QWidget* window, const QString& direction, const platform::Screen& screen,
              platform::EventPump& events);

// A placement in twips as kept in a 16-bit integer: rounded half to even, and 0
// when it does not fit.
short KeptPosition(double twips);
