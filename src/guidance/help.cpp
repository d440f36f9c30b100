/*
 * Turns the help file into an absolute file URL ending in the contents anchor, and hands it to the
 * launcher only when that file exists.
 */
#include "guidance/help.h"

#include "platform/launcher.h"

#include <QFileInfo>
#include <QUrl>

QString HelpContentsAddress(const QString& helpFile) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    url.setFragment(QStringLiteral("contents"));
    return url.toString(QUrl::FullyEncoded);
}

void ShowHelpContents(platform::Launcher& launcher, const QString& helpFile) {
    if (helpFile.isEmpty() || !QFileInfo(helpFile).isFile())
        return;
    launcher.openAddress(HelpContentsAddress(helpFile));
}
