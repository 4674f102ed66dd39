#pragma once

#include "AccountPanel.h"
#include "CurrencyPanel.h"
#include "EntryPanel.h"
#include "ListEditor.h"
#include "Transfer.h"
#include "Toolbar.h"
#include "core/AppDir.h"
#include "core/Services.h"
#include "ledger/LabelList.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

class Settings;

// The main window "Gestion Bancaire", headless: the open account sheet, the account and
// list choosers, the result label and the caption, with the procedures the other windows
// call (cliqueConte, commandSave, saveBank1 …). Views render its fields and forward the
// user's gestures to it; it talks to the user only through the Dialogs service.
class FrmGene : public QObject
{
    Q_OBJECT

public:
    FrmGene(const AppDir &dir, Settings &settings, const Services &services,
            QObject *parent = nullptr);
    ~FrmGene() override;

    static const QString Title;          // "Gestion Bancaire"
    static const QString ArchivesMarker; // "(Archives)"

    // --- Start-up and quit
    // The main window load, after the view has laid itself out for the screen.
    void load();
    // The one-shot start timer, 200 ms after the load.
    void startTimerFired();
    // The quit sequence (toolbar 16, "&Quitter", closing the window).
    void quit();
    // Rebuilds the settings record from the window and writes it; false when it failed.
    bool quitSaveParam();

    // --- The open sheet
    void cliqueConte();
    void loadSheet();
    void showSheetCaption();
    void totalResultat();
    bool saveBank1();
    bool triRecalcul();
    // Menu "Par ordre C&hronologique ".
    void toggleChronologicalOrder();
    // The entry save; public for the transfer and the planned operations.
    void commandSave() { entry.commandSave(); }
    // The panel reset: entry back to its defaults, overlay panels hidden.
    void resetPanels();
    // The sheet view comes in front of every panel laid over it.
    void showSheetOnTop();
    // The account chooser gets the focus: a pending entry is saved first.
    void accountChooserFocused();
    // A click on an account of the chooser.
    void accountChosen(const QString &name);

    // Writes the credit line of a pending transfer into the account just opened.
    void completeTransfer() { transfer.completeTransfer(); }
    // The transfer to the account in the transfer target chooser; true when it took place.
    bool cliqueCmd7() { return transfer.cliqueCmd7(); }
    // Whether the last sheet save reached the file.
    bool lastSaveSucceeded() const { return m_lastSaveSucceeded; }

    // --- Services and context
    QDate today() const;
    const AppDir &appDir() const { return m_dir; }
    Settings &settings() { return m_settings; }
    const Services &services() const { return m_services; }
    void playCue(const QString &cue);
    // Tells the views that fields changed; the sheet list is told apart, it can be large.
    void notifyChanged() { Q_EMIT stateChanged(); }
    void notifySheetReset() { Q_EMIT sheetReset(); }
    // Asks the views to put the keyboard focus in the control of that name ("TxtSaisie(1)").
    void requestFocus(const QString &controlName) { Q_EMIT focusRequested(controlName); }
    // Opens the program's help at a topic (100 "Sommaire", 160 "Pointage/Rapprochement" …).
    void showHelp(int topic);
    // Menu "A Propos": the about window comes back.
    void showAbout() { Q_EMIT aboutRequested(); }
    // Ends the program at once, without the quit sequence.
    void endProgram()
    {
        m_ending = true;
        Q_EMIT quitRequested();
    }

    // --- Window state, named after the controls
    QString caption = Title;
    QStringList listconte; // account chooser items (also the transfer target items)
    QString listconteText; // account chooser text: the open account
    QStringList list9;     // parent of each account, line for line
    QStringList list1;     // the open account sheet
    qsizetype list1Selected = -1;
    QStringList list5; // scratch list of the re-sort and the sorted views
    QStringList list6; // lines of the sorted-view panel
    QString labResultat;
    bool labResultatNegative = false;
    QString labCourant = QStringLiteral("Frs.");
    QString labKod;
    LabelList combo1Items;   // LabelList
    QStringList combo2Items; // CategoryList

    bool mnuSauvegardeChecked = true; // "&Sauvegarde en quittant"
    bool mnuChronoChecked = false;    // "Par ordre C&hronologique "
    bool mnuParMoisChecked = false;
    bool mnuParLibellesChecked = false;
    bool mnuEnCoursChecked = false;
    bool mnuSupprimerEnabled = false; // "S&upprimer une Opération"

    bool frame1Visible = true;   // sheet view
    bool frame11Visible = false; // multi-account panel
    bool frame12Visible = false; // sorted-view panel
    bool frame10Visible = false; // archive panel

    EntryPanel entry;          // Frame5 and Frame7
    AccountPanel accountPanel; // Frame2
    ListEditor frame4;         // label editor "Libellés"
    ListEditor frame3;         // category editor "Catégories"
    CurrencyPanel currency;    // Frame8
    Transfer transfer;         // the transfer scratch of Frame7
    Toolbar toolbar;           // Picture1's buttons CmdClas and the tip box Txttool1

Q_SIGNALS:
    void stateChanged();
    void sheetReset();
    void quitRequested();
    void focusRequested(const QString &controlName);
    void aboutRequested();

private:
    void applySettings();
    void selectLastLine();

    AppDir m_dir;
    Settings &m_settings;
    Services m_services;
    bool m_lastSaveSucceeded = true;
    bool m_ending = false;
};
