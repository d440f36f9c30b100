/*
 * Screen hides where the primary screen's size in twips comes from; FixedScreen returns whatever
 * size its owner set, changeable later.
 */
#pragma once

#include <QSizeF>

namespace platform {

// The primary screen's size in twips.
class Screen {
public:
    virtual ~Screen() = default;
    virtual QSizeF sizeTwips() const = 0;
};

class FixedScreen : public Screen {
public:
    explicit FixedScreen(QSizeF twips) : m_size(twips) {}
    QSizeF sizeTwips() const override { return m_size; }
    void setSizeTwips(QSizeF twips) { m_size = twips; }

private:
    QSizeF m_size;
};

} // namespace platform
