#include "startup/formgeometry.h"

#include "platform/twips.h"

#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

using platform::pixelsToTwips;
using platform::twipsToPixels;

namespace {

// A placement set before the window manager has framed the window cannot know
// the frame's size. It is kept here and set again once the frame is known, so
// that the outer size is what was asked for (and a saved size does not grow by
// the frame at every start).
constexpr const char* kPending = "purgatronPendingOuterTwips";

bool frameKnown(const QWidget* window) {
    return window->isVisible() && window->frameGeometry() != window->geometry();
}

void apply(QWidget* window, const QRectF& rect) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const int extraW = frame.width() - client.width();
    const int extraH = frame.height() - client.height();
    window->resize(std::max(0, twipsToPixels(rect.width()) - extraW),
                   std::max(0, twipsToPixels(rect.height()) - extraH));
    window->move(twipsToPixels(rect.left()), twipsToPixels(rect.top()));
}

class PendingPlacement : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && event->type() == QEvent::Show && window->property(kPending).isValid()) {
            // The window manager frames the window some time after it is shown:
            // look for the frame for a short while, then set the asked-for
            // placement again with the frame's size known.
            m_tries = 0;
            QTimer::singleShot(0, this, [this, window] { settle(window); });
        }
        return false;
    }

private:
    void settle(QWidget* window) {
        const QVariant pending = window->property(kPending);
        if (!pending.isValid() || !window->isVisible())
            return;
        if (frameKnown(window) || ++m_tries > 100) {
            window->setProperty(kPending, QVariant());
            if (window->windowState() == Qt::WindowNoState)
                apply(window, pending.toRectF());
            return;
        }
        QTimer::singleShot(20, this, [this, window] { settle(window); });
    }
    int m_tries = 0;
};

void watch(QWidget* window) {
    constexpr const char* kWatched = "purgatronPlacementWatched";
    if (window->property(kWatched).toBool())
        return;
    window->setProperty(kWatched, true);
    window->installEventFilter(new PendingPlacement(window));
}

} // namespace

QRectF FormRect(const QWidget* window) {
    const QVariant pending = window->property(kPending);
    if (pending.isValid() && !window->isVisible())
        return pending.toRectF();
    const QRect frame = window->frameGeometry();
    if (window->isMaximized() || window->isMinimized() || window->isFullScreen()) {
        // The placement the window has in its normal state.
        const QRect client = window->geometry();
        const QRect normal = window->normalGeometry();
        if (normal.isValid())
            return pixelsToTwips(
                normal.adjusted(frame.left() - client.left(), frame.top() - client.top(),
                                frame.right() - client.right(), frame.bottom() - client.bottom()));
    }
    return pixelsToTwips(frame);
}

void SetFormRect(QWidget* window, const QRectF& rect) {
    if (!window->isWindow()) {
        window->setGeometry(twipsToPixels(rect));
        return;
    }
    if (frameKnown(window)) {
        window->setProperty(kPending, QVariant());
        apply(window, rect);
        return;
    }
    watch(window);
    window->setProperty(kPending, QVariant());
    apply(window, rect);
    window->setProperty(kPending, rect);
}

void SetFormLeft(QWidget* window, double left) {
    QRectF r = FormRect(window);
    r.moveLeft(left);
    SetFormRect(window, r);
}

void SetFormTop(QWidget* window, double top) {
    QRectF r = FormRect(window);
    r.moveTop(top);
    SetFormRect(window, r);
}

void SetFormWidth(QWidget* window, double width) {
    QRectF r = FormRect(window);
    r.setWidth(width);
    SetFormRect(window, r);
}

void SetFormHeight(QWidget* window, double height) {
    QRectF r = FormRect(window);
    r.setHeight(height);
    SetFormRect(window, r);
}
