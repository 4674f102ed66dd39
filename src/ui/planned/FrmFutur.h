#pragma once

#include "ledger/LabelList.h"
#include "ui/CommandTable.h"
#include "ui/Toolbar.h"
#include "ui/WindowState.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct PlannedOperation;
struct WindowContext;

// The planned-operations window "Opérations futures" (frmfutur), headless: the list of
// planned operations with its header, the planned-entry panel under it, the options frame,
// its own menus and toolbar (its command table) and the due check with the execution into
// the account sheets. It is built once with the main window but counts as loaded only
// between a load and a close: a load reads the files afresh, a close forgets everything the
// files do not hold.
class FrmFutur : public WindowState
{
    Q_OBJECT

public:
    // Txtfutur(i) indices.
    enum Field
    {
        DateBox = 0,
        DebitBox = 3,
        CreditBox = 4,
        FieldCount = 5
    };
    // Combfutur(i) indices.
    enum Choice
    {
        PeriodicityChoice = 0,
        LabelChoice = 1,
        CreditAccountChoice = 2,
        DebitAccountChoice = 3,
        ChoiceCount = 4
    };
    // Txteuro(i) indices of the panel.
    enum EuroBox
    {
        EuroDebit = 3,
        EuroCredit = 4,
        EuroCount = 5
    };
    // The toolbar's slots, left to right; Retour is a push button among the images.
    enum Tool
    {
        CalendarTool,
        AddTool,
        ReturnTool,
        ExecuteTool,
        SaveTool,
        NotesTool,
        CalculatorTool,
        DeleteTool,
        QuitTool,
        ToolCount
    };
    static constexpr int TipDelayMs = 500;
    static constexpr int BoxLimit = 10;
    static constexpr int OptionLimit = 2;

    static QString title();  // "Opérations futures"
    static QString header(); // the one-row header over the list

    explicit FrmFutur(const WindowContext &context);

    // The window's menus and toolbar buttons, and the state of its tip box.
    CommandTable &commands() { return m_commands; }
    Toolbar &toolbar() { return m_toolbar; }

    // --- Loading and closing
    bool loaded = false;
    bool visible = false;
    // From the main window: its pending entry saved, a fresh load, shown.
    void open();
    // Reads the lists and the planned operations afresh, without showing the window.
    void load();
    // Loads the window unless it is loaded (for the windows that read the list).
    void ensureLoaded();
    // "Fermer", the window's close box: the main window in front, nothing saved.
    void close();
    // "Retour Feuille de comptes": a pending entry saved first.
    void retour();
    // "Quitter ": the settings as they stand written, then the question.
    void quitter();
    // The main window's start timer: a hidden load, then the due check.
    void startupCheck();

    // --- The list
    QStringList listfutur; // the planned-operation lines, in list order
    qsizetype currentRow = -1;
    qsizetype numLine = -1; // the picked line; -1 for none
    bool entryChanged = false;
    bool executeEnabled() const { return numLine >= 0; }
    const QStringList &labelChoices() const { return m_labels.items(); }
    QStringList periodicityChoices;
    QStringList accountChoices; // both account lists
    // A label added with the main window's label editor is offered here at once.
    void addLabelChoice(const QString &label);
    // A single click on a line, on the list's frame or on the panel's background.
    void listClicked(qsizetype row);
    void backgroundClicked();
    // A double-click on a line picks it.
    void listDoubleClicked(qsizetype row);

    // --- The planned-entry panel
    QString txtfutur[FieldCount];
    QString combfutur[ChoiceCount];
    QString txteuro[EuroCount];
    QString labfutur8; // the currency caption
    void misAjour();
    // "Nouvelle Opération", "Ajouter une Opération Future".
    void newEntry();
    void ligneActive();
    // "Enregistrer": creates the typed operation, or modifies the picked one.
    void save();
    // Runs save when the entry changed: before a click, a menu or a toolbar command.
    void savePending();
    void modify();
    // "Supprimer une Opération" (the menu saves a pending entry first, the toolbar not).
    void remove(bool savePendingFirst);
    // The second-currency amounts from the entry-currency ones (Euro), and back.
    void valeursEuro();
    void valeursFrs();

    // --- What the view forwards from the panel
    static int maxLength(Field field) { return field == DateBox ? 10 : BoxLimit; }
    // Whether `inserted` may go in, leaving the box holding `result`. A comma in an amount
    // is explained to the user.
    bool acceptText(Field field, const QString &inserted, const QString &result);
    bool acceptEuro(EuroBox box, const QString &inserted, const QString &result);
    void fieldEdited(Field field, const QString &text);
    void choiceEdited(Choice choice, const QString &text);
    void euroEdited(EuroBox box, const QString &text);
    // A click in the debit or credit box of either currency.
    void amountClicked(bool debit);
    void amountKeyReleased(Field field);
    void euroKeyReleased(EuroBox box);
    void euroFocused(EuroBox box);

    // --- The options frame
    bool optionsVisible = false;
    QString txtOption; // days of anticipation
    void showOptions();
    // A double-click on the frame.
    void hideOptions();
    // "Enregistrer / Fermer".
    void saveOptions();
    bool acceptOption(const QString &inserted, const QString &result) const;
    void optionEdited(const QString &text);

    // --- Due check and execution
    int dueCounter = 0; // LabNbrFutur
    void veilleDat();
    // "Exécuter une Opération " (fromMenu) or the toolbar's "Exécuter l'opération sélectionnée".
    void execute(bool fromMenu);

    // --- The toolbar
    bool toolAvailable(Tool tool) const;
    // A click on a tool: its command of the window's table.
    void runTool(Tool tool);
    // "     ?": the help at the planned operations.
    void showHelp();

Q_SIGNALS:
    void focusRequested(const QString &controlName);

private:
    // The main window's entries that open this window.
    void registerCommands();
    // This window's own menus and toolbar.
    void registerMenus();
    void registerMenuItems();
    void registerTools();
    void unload();
    // After an undo or a redo: the list as the book holds it now.
    void followPlannedFile();
    void readLabels();
    void readAccounts();
    void readPlanned();
    void clearPanel();
    // The panel's fields as one operation, amounts and texts cut to their columns.
    PlannedOperation panelOperation() const;
    void normaliseAmounts();
    // The due date read and written dd/mm/yyyy, today when empty; false when refused.
    bool readDate();
    bool creationRefused();
    void refuse(const QString &text, const QString &title);
    // Writes the list (deletes the file when asked and the list is empty); on failure tells
    // why, and the list goes back to `before`.
    bool writeList(const QStringList &before, bool deleteWhenEmpty = false);

    enum class Outcome
    {
        Done,      // entered and the list saved
        Stopped,   // a refusal, a No or a failure: the chain ends here
        PassedOver // a line that can never run (its amounts, its accounts): said, the chain
                   // goes on without it
    };
    // The due check's steps up to the operation picked; false when nothing is to run.
    bool dueStep();
    // Runs the operations that fall due one after the other; true when one went through.
    bool runDueChain();
    // Execute from its checks to the list saved.
    Outcome executePicked();
    // The operation named in messages: "l'opération du 19/12/2026 « Loyer »".
    static QString operationName(const PlannedOperation &op);
    bool amountsRefused(const PlannedOperation &op);
    bool directionRefused(const PlannedOperation &op);
    bool executeCredit(const PlannedOperation &op);
    bool executeDebit(const PlannedOperation &op);
    bool executeTransfer(const PlannedOperation &op);
    // Whether the operation's accounts are in the account list; says so when one is not.
    bool accountsKnown(const PlannedOperation &op);
    bool openKnownAccount(const QString &account);
    bool enterInSheet(const QString &account, const PlannedOperation &op);
    bool consumePicked();

    const WindowContext &m_context;
    CommandTable m_commands;
    Toolbar m_toolbar;
    LabelList m_labels;
    bool m_fileUnread = false;
    QStringList m_plannedSeen; // the book's list as this window last read or wrote it
    QString m_unreadWhy;
    bool m_euroEdited[EuroCount] = {};
    // Lines the due check said it cannot run, since this load: not proposed again.
    QSet<QString> m_passedOver;
};
