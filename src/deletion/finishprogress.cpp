/*
 * Runs the closing steps of a deletion run that was not cancelled, then hands back to the main
 * window. FinishProgress steps the window from 97 to 100 percent with a pause after each step,
 * plays the completion sound when an output device exists and the file is visible, flashes the
 * burning barrel and the percentage, then destroys the form. Refresh is called even when no form
 * was given.
 */
#include "deletion/finishprogress.h"

#include "deletion/statusform.h"
#include "platform/filesystem.h"
#include "startup/sharedroutines.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Each pause lasts a tenth of a second; the four flashes alone pause eight times, so the flashing
// takes at least 0.8 seconds.
constexpr float kPauseSeconds = 0.1f;

// The sound plays only from a file that an ordinary listing shows: hidden or
// system files count as missing, as do folders.
bool soundFileShown(const QString& path) {
    // The path is turned to its native form first, so a missing file or one with unreadable
    // attributes yields no value and no sound.
    const std::optional<int> attributes = platform::readAttributes(platform::nativePath(path));
    const int unseen = platform::AttrHidden | platform::AttrSystem | platform::AttrDirectory;
    return attributes && (*attributes & unseen) == 0;
}

} // namespace

QString CompletionSoundPath(const QString& programFolder) {
    QString folder = programFolder;
    // An empty folder gives the bare file name, which is then looked up relative to the current
    // directory.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("message2.wav");
}

void FinishProgress(std::unique_ptr<StatusForm>& form, const platform::Services& services,
                    const QString& programFolder, const std::function<void()>& refresh) {
    const auto pause = [&] { Pause(*services.events, *services.sleeper, kPauseSeconds); };
    if (form) {
        StatusForm& f = *form;
        f.ErasingData->hide();
        // From here on the run can no longer be cancelled.
        f.btnCancel->hide();
        f.showPercent(97);
        pause();
        f.showPercent(98);
        f.Image2->show();
        pause();
        f.showPercent(99);
        f.Image2->hide();
        pause();
        f.showPercent(100);
        f.Image2->show();

        const QString sound = CompletionSoundPath(programFolder);
        if (services.sound->outputDeviceCount() > 0 && soundFileShown(sound))
            services.sound->playToEnd(sound);

        // Each flash ends with both hidden, so the window is destroyed with neither the barrel nor
        // the percentage showing.
        for (int flash = 0; flash < 4; ++flash) {
            f.Image2->show();
            f.TotalComplete->show();
            f.TotalComplete->repaint();
            pause();
            f.Image2->hide();
            f.TotalComplete->hide();
            pause();
        }
        form.reset();
    }
    if (refresh)
        refresh();
}
