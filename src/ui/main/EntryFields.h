#pragma once

#include <QString>

// The fields of one operation being typed or changed in the entry panel (Frame5) and its
// hidden state (Frame7): what the entry panel owns and lends to the parts that work on it,
// the transfer and the second-currency boxes, which read and change them through the
// procedures below.
class EntryFields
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

    const QString &text(Field field) const { return txtSaisie[field]; }
    void setText(Field field, const QString &text) { txtSaisie[field] = text; }
    const QString &label() const { return combo1; }
    void setLabel(const QString &text) { combo1 = text; }
    const QString &transferTarget() const { return combo3; }
    void setTransferTarget(const QString &text) { combo3 = text; }
    int positionCode() const { return numOpt; } // NumOpt
    // The entry shows a line of the sheet, picked to be changed.
    bool linePicked() const { return numOpt >= LastLine && numOpt <= OtherLine; }
    // An amount of the entry changed (Modified).
    void setAmountChanged() { modified = true; }
    // The entry holds a new operation put there whole: its amounts changed, its texts too
    // when `texts`.
    void setNewOperation(bool texts)
    {
        numOpt = NewOperation;
        modified = true;
        textChanged = textChanged || texts;
    }

protected:
    QString txtSaisie[FieldCount];
    QString combo1; // label
    QString combo2; // category
    QString combo3; // transfer target
    QString labSolde = QStringLiteral("0");
    bool balanceNegative = false;   // the balance field is shown in red
    bool txtSaisie5Enabled = false; // the balance field; it is never typed
    bool enabled = true;            // false while an archive line is looked at
    // "S&upprimer une Opération" and its button act on a picked line only.
    bool deleteEnabled = false;

    int numOpt = NewOperation;
    qsizetype numIndex = -1;
    bool modified = false;
    bool textChanged = false;
};
