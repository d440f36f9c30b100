#pragma once

#include <QList>
#include <QString>

namespace platform {

class Sound {
public:
    virtual ~Sound() = default;
    virtual int outputDeviceCount() = 0;
    // Plays the wave file to its end (bounded: a sound server that never reports
    // the end cannot hold the program).
    virtual void playToEnd(const QString& path) = 0;
};

class FakeSound : public Sound {
public:
    int devices = 0;
    QList<QString> played;
    int outputDeviceCount() override { return devices; }
    void playToEnd(const QString& path) override { played.append(path); }
};

} // namespace platform
