#include "startup/formgeometry.h"

#include "platform/twips.h"

#include <QWidget>

using platform::pixelsToTwips;
using platform::twipsToPixels;

QRectF FormRect(const QWidget* window) {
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
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // The frame's parts around the client area, known once the window manager
    // has framed the window (zero before).
    const int extraW = frame.width() - client.width();
    const int extraH = frame.height() - client.height();
    window->resize(std::max(0, twipsToPixels(rect.width()) - extraW),
                   std::max(0, twipsToPixels(rect.height()) - extraH));
    window->move(twipsToPixels(rect.left()), twipsToPixels(rect.top()));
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
