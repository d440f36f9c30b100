#pragma once

#include <QString>
#include <QStringList>

// The start folder named on a command line: the whole line trimmed, or, when it
// begins with "FOLDER" in any case, the text after its first "=" without leading
// blanks. Nothing in it is treated as a pattern.
QString StartFolderFromCommandLine(const QString& commandLine);

// The command line as one text: the program's arguments joined by blanks.
QString JoinCommandLine(const QStringList& arguments);
