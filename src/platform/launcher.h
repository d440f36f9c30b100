#pragma once

#include <QList>
#include <QString>

namespace platform {

// Starting another program and opening a web address. Results follow the
// convention the program was written for: greater than 32 means started,
// 32 or less means it failed.
class Launcher {
public:
    static constexpr int kStarted = 33;
    static constexpr int kNotFound = 2;
    static constexpr int kNoAssociation = 31;

    virtual ~Launcher() = default;
    virtual int startProgram(const QString& program, const QString& parameters,
                             const QString& workingFolder) = 0;
    virtual int openAddress(const QString& address) = 0;
};

// Starts programs with QProcess; opening addresses needs the GUI side (see
// DesktopLauncher).
class ProcessLauncher : public Launcher {
public:
    int startProgram(const QString& program, const QString& parameters,
                     const QString& workingFolder) override;
    int openAddress(const QString& address) override;
};

// For tests: records every call and returns prepared results.
class FakeLauncher : public Launcher {
public:
    struct Call {
        QString program;
        QString parameters;
        QString workingFolder;
    };
    int programResult = kNotFound;
    int addressResult = kStarted;
    QList<Call> programs;
    QList<QString> addresses;

    int startProgram(const QString& program, const QString& parameters,
                     const QString& workingFolder) override {
        programs.append({program, parameters, workingFolder});
        return programResult;
    }
    int openAddress(const QString& address) override {
        addresses.append(address);
        return addressResult;
    }
};

} // namespace platform
