#pragma once

class QTranslator;

// Loads Qt's French translations into translator and installs it, so that the standard dialogs
// speak French whatever the system's language: from Qt's translations folder, or from the
// folder "translations" beside the program, where a Windows deployment puts them. False when
// neither holds them; the dialogs then keep Qt's English.
bool InstallFrenchTranslations(QTranslator &translator);
