#pragma once

class QCoreApplication;

// Qt's own texts (the file and print dialogs, the standard buttons, a field's context menu)
// in French like the rest of the program, whatever language the desktop speaks: the program
// has no other. The catalogues are Debian's qt6-translations-l10n; without them those texts
// stay in English and the program runs on. Returns whether they were found.
bool installQtFrench(QCoreApplication &application);
