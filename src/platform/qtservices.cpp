/*
 * Implements the platform seams with Qt: message boxes, the primary screen's size, sound playback
 * and opening addresses on the desktop. RealServices owns one of each real service in a Parts
 * struct behind a unique_ptr and points the Services fields at them, so those pointers hold as
 * long as the RealServices object lives.
 */
#include "platform/qtservices.h"

#include "platform/realservices.h"
#include "platform/twips.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMessageBox>
#include <QScreen>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace platform {

MsgAnswer QtMessageBoxes::show(const MsgRequest& request) {
    QMessageBox box(QApplication::activeWindow());
    QString text = request.text;
    // Requests break lines with single carriage returns, which the box would not show as breaks,
    // so each one becomes a line feed.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(text);
    box.setWindowTitle(request.title);
    switch (request.icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (request.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Ok, and any other code exec returns, falls through to the fallback below, which answers Ok
    // for an Ok-only box.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    default:
        break;
    }
    // Escape or the close box: the most cautious answer the buttons allow.
    if (request.buttons == MsgButtons::YesNoCancel)
        return MsgAnswer::Cancel;
    if (request.buttons == MsgButtons::YesNo)
        return MsgAnswer::No;
    return MsgAnswer::Ok;
}

void QtMessageBoxes::beep() {
    QApplication::beep();
}

QSizeF QtScreen::sizeTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // The screen geometry is in device-independent pixels, so a 1920 by 1080 screen reports 28800
    // by 16200 twips.
    const QSize size = screen->geometry().size();
    return {pixelsToTwips(size.width()), pixelsToTwips(size.height())};
}

int QtSound::outputDeviceCount() {
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

void QtSound::playToEnd(const QString& path) {
    // Blocks until the sound stops, fails to load, or three seconds pass; the local loop excludes
    // user input, so no click or key reaches a window while it waits.
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    // Without a sound server the effect may never report that it stopped; the
    // wait is bounded by a generous length for a short completion sound.
    limit.start(3000);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying())
            loop.quit();
    });
    // Loading is asynchronous: play starts once the status turns Ready, and a load error ends the
    // wait at once.
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error)
            loop.quit();
        else if (effect.status() == QSoundEffect::Ready && !effect.isPlaying())
            effect.play();
    });
    // A source that is already Ready may emit no status change, so it is started here as well.
    if (effect.status() == QSoundEffect::Ready)
        effect.play();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int DesktopLauncher::openAddress(const QString& address) {
    // Any failure of openUrl, whatever its cause, is reported as kNoAssociation.
    return QDesktopServices::openUrl(QUrl(address)) ? kStarted : kNoAssociation;
}

struct RealServices::Parts {
    QtMessageBoxes messages;
    QtEventPump events;
    ThreadSleeper sleeper;
    QtScreen screen;
    SystemVolumes volumes;
    DesktopLauncher launcher;
    QtSound sound;
    RealProcessControl process;
    SystemFileSystemTypes fileSystems;
};

// Parts is built first so its members have fixed addresses; the Services pointers stay valid until
// Parts is freed along with this object.
RealServices::RealServices() : m_parts(std::make_unique<Parts>()) {
    m_services.messages = &m_parts->messages;
    m_services.events = &m_parts->events;
    m_services.sleeper = &m_parts->sleeper;
    m_services.screen = &m_parts->screen;
    m_services.volumes = &m_parts->volumes;
    m_services.launcher = &m_parts->launcher;
    m_services.sound = &m_parts->sound;
    m_services.process = &m_parts->process;
    m_services.fileSystems = &m_parts->fileSystems;
}

// Defined here, where Parts is a complete type, so the unique_ptr can delete it.
RealServices::~RealServices() = default;

} // namespace platform
