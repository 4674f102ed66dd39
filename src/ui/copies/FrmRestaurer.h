#pragma once

#include "ui/WindowState.h"

#include <QString>
#include <QStringList>

struct WindowContext;

// The window "Restaurer une copie", headless: the copies the program keeps of the data files,
// newest first, with the accounts of the one chosen and the lines of each, and the restore of
// that copy after a question, as one gesture that "Annuler" (Ctrl+Z) takes back. It also
// tells, once, that the day's copy could not be made.
class FrmRestaurer : public WindowState
{
    Q_OBJECT

public:
    explicit FrmRestaurer(const WindowContext &context);

    static QString title(); // "Restaurer une copie"

    // "Outils" › "Restaurer une copie…": the list read afresh, the newest copy chosen.
    void open();
    // A copy chosen in the list; -1 for none.
    void select(int row);
    // "Restaurer": the question, then the copy put back; the window closes once it is.
    void restoreClicked();
    // "Fermer", Escape, or the window closed by the desktop.
    void closeClicked();

    bool visible = false;
    QString label1;           // above the list of copies
    QStringList copies;       // "18/12/2026 à 09:14:05", newest first
    int selected = -1;        // in `copies`
    QStringList accountLines; // "Banque : 120 lignes", of the copy chosen
    bool restoreEnabled = false;

private:
    void registerCommands();
    void tellCopyFailure();

    const WindowContext &m_context;
    QStringList m_names; // the copies' folder names, as `copies`
};
