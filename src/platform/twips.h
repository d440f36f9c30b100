#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <cmath>

// Window and control places are designed in twips: 1440 per inch, so 15 twips
// make one device-independent pixel at 96 dpi. Qt's high-DPI scaling does the rest.
namespace platform {

constexpr double kTwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
inline double pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

inline QRect twipsToPixels(const QRectF& r) {
    return QRect(twipsToPixels(r.left()), twipsToPixels(r.top()), twipsToPixels(r.width()),
                 twipsToPixels(r.height()));
}
inline QRectF pixelsToTwips(const QRect& r) {
    return QRectF(pixelsToTwips(r.left()), pixelsToTwips(r.top()), pixelsToTwips(r.width()),
                  pixelsToTwips(r.height()));
}

} // namespace platform
