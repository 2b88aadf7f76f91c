#pragma once

#include <QString>

// The program's title, the caption of its message boxes: the program file's name without its
// folder, cut at its first full stop, the first letter in upper case and every letter after it
// in lower case ("/usr/bin/tableau-absences" gives "Tableau-absences").
QString ProgramTitle(const QString &programFilePath);
