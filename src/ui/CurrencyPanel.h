#pragma once

#include <QString>

class FrmGene;
class Settings;

// The currency panel (Frame8): its fields are the currency settings themselves, so an edit
// acts at once on every later conversion. It also holds the second-currency fields of the
// entry panel (Txteuro(3) to Txteuro(5), Label33) and of the sheet (Txteuro(2), Label25).
class CurrencyPanel
{
public:
    enum Value
    {
        ExchangeRate = 0,
        SecondCurrency = 1,
        DualEntry = 2,
        BaseCurrency = 3
    };
    // Txteuro(i) indices.
    enum EuroField
    {
        FinalBalance = 2,
        EuroDebit = 3,
        EuroCredit = 4,
        EuroBalance = 5,
        EuroFieldCount = 6
    };
    static constexpr int MaxLength = 10; // TxtVal(0), (1), (3), Txteuro(3), (4)
    static const QString DefaultRate;    // "6.543"
    static const QString DefaultSecond;  // "Euro"
    static const QString DefaultDual;    // "0"
    static const QString DefaultBase;    // "Frs."
    static const QString CaptionPrefix;  // "Valeurs en : "

    explicit CurrencyPanel(FrmGene &gene);

    QString txtVal[4] = {DefaultRate, DefaultSecond, DefaultDual, DefaultBase};
    bool check1 = false; // "Valeurs en double saisies  ?"
    bool visible = false;

    QString txteuro[EuroFieldCount] = {
        {}, {}, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    QString label25; // caption beside Txteuro(2), under the sheet
    QString label33; // caption of the entry's second-currency row
    // Txteuro(2) to Txteuro(5), Label25 and Label33: they follow DualEntry at start-up and
    // on "Enregistrer" only.
    bool euroFieldsVisible = false;

    bool dualEntry() const;

    // The main window load: the fields, the captions and the visibility from the record.
    void loadSettings(const Settings &settings);

    // Menu "Outils" › "E&uro" (Ctrl+U), toolbar 9: the panel in front, centred.
    void open();
    void setCheck1(bool ticked);
    // Typing in TxtVal(0): only digits and the point; backspace and deletions always pass.
    static bool acceptRateInput(const QString &inserted);
    void enregistrer();
    void fermer();
    void aide();

    // Recomputes the second-currency fields from the entry and the final balance.
    void valeursEuro();
    // Recomputes the entry's debit and credit from Txteuro(3) and Txteuro(4).
    void valeursFrs();

    // Triggers that live in the entry panel.
    void debitKeyReleased();
    void creditKeyReleased();
    void operationPicked();
    // The entry reset empties the entry's second-currency boxes and both captions.
    void clearEntryFields();

    // Typing in Txteuro(3) / Txteuro(4).
    void euroFieldEntered(int field);
    void euroFieldClicked(int field);
    // Decides whether `inserted` (a typed key or a paste) may go in; `result` is the field's
    // text as it would become. A comma shows the "Erreur : Virgule" message.
    bool acceptEuroInput(int field, const QString &inserted, const QString &result);
    // The user changed the text of Txteuro(3) / Txteuro(4).
    void euroFieldEdited(int field, const QString &text);
    // Converts back only after an edit: a key that changes nothing (Tab into a field filled
    // from a picked line) must not replace the stored amount with its rounded round trip.
    void euroKeyReleased(int field);

private:
    void showCaptions();

    FrmGene &m_gene;
    bool m_edited[EuroFieldCount] = {};
};
