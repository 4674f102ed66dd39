#pragma once

#include "ui/WindowState.h"
#include "ui/main/EntryFields.h"
#include "ui/main/EuroFields.h"
#include "ui/main/Transfer.h"

#include <QString>
#include <QStringList>
#include <optional>

struct EntryDraft;
struct LedgerLine;
struct WindowContext;

// The entry panel under the sheet (Frame5) and the hidden entry state (Frame7): the fields
// of one operation being typed or changed, the two change flags and the position code, with
// the transfer and the second-currency boxes that work on them. The fields are its own:
// others read them and change them through its procedures, and only its parts (the
// transfer, the second-currency boxes) are lent them.
class EntryPanel : public WindowState, private EntryFields
{
    Q_OBJECT

public:
    using EntryFields::Combo;
    using EntryFields::Field;
    using EntryFields::Position;
    using enum EntryFields::Field;
    using enum EntryFields::Combo;
    using enum EntryFields::Position;

    static QString transferAdvice();
    static QString commaRefused();

    explicit EntryPanel(const WindowContext &context);

    Transfer transfer; // the transfer scratch of Frame7
    EuroFields euro;   // Txteuro(2) to Txteuro(5), Label25, Label33

    // --- The fields and the entry state, as they stand
    using EntryFields::label;
    using EntryFields::positionCode;
    using EntryFields::text;
    using EntryFields::transferTarget;
    const QString &category() const { return combo2; }
    const QString &startingBalance() const { return labSolde; } // LabSolde
    bool isBalanceNegative() const { return balanceNegative; }
    bool isBalanceEnabled() const { return txtSaisie5Enabled; }
    bool isEnabled() const { return enabled; }
    bool isDeleteEnabled() const { return deleteEnabled; }
    qsizetype pickedRow() const { return numIndex; } // NumIndex
    bool isModified() const { return modified; }
    bool isTextChanged() const { return textChanged; }
    // Something typed that the next save would record.
    bool hasPendingChange() const { return modified || textChanged; }

    // --- What the main window does to the entry
    // Another window's operation put in the fields, as typing would: the entry then counts
    // as changed.
    void fill(const EntryDraft &draft);
    // An account was opened: new-operation mode, nothing typed.
    void accountOpened();
    // The sheet was saved and its balance shown (TotalRésultat): nothing left to write.
    void sheetSaved() { modified = false; }
    // The panel reset's part in the entry: the fields back to their defaults, the entry open.
    void panelReset();

    // What the combos offer: the book's labels, categories and accounts.
    const QStringList &labelChoices() const;
    const QStringList &categoryChoices() const;
    const QStringList &transferChoices() const;

    // The entry reset: today's date, the other fields empty or "0", new-operation mode.
    void videText();
    // The entry save: checks and normalises the fields, then writes the operation.
    void commandSave();
    // Menu "&Nouvelle Opération" (Ctrl+N): an empty entry, the cursor in the cheque number.
    void nouvelleOperation();
    // A mouse press on line `row` of the sheet list (-1: below the last line).
    void sheetPressed(qsizetype row);
    // A double-click on the sheet list: the line pressed last is picked for editing.
    void pick();
    // Deletes the picked line (menu "S&upprimer une Opération").
    void deletePicked();
    // Toolbar 7: the same, or why nothing is picked; true when the deletion was asked for.
    bool deleteOperation();

    // --- What the view forwards from the fields
    // The longest text a field takes (0: no limit).
    static int maxLength(Field field);
    // Whether an edit that inserts `typed` ("" for a deletion) and leaves the field holding
    // `after` is taken. A comma in an amount is explained to the user.
    bool acceptText(Field field, const QString &after, const QString &typed);
    // The user changed a field to `text` (typed, pasted from a menu, dropped). Nothing when
    // it is taken; when it is refused, the field shows its text as it was and the cursor goes
    // back to the returned position.
    std::optional<int> userEdited(Field field, const QString &text);
    // The user changed a field (an edit that acceptText took).
    void fieldEdited(Field field, const QString &text);
    // A mouse press (or, in the mark, the space bar) in a field.
    void fieldPressed(Field field);
    // A mouse press in one of the combos.
    void comboPressed();
    // A field got the keyboard focus.
    void fieldFocused(Field field);
    // A key went up in an amount field.
    void amountKeyReleased(Field field);
    // Text typed into a combo, or an entry picked from its list.
    void comboEdited(Combo combo, const QString &text);
    void comboPicked(Combo combo, const QString &text);
    // A click on a heading of the panel, on the panel itself or on the sheet view.
    void panelClicked();

private:
    void registerCommands();
    void cmdsavOpt0();
    void cmdsavOpt1();
    void cmdSavOpt2();
    void cmdSavOpt3();
    void cmdSavOpt4();
    void cmdSavOpt10();
    void rewritePicked();
    // Says why nothing can be written and empties the entry: no sheet open, or one holding a
    // line that cannot be read.
    bool refuseWithoutReadableSheet();
    // A date field that holds no date is said, and nothing is written.
    bool refuseUnreadableDate();
    void runWriter();
    void normaliseFields();
    void offerNewListEntries();
    LedgerLine entryFields() const;
    bool pickedLineConsolidated() const;
    bool pickedLineExists() const;
    bool reviewingArchive() const;
    // The sheet changed: show it with `row` selected, then save it.
    void sheetChanged(qsizetype row);
    QString &comboText(Combo combo);

    const WindowContext &m_context;
};
