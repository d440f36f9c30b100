/*
 * Starts the program: it names the application, collects the arguments without the program path,
 * the program folder and the version numbers as startup options, and passes them with the real
 * platform services and a single-instance guard to Main. When Main returns no window, nothing is
 * shown and the process exits with 0.
 */
#include "browser/frmMain.h"
#include "platform/realservices.h"
#include "platform/singleinstance.h"
#include "startup/startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Purgatron"));
    app.setApplicationVersion(QStringLiteral(PURGATRON_VERSION));
    app.setDesktopFileName(QStringLiteral("purgatron"));

    platform::RealServices real;
    platform::SingleInstance instance;
    StartupOptions options;
    // mid(1) drops the program's own path, so only the user's arguments reach Main.
    options.arguments = app.arguments().mid(1);
    options.programFolder = QCoreApplication::applicationDirPath();
    options.versionMajor = PURGATRON_VERSION_MAJOR;
    options.versionMinor = PURGATRON_VERSION_MINOR;
    options.versionRevision = PURGATRON_VERSION_PATCH;

    std::unique_ptr<frmMain> window = Main(real.services(), instance, options);
    if (!window)
        return 0; // the running copy was asked to come forward
    // With a queued connection, quit is not called inside the emit of unloaded; it is delivered
    // later through the event loop, so the code that emitted unloaded finishes first.
    QObject::connect(window.get(), &frmMain::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
