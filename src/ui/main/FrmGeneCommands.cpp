// The main window's own menus, menu items and toolbar buttons; the panels register theirs.
#include "ui/main/FrmGene.h"

#include "core/Dialogs.h"
#include "core/Help.h"
#include "core/Tools.h"

void FrmGene::registerCommands()
{
    // The menus go in ahead of this window's own commands, which refer to them by id.
    registerMenus();
    registerFileCommands();
    registerToolCommands();
    registerHelpCommands();
}

void FrmGene::registerMenus()
{
    // The ids tie commands to menus: ListEditor puts its command in MnuListes and SearchBar its
    // three in MnuAffichage by these same strings, so an id changed here has to change in those
    // calls too.
    const Menu menus[] = {
        {QStringLiteral("MnuFichiers"), QStringLiteral("&Fichiers"), {}, 10},
        {QStringLiteral("MnuAffichage"), QStringLiteral("&Affichage"), {}, 20},
        {QStringLiteral("MnuListes"), QStringLiteral("&Listes"), {}, 30},
        {QStringLiteral("MnuComptes"), QStringLiteral("Comptes"), {}, 40},
        {QStringLiteral("MnuOutils"), QStringLiteral("Outils"), {}, 50},
        {QStringLiteral("MnuSelection"), QStringLiteral("Sélection"), {}, 60},
        {QStringLiteral("MnuAide"), QStringLiteral("         Aide"), {}, 70},
    };
    for (const Menu &m : menus)
        m_commands.addMenu(m);
}

void FrmGene::registerFileCommands()
{
    const QString fichiers = QStringLiteral("MnuFichiers");
    // Ctrl+S belongs to this checkable option: the handler goes to toggleSaveOnExit, not to
    // commandSave.
    Command save =
        Command::menuItem(fichiers, 40, QStringLiteral("MnuSauvegarde"),
                          QStringLiteral("&Sauvegarde en quittant"), QStringLiteral("Ctrl+S"));
    save.checkable = true;
    // The mark is read from the field at each call, so a change made to mnuSauvegardeChecked
    // elsewhere shows without registering the command again.
    save.checked = [this] { return mnuSauvegardeChecked; };
    save.owner = this;
    // run reports a bool; Command::always wraps a handler that has no result of its own to give.
    save.run = Command::always([this] { toggleSaveOnExit(); });
    m_commands.add(save);

    Command quitting = Command::menuItem(fichiers, 60, QStringLiteral("MnuQuitter"),
                                         QStringLiteral("&Quitter"), QStringLiteral("Ctrl+Q"));
    quitting.separatorBefore = true;
    // Slot and position are separate numberings: slots 13, 15 and 16 are notes, calculator and
    // quit, while positions 20, 80 and 110 put the calculator first, then notes, then quit.
    quitting.toolbarSlot = 16;
    quitting.toolbarPosition = 110;
    quitting.tip = QStringLiteral("Quitter");
    quitting.icon = QStringLiteral("quitter");
    quitting.cue = true;
    // The program ends here, or the backup window takes over: no cue.
    quitting.run = [this] {
        quit();
        return false;
    };
    m_commands.add(quitting);

    Command chrono =
        Command::menuItem(QStringLiteral("MnuAffichage"), 10, QStringLiteral("MnuChrono"),
                          QStringLiteral("Par ordre C&hronologique "), QStringLiteral("Ctrl+H"));
    chrono.checkable = true;
    chrono.checked = [this] { return mnuChronoChecked; };
    chrono.owner = this;
    chrono.run = Command::always([this] { toggleChronologicalOrder(); });
    m_commands.add(chrono);
}

void FrmGene::registerToolCommands()
{
    const QString outils = QStringLiteral("MnuOutils");
    Command notes = Command::menuItem(outils, 50, QStringLiteral("MnuNotes"),
                                      QStringLiteral("Notes"), QStringLiteral("F11"));
    notes.toolbarSlot = 13;
    notes.toolbarPosition = 80;
    notes.tip = QStringLiteral("Notes");
    notes.icon = QStringLiteral("notes");
    notes.cue = true;
    // The result decides the cue: openNotes returns true only when an editor took the file, and
    // false once the user has been told of the failure.
    notes.run = [this] { return openNotes(); };
    m_commands.add(notes);

    Command calculator = Command::menuItem(outils, 60, QStringLiteral("MnuCalculatrice"),
                                           QStringLiteral("Calculatrice"), QStringLiteral("F12"));
    calculator.toolbarSlot = 15;
    calculator.toolbarPosition = 20;
    calculator.tip = QStringLiteral("Calculatrice");
    calculator.icon = QStringLiteral("calculatrice");
    calculator.cue = true;
    calculator.run = [this] { return startCalculator(); };
    m_commands.add(calculator);
}

void FrmGene::registerHelpCommands()
{
    const QString aide = QStringLiteral("MnuAide");
    Command sommaire =
        Command::menuItem(aide, 10, QStringLiteral("MnuSommaire"), QStringLiteral("&Sommaire"));
    sommaire.run = Command::always([this] { showHelp(Help::Sommaire); });
    m_commands.add(sommaire);
    Command pointage = Command::menuItem(aide, 20, QStringLiteral("MnuPointage"),
                                         QStringLiteral("Pointage/Rapprochement"));
    pointage.run = Command::always([this] { showHelp(Help::Reconciliation); });
    m_commands.add(pointage);
    Command about =
        Command::menuItem(aide, 30, QStringLiteral("MnuAPropos"), QStringLiteral("A Propos"));
    // showAbout only emits aboutRequested; bringing up the window is left to whatever is connected
    // to that signal.
    about.run = Command::always([this] { showAbout(); });
    m_commands.add(about);
}

// ---------------------------------------------------------------- notes and calculator

bool FrmGene::openNotes()
{
    // Comes before anything else, so the pending entry is dealt with even when no editor can be
    // started afterwards.
    savePendingEntry();
    const QString path = m_book.notesPath();
    // The file the editor opens is made through the book, like every file of the folder;
    // none is left behind when no editor took it.
    const bool made = m_book.makeNotesFile();
    // The tools service may be null; that case takes the same path as an editor that does not
    // answer: clean-up, message, false.
    Tools *tools = m_context.services.tools;
    if (tools && tools->openNotes(path))
        return true;
    // Limits the removal to a file made by this call; notes that were there before stay in place.
    if (made)
        m_book.removeNotesFile();
    m_context.dialogs().inform(
        QStringLiteral("Les notes n'ont pas pu être ouvertes : aucun éditeur de texte ne "
                       "répond pour les fichiers texte sur ce poste.\nFichier des notes : ") +
            path,
        QStringLiteral("Notes"), Dialogs::Icon::Critical);
    return false;
}

// Follows the course of openNotes without the file: pending entry first, then the service, then a
// message when the service is null or fails. No notes file is involved, so a failure has nothing
// to remove.
bool FrmGene::startCalculator()
{
    savePendingEntry();
    Tools *tools = m_context.services.tools;
    if (tools && tools->startCalculator())
        return true;
    m_context.dialogs().inform(
        QStringLiteral("Aucune calculatrice n'a pu être lancée sur ce poste.\nInstallez par "
                       "exemple gnome-calculator, kcalc ou galculator, puis réessayez."),
        QStringLiteral("Calculatrice"), Dialogs::Icon::Critical);
    return false;
}
