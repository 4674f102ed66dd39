#pragma once

#include <QString>

class FrmGene;
struct LedgerLine;

// The entry panel under the sheet (Frame5) and the hidden entry state (Frame7): the fields
// of one operation being typed or changed, the two change flags and the position code.
class EntryPanel
{
public:
    // TxtSaisie(i) indices.
    enum Field
    {
        Date = 0,
        Cheque = 1,
        Info = 2,
        Debit = 3,
        Credit = 4,
        Balance = 5,
        Mark = 6,
        FieldCount = 7
    };
    // The three combos, numbered as their controls.
    enum Combo
    {
        LabelCombo = 1,
        CategoryCombo = 2,
        TransferCombo = 3
    };
    // Position codes: a new operation, or where the picked line stands.
    enum Position
    {
        LastLine = 1,
        FirstLine = 2,
        OnlyLine = 3,
        OtherLine = 4,
        NewOperation = 10
    };

    static const QString TransferAdvice;
    static const QString CommaRefused;

    explicit EntryPanel(FrmGene &gene);

    // Fields, named after their controls.
    QString txtSaisie[FieldCount];
    QString combo1; // label
    QString combo2; // category
    QString combo3; // transfer target
    QString labSolde = QStringLiteral("0");
    bool balanceNegative = false;   // the balance field is shown in red
    bool txtSaisie5Enabled = false; // the balance field; it is never typed
    bool enabled = true;            // false while an archive line is looked at

    int numOpt = NewOperation;
    qsizetype numIndex = -1;
    bool modified = false;
    bool textChanged = false;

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
    // Deletes the picked line (menu "S&upprimer une Opération", toolbar 7).
    void deletePicked();

    // --- What the view forwards from the fields
    // The longest text a field takes (0: no limit).
    static int maxLength(Field field);
    // Whether an edit that inserts `typed` ("" for a deletion) and leaves the field holding
    // `after` is taken. A comma in an amount is explained to the user.
    bool acceptText(Field field, const QString &after, const QString &typed);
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
    void cmdsavOpt0();
    void cmdsavOpt1();
    void cmdSavOpt2();
    void cmdSavOpt3();
    void cmdSavOpt4();
    void cmdSavOpt10();
    void rewritePicked();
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

    FrmGene &m_gene;
};
