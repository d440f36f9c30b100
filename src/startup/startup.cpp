/*
 * Runs the program's start-up in a fixed order. Main first sets the title and version, then
 * settles the single-instance question: a declined second copy only asks the running one to come
 * forward. Next it sets the program folder, and PrepareDataFolder, which needs AppTitle and
 * AppPath, builds DataFolder and SettingsFile. LoadGeneralSettings then reads SettingsFile. Only
 * after that is the main window made, wired to activation requests, loaded, and given the
 * quick-start guide when asked for.
 */
#include "startup/startup.h"

#include "browser/frmMain.h"
#include "guidance/quickstart.h"
#include "platform/singleinstance.h"
#include "startup/commandline.h"
#include "startup/globals.h"
#include "startup/sharedroutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A case-sensitive "*.ini" match is tried first; the fallback lists every file, hidden ones too,
// and accepts a ".ini" suffix in any case, so "OLD.INI" counts.
bool holdsIniFile(const QString& folder) {
    const QStringList found =
        QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::CaseSensitive);
    if (!found.isEmpty())
        return true;
    // File names are matched without regard to case, as the settings file's own.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Either file failing to open gives false, so the old file is kept; both files are read whole into
// memory.
bool sameContents(const QString& a, const QString& b) {
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

} // namespace

void PrepareDataFolder() {
    // The path has no trailing "/" yet, so the existence test and mkdir act on the folder itself;
    // the slash is added afterwards for later concatenation.
    DataFolder = GetSpecialFolder(CSIDL_COMMON_APPDATA) + QLatin1Char('/') + AppTitle;
    if (!QFileInfo::exists(DataFolder))
        QDir().mkdir(DataFolder); // this one level only
    DataFolder += QLatin1Char('/');

    SettingsFile = DataFolder + QStringLiteral("PURGATRON.INI");
    // Moves a file only when the data folder has no INI file of any case and the program folder
    // has one; QFile::copy does not overwrite an existing destination.
    if (!holdsIniFile(DataFolder) && holdsIniFile(AppPath)) {
        // File names differ by case here, so the old file is copied under the name
        // the settings are read from. It is deleted only once its copy is in place.
        const QString old = AppPath + QStringLiteral("purgatron.ini");
        if (QFile::copy(old, SettingsFile) && sameContents(old, SettingsFile))
            QFile::remove(old);
    }
}

void LoadGeneralSettings() {
    const QString value =
        ReadIniValue(QStringLiteral("General"), QStringLiteral("Show Quick Start Information"),
                     QStringLiteral("YES"), SettingsFile);
    // Matched without regard to case; a missing key gives "YES" and turns the guide on, while any
    // other value leaves ShowQuickStart as it already was.
    if (value.toUpper() == QLatin1String("YES"))
        ShowQuickStart = true;
}

std::unique_ptr<frmMain> Main(const platform::Services& services,
                              platform::SingleInstance& instance, const StartupOptions& options) {
    AppTitle = QStringLiteral("Purgatron");
    AppVersion = QStringLiteral("%1.%2.%3")
                     .arg(options.versionMajor)
                     .arg(options.versionMinor)
                     .arg(options.versionRevision);

    // Only the first copy listens; a second copy the user lets start does not call listen, so it
    // receives no activation requests.
    if (instance.anotherIsRunning()) {
        const platform::MsgAnswer answer = services.messages->show(
            {AppTitle + QStringLiteral(" is already running, launch another instance of it now?"),
             platform::MsgButtons::YesNo, platform::MsgIcon::Question,
             QStringLiteral("ALREADY RUNNING")});
        if (answer != platform::MsgAnswer::Yes) {
            instance.askRunningCopyToActivate();
            return nullptr;
        }
    } else {
        instance.listen();
    }

    StartFolder = StartFolderFromCommandLine(JoinCommandLine(options.arguments));

    AppPath = options.programFolder;
    // A trailing "/" is ensured here because HelpFile and the settings move build paths by plain
    // concatenation.
    if (!AppPath.endsWith(QLatin1Char('/')))
        AppPath += QLatin1Char('/');
    HelpFile = AppPath + QStringLiteral("purgatron.html");

    PrepareDataFolder();
    LoadGeneralSettings();

    auto window = std::make_unique<frmMain>(services);
    // Connected before Form_Load, so a request that arrives while the window loads still brings it
    // forward.
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, window.get(),
                     &frmMain::bringToFront);
    window->Form_Load();
    // The main window takes no input until the guide is closed.
    if (ShowQuickStart)
        QuickStart::showModal(services, window.get());
    return window;
}
