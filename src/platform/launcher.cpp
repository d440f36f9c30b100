#include "platform/launcher.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

int ProcessLauncher::startProgram(const QString& program, const QString& parameters,
                                  const QString& workingFolder) {
    // The parameter line goes to the program as one argument: no shell is involved,
    // so nothing in it can change what is started.
    if (!QFileInfo(program).isExecutable())
        return kNotFound;
    return QProcess::startDetached(program, {parameters}, workingFolder) ? kStarted : kNotFound;
}

int ProcessLauncher::openAddress(const QString&) {
    return kNoAssociation;
}

} // namespace platform
