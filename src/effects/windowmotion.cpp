#include "effects/windowmotion.h"

#include "platform/eventpump.h"
#include "platform/screen.h"
#include "startup/formgeometry.h"

#include <QPointer>
#include <QWidget>
#include <cmath>

namespace {

// The placement used for the next steps' arithmetic: a failed read counts as 0.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

// Sets the coordinate to every value from `from` towards `to` in steps of `step`,
// `to` included when a step lands on it, letting events run after each and
// giving the screen a frame to show it. A step of
// zero or one pointing away from the end would never arrive: nothing moves then.
// Stops when the window goes away during an event pass.
void stepLoop(QPointer<QWidget>& window, double from, double to, double step,
              void (*setCoordinate)(QWidget*, double), platform::EventPump& events,
              platform::Sleeper& sleeper) {
    if (!(step > 0 || step < 0) || !std::isfinite(from) || !std::isfinite(to))
        return;
    for (double p = from; step > 0 ? p <= to : p >= to; p += step) {
        setCoordinate(window, p);
        events.processEvents();
        if (!window)
            return;
        sleeper.sleepMs(kSlideStepMs);
    }
}

} // namespace

short KeptPosition(double twips) {
    const double rounded = std::nearbyint(twips); // half to even
    if (!std::isfinite(rounded) || rounded > 32767 || rounded < -32768)
        return 0;
    return static_cast<short>(rounded);
}

void SlideIn(QWidget* target, const QString& direction, const platform::Screen& screen,
             platform::EventPump& events, platform::Sleeper& sleeper) {
    QPointer<QWidget> window(target);
    if (!window)
        return;
    const QRectF start = FormRect(window);
    const short L = KeptPosition(start.left());
    const short T = KeptPosition(start.top());
    const QString word = direction.toUpper();
    if (word == QLatin1String("UP")) {
        const double h = finiteOrZero(screen.sizeTwips().height());
        SetFormTop(window, h);
        stepLoop(window, h, T, -(h / 50), SetFormTop, events, sleeper);
        if (window)
            SetFormTop(window, T);
    } else if (word == QLatin1String("DOWN")) {
        const double h = finiteOrZero(screen.sizeTwips().height());
        const double from = -FormRect(window).height();
        SetFormTop(window, from);
        stepLoop(window, from, T, h / 50, SetFormTop, events, sleeper);
        if (window)
            SetFormTop(window, T);
    } else if (word == QLatin1String("LEFT")) {
        const double w = finiteOrZero(screen.sizeTwips().width());
        stepLoop(window, w, L, -(w / 50), SetFormLeft, events, sleeper);
        if (window)
            SetFormLeft(window, L);
    } else if (word == QLatin1String("RIGHT")) {
        const double w = finiteOrZero(screen.sizeTwips().width());
        stepLoop(window, -FormRect(window).width(), L, w / 50, SetFormLeft, events, sleeper);
        if (window)
            SetFormLeft(window, L);
    }
}

void SlideOut(QWidget* target, const QString& direction, const platform::Screen& screen,
              platform::EventPump& events, platform::Sleeper& sleeper) {
    QPointer<QWidget> window(target);
    if (!window)
        return;
    const QRectF start = FormRect(window);
    const short T = KeptPosition(start.top());
    const short L = KeptPosition(start.left());
    const QString word = direction.toUpper();
    if (word == QLatin1String("UP")) {
        const double h = finiteOrZero(screen.sizeTwips().height());
        stepLoop(window, T, -FormRect(window).height(), -(h / 25), SetFormTop, events, sleeper);
    } else if (word == QLatin1String("DOWN")) {
        const double h = finiteOrZero(screen.sizeTwips().height());
        stepLoop(window, FormRect(window).top(), h + 300, h / 25, SetFormTop, events, sleeper);
    } else if (word == QLatin1String("LEFT")) {
        const double w = finiteOrZero(screen.sizeTwips().width());
        stepLoop(window, FormRect(window).left(), -FormRect(window).width(), -(w / 25), SetFormLeft,
                 events, sleeper);
    } else if (word == QLatin1String("RIGHT")) {
        const double w = finiteOrZero(screen.sizeTwips().width());
        stepLoop(window, FormRect(window).left(), w, w / 25, SetFormLeft, events, sleeper);
    }
    if (!window)
        return;
    window->hide();
    SetFormLeft(window, L);
    SetFormTop(window, T);
}
