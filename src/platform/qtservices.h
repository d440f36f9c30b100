/*
 * Declares the Qt implementations of the message box, screen, sound and launcher seams, which
 * RealServices holds one of each alongside its other services.
 */
#pragma once

#include "platform/launcher.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace platform {

class QtMessageBoxes : public MessageBoxes {
public:
    MsgAnswer show(const MsgRequest& request) override;
    void beep() override;
};

class QtScreen : public Screen {
public:
    QSizeF sizeTwips() const override;
};

class QtSound : public Sound {
public:
    int outputDeviceCount() override;
    void playToEnd(const QString& path) override;
};

class DesktopLauncher : public ProcessLauncher {
public:
    int openAddress(const QString& address) override;
};

} // namespace platform
