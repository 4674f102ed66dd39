#pragma once

#include <QString>

class FrmGene;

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
    static constexpr int NewOperation = 10;

    explicit EntryPanel(FrmGene &gene);

    // Fields, named after their controls.
    QString txtSaisie[FieldCount];
    QString combo1; // label
    QString combo2; // category
    QString combo3; // transfer target
    QString labSolde = QStringLiteral("0");
    bool balanceNegative = false; // the balance field is shown in red
    bool enabled = true;          // false while an archive is reviewed

    int numOpt = NewOperation;
    int numIndex = -1;
    bool modified = false;
    bool textChanged = false;

    // The entry reset: today's date, the other fields empty or "0", new-operation mode.
    void videText();
    // The entry save: checks and normalises the fields, then writes the operation.
    void commandSave();
    // Menu "&Nouvelle Opération" (Ctrl+N).
    void nouvelleOperation();
    // A mouse press on line `row` of the sheet list.
    void sheetPressed(qsizetype row);
    // A double-click on the sheet list: the line pressed last is picked for editing.
    void pick();
    // Deletes the picked line (menu "S&upprimer une Opération", toolbar 7).
    void deletePicked();

private:
    FrmGene &m_gene;
};
