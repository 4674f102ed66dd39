#pragma once

#include <QString>

class CombinedView;

// What another window puts in the main window's entry panel before it saves it or runs the
// transfer: the cheque number, the two amounts, the label and the transfer target.
struct EntryDraft
{
    QString cheque;
    QString debit;
    QString credit;
    QString label;
    QString transferTarget;
};

// The main window's procedures that the other windows call: the one way they act on it.
// Everything else they need is in the book.
class MainWindow
{
public:
    virtual ~MainWindow() = default;

    // Opens the account named in the book (the chooser's text): CliqueConte.
    virtual void cliqueConte() = 0;
    // Opens that account: it becomes the chooser's text, then cliqueConte.
    virtual void openAccount(const QString &name) = 0;
    // The entry save: CommandSave.
    virtual void commandSave() = 0;
    // CommandSave when the entry holds something typed and not saved yet.
    virtual void savePendingEntry() = 0;
    // Fills the entry panel as typing would, the entry then counting as changed.
    virtual void fillEntry(const EntryDraft &draft) = 0;
    // The access code in its stored form, as the next write of the settings takes it (LabKod).
    virtual void setLabKod(const QString &storedCode) = 0;
    // The transfer to the account in the transfer chooser; true when it took place.
    virtual bool cliqueCmd7() = 0;
    // Writes the open sheet when the entry changed it: SaveBank1. False when that failed.
    virtual bool saveBank1() = 0;
    // Whether the last sheet save reached the file.
    virtual bool lastSaveSucceeded() const = 0;
    // The entry reset: VideText.
    virtual void videText() = 0;
    // The window caption for what is shown: ShowSheetCaption.
    virtual void showSheetCaption() = 0;
    // The combined view of several accounts in the multi-account panel, in place of the
    // sheet: no account is open while it is shown.
    virtual void showCombinedView(CombinedView &&view) = 0;
    // The final balance from the sheet: TotalRésultat.
    virtual void totalResultat() = 0;
    // The final balance as shown (LabResultat).
    virtual QString resultText() const = 0;
    // Recomputes the second-currency amounts of the entry and of the final balance.
    virtual void valeursEuro() = 0;
    // The entry back to its defaults, the panels laid over the sheet put away: ResetPanels.
    virtual void resetPanels() = 0;
    // The sheet in front of every panel laid over it.
    virtual void showSheetOnTop() = 0;
    // Shows or hides the sheet view itself (Frame1).
    virtual void setSheetVisible(bool visible) = 0;
    // Whether the sheet view itself is shown.
    virtual bool sheetVisible() const = 0;
    // The line of the sheet list that is current; -1 for none.
    virtual void selectLine(qsizetype row) = 0;
    // Opens line `row` of the sheet for editing, as a double-click on it does.
    virtual void openOperation(qsizetype row) = 0;
    // Takes the mark off "Par ordre C&hronologique ": later saves no longer sort the sheet.
    virtual void clearChronologicalOrder() = 0;
    // Whether "Par ordre C&hronologique " is checked: every save ends with the re-sort.
    virtual bool chronologicalOrder() const = 0;
    // The re-sort of the open sheet by date, written: TriRecalcul. False when it stopped.
    virtual bool triRecalcul() = 0;
    // The sorted-view panel put away, its lines gone (a pick, a toolbar button).
    virtual void hideSortedViews() = 0;
    // The combined view the multi-account panel shows in place of the sheet, as the book
    // holds its sheets now; null while the panel is put away. The windows that list lines
    // read them from it.
    virtual const CombinedView *combinedView() const = 0;
    // Puts the keyboard focus in the control of that name ("TxtSaisie(1)").
    virtual void requestFocus(const QString &controlName) = 0;
    // Runs a command of the menus or the toolbar by its name ("MnuEuro").
    virtual void runCommand(const QString &id) = 0;
    // The main window in front of the program's other windows.
    virtual void raiseWindow() = 0;
    // Ends the program at once, without the quit sequence.
    virtual void endProgram() = 0;
    // The check mark of "&Sauvegarde en quittant".
    virtual bool saveOnExit() const = 0;
    virtual void setSaveOnExit(bool checked) = 0;
    // Rebuilds the settings record from the window and writes it (QuitSaveParam).
    virtual bool quitSaveParam() = 0;
    // While an archive is looked at: the toolbar strip hidden (which uncovers "Retour  feuille
    // de Comptes"), the final balance empty, the entry locked and `caption` in the title
    // bar. Off: the strip comes back.
    virtual void setArchiveReview(bool reviewing, const QString &caption) = 0;
};
