/*
 * Reads the start folder out of a command line, and joins arguments back into one line.
 */
#include "startup/commandline.h"

QString StartFolderFromCommandLine(const QString& commandLine) {
    const QString line = commandLine.trimmed();
    // Only the first six characters are compared, so "FOLDERS=x" also matches; a FOLDER line
    // without "=" is returned whole.
    if (line.left(6).toUpper() != QLatin1String("FOLDER"))
        return line;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    QString rest = line.mid(eq + 1);
    qsizetype i = 0;
    while (i < rest.size() && rest.at(i) == QLatin1Char(' '))
        ++i;
    return rest.mid(i);
}

QString JoinCommandLine(const QStringList& arguments) {
    return arguments.join(QLatin1Char(' '));
}
