#pragma once

#include "app/Book.h"
#include "core/Services.h"
#include "ui/CommandTable.h"
#include "ui/Cues.h"
#include "ui/GestureDialogs.h"
#include "ui/MainWindow.h"
#include "ui/Toolbar.h"
#include "ui/WindowContext.h"
#include "ui/WindowState.h"
#include "ui/access/FrmPass.h"
#include "ui/archive/ArchivePanel.h"
#include "ui/archive/FrmCopy.h"
#include "ui/archive/FrmRevoir.h"
#include "ui/bankimport/ExportCommand.h"
#include "ui/bankimport/FrmImport.h"
#include "ui/calendar/FrmCalend.h"
#include "ui/copies/FrmRestaurer.h"
#include "ui/listings/SortedViewPanel.h"
#include "ui/main/AccountPanel.h"
#include "ui/main/CurrencyPanel.h"
#include "ui/main/EntryPanel.h"
#include "ui/main/ListEditor.h"
#include "ui/main/SearchBar.h"
#include "ui/main/UndoCommands.h"
#include "ui/planned/FrmFutur.h"
#include "ui/reconcile/MultiAccountPanel.h"
#include "ui/reconcile/MultiSelection.h"
#include "ui/statements/FrmEtat.h"

#include <QDate>
#include <QString>
#include <optional>

// The main window "Gestion Bancaire", headless: the sheet list's selection, the account
// chooser, the result label, the caption and the menu marks, with the procedures the other
// windows call through MainWindow. It composes the panels laid in and over it; the data is
// the book's. Views render its fields and forward the user's gestures to it; it talks to
// the user only through the Dialogs service.
class FrmGene : public WindowState, public MainWindow
{
    Q_OBJECT

public:
    FrmGene(Book &book, const Services &services, QObject *parent = nullptr);
    ~FrmGene() override;

    static QString title(); // "Gestion Bancaire"

    Book &book() { return m_book; }
    const Book &book() const { return m_book; }
    CommandTable &commands() { return m_commands; }
    QDate today() const { return m_context.today(); }

    // --- Start-up and quit
    // The main window load, after the view has laid itself out for the screen.
    void load();
    // The one-shot start timer, 200 ms after the load.
    void startTimerFired();
    // The quit sequence (toolbar 16, "&Quitter", closing the window).
    void quit();
    // Rebuilds the settings record from the window and writes it; false when it failed.
    bool quitSaveParam() override;
    // The quit sequence has ended the program (or is ending it).
    bool ending() const { return m_ending; }

    // --- MainWindow
    void cliqueConte() override;
    void openAccount(const QString &name) override;
    void commandSave() override;
    void savePendingEntry() override;
    void fillEntry(const EntryDraft &draft) override;
    void setLabKod(const QString &storedCode) override;
    bool cliqueCmd7() override;
    bool saveBank1() override;
    bool lastSaveSucceeded() const override { return m_lastSaveSucceeded; }
    void videText() override;
    void showSheetCaption() override;
    void showCombinedView(CombinedView &&view) override;
    void totalResultat() override;
    QString resultText() const override { return labResultat; }
    void valeursEuro() override;
    void resetPanels() override;
    void showSheetOnTop() override;
    void setSheetVisible(bool visible) override;
    bool sheetVisible() const override { return frame1Visible; }
    void selectLine(qsizetype row) override;
    void openOperation(qsizetype row) override;
    void clearChronologicalOrder() override;
    void hideSortedViews() override { frame12.hide(); }
    const CombinedView *combinedView() const override;
    void requestFocus(const QString &controlName) override;
    void runCommand(const QString &id) override;
    void raiseWindow() override { Q_EMIT raiseRequested(); }
    void endProgram() override;
    bool saveOnExit() const override { return mnuSauvegardeChecked; }
    void setSaveOnExit(bool checked) override;
    void setArchiveReview(bool reviewing, const QString &shown) override;

    // --- The open sheet
    void loadSheet();
    // The caption "<account> <n> Ecritures - Dernier accès : <time of the file>".
    void refreshCaption();
    bool triRecalcul() override;
    bool chronologicalOrder() const override { return mnuChronoChecked; }
    // Menu "Par ordre C&hronologique ".
    void toggleChronologicalOrder();
    // Menu "&Sauvegarde en quittant".
    void toggleSaveOnExit();
    // The account chooser gets the focus: a pending entry is saved first.
    void accountChooserFocused();
    // A click on an account of the chooser.
    void accountChosen(const QString &name);
    // Writes the credit line of a pending transfer into the account just opened.
    void completeTransfer();

    // Opens the program's help at a topic (100 "Sommaire", 160 "Pointage/Rapprochement" …).
    void showHelp(int topic);
    // F1: the help at the topic of what the main window shows in front.
    int helpTopic() const;
    void showHelpHere() { showHelp(helpTopic()); }
    // Menu "A Propos": the about window comes back.
    void showAbout() { Q_EMIT aboutRequested(); }

    // --- Window state, named after the controls
    QString caption = title();
    qsizetype selectedLine = -1; // the current line of the sheet list List1
    QString labResultat;
    bool labResultatNegative = false;
    QString labCourant = QStringLiteral("Frs.");
    QString labKod;

    bool mnuSauvegardeChecked = true; // "&Sauvegarde en quittant"
    bool mnuChronoChecked = false;    // "Par ordre C&hronologique "
    bool frame1Visible = true;        // the sheet view

private:
    // Declared before the panels: they register their commands in it as they are built.
    Book &m_book;
    Cues m_cues;
    std::optional<GestureDialogs> m_dialogs; // over the services' own boxes
    CommandTable m_commands;
    WindowContext m_context;

public:
    EntryPanel entry;          // Frame5 and Frame7
    AccountPanel accountPanel; // Frame2
    ListEditor frame4;         // label editor "Libellés"
    ListEditor frame3;         // category editor "Catégories"
    CurrencyPanel currency;    // Frame8
    Toolbar toolbar;           // the tip box and pressed state of Picture1's buttons
    SortedViewPanel frame12;   // the sorted views and the printed listings
    MultiSelection frame9;     // the multi-selection chooser
    MultiAccountPanel frame11; // the multi-account panel and its "Equilibre"
    FrmFutur futur;            // the planned-operations window, loaded when needed
    FrmPass pass;              // the access-code window
    FrmEtat etat;              // the statements window
    FrmCalend calendar;        // the calendar
    FrmCopy copy;              // the backup window
    FrmRevoir revoir;          // the archive chooser and the review "(Archives)"
    ArchivePanel frame10;      // the archive panel
    UndoCommands undoCommands; // "Annuler" and "Rétablir" of the "Comptes" menu
    FrmRestaurer restaurer;    // the copies kept of the data files, and their restore
    FrmImport import;          // a bank statement imported into the open account
    ExportCommand exporting;   // the sheet, or the sorted view shown, written as CSV or QIF
    SearchBar search;          // Ctrl+F over the sheet

Q_SIGNALS:
    // The sheet list's current line changed (selectedLine).
    void selectionChanged();
    void quitRequested();
    void focusRequested(const QString &controlName);
    void aboutRequested();
    void raiseRequested();

private:
    // The services the windows are given: their boxes tell the gesture so far first.
    Services withGestureDialogs(const Services &services);
    void registerCommands();
    void registerMenus();
    void registerFileCommands();
    void registerToolCommands();
    void registerHelpCommands();
    void bookChanged(const Book::Changes &changes);
    void applySettings();
    void selectLastLine();
    bool openNotes();
    bool startCalculator();

    bool m_lastSaveSucceeded = true;
    bool m_selectionHeld = false; // told when the gesture ends
    bool m_ending = false;
};
