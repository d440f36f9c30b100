#pragma once

#include <QString>

class QWidget;
namespace platform {
class EventPump;
class Screen;
class Sleeper;
} // namespace platform

// Each step waits one display frame (60 Hz) after its event-loop turn, so that
// the window is seen at every place: moving a window costs next to nothing
// here, and without the wait the whole slide would pass within one frame.
constexpr int kSlideStepMs = 16;

// Slides a shown window from just outside one edge of the screen to its own
// place. The direction word ("UP", "DOWN", "LEFT", "RIGHT", any letter case)
// names the direction of motion; any other word leaves the window where it is.
// Every step sets the moving coordinate, lets pending events run once and
// waits one frame.
void SlideIn(QWidget* window, const QString& direction, const platform::Screen& screen,
             platform::EventPump& events, platform::Sleeper& sleeper);

// Slides the window from its place past one edge of the screen, hides it, and
// puts it back where it was, so that the next showing finds it in its place.
// Any other word hides the window without motion.
void SlideOut(QWidget* window, const QString& direction, const platform::Screen& screen,
              platform::EventPump& events, platform::Sleeper& sleeper);

// A placement in twips as kept in a 16-bit integer: rounded half to even, and 0
// when it does not fit.
short KeptPosition(double twips);
