// A real Purgatron process for the start-up tests: runs Main with the real
// services except message boxes, which are answered from the command line, and
// reports on standard output what happened (the question asked, whether the main
// window opened, activation requests received).
#include "browser/frmMain.h"
#include "platform/qtservices.h"
#include "platform/realservices.h"
#include "platform/scriptedresponder.h"
#include "platform/singleinstance.h"
#include "startup/startup.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Usage: purgatron_probe RUNTIME_FOLDER yes|no [minimised]
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    platform::RealServices real;
    platform::ScriptedResponder answers;
    answers.enqueue(args[2] == QLatin1String("yes") ? platform::MsgAnswer::Yes
                                                    : platform::MsgAnswer::No);
    platform::Services services = real.services();
    services.messages = &answers;

    platform::SingleInstance instance(args[1]);
    StartupOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    options.versionMajor = 1;

    std::unique_ptr<frmMain> window = Main(services, instance, options);
    for (const platform::MsgRequest& r : answers.shown())
        say(QStringLiteral("QUESTION|%1|%2").arg(r.text, r.title));
    if (!window) {
        say(QStringLiteral("ENDED"));
        return 0;
    }
    say(QStringLiteral("WINDOW"));
    if (args.size() > 3 && args[3] == QLatin1String("minimised")) {
        window->showMinimized();
        say(QStringLiteral("MINIMISED %1").arg(window->isMinimized()));
    }
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, window.get(), [&] {
        // Runs after the window's own handler has restored it.
        QTimer::singleShot(0, window.get(), [&] {
            say(QStringLiteral("ACTIVATED minimised=%1").arg(window->isMinimized()));
        });
    });
    return app.exec();
}
