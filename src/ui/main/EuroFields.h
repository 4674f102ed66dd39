#pragma once

#include <QString>

class EntryFields;
struct WindowContext;
class WindowState;

// The second-currency boxes: the entry's debit, credit and balance (Txteuro(3) to
// Txteuro(5), caption Label33) and the final balance under the sheet (Txteuro(2), caption
// Label25). They show the entry's amounts converted at the book's rate, and typing in the
// debit or the credit box converts back into the entry.
class EuroFields
{
public:
    // Txteuro(i) indices.
    enum Field
    {
        FinalBalance = 2,
        EuroDebit = 3,
        EuroCredit = 4,
        EuroBalance = 5,
        FieldCount = 6
    };
    static constexpr int MaxLength = 10;
    static QString captionPrefix(); // "Valeurs en : "

    // `owner` is the window whose change signal repaints these boxes.
    EuroFields(EntryFields &entry, const WindowContext &context, WindowState &owner);

    QString txteuro[FieldCount] = {
        {}, {}, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    QString label25; // caption beside Txteuro(2)
    QString label33; // caption of the entry's second-currency row
    // The boxes and their captions follow the dual entry setting when it is applied only.
    bool euroFieldsVisible = false;

    bool dualEntry() const;
    // The boxes follow the dual entry setting once it is applied ("Enregistrer").
    void currencyApplied();
    // At start-up the captions are shown as well, before the first account opens.
    void loadSettings();

    // Recomputes the second-currency boxes from the entry and the final balance shown.
    void valeursEuro(const QString &finalBalance);
    // Recomputes the entry's debit and credit from Txteuro(3) and Txteuro(4).
    void valeursFrs();

    // Triggers that live in the entry panel.
    void debitKeyReleased(const QString &finalBalance);
    void creditKeyReleased(const QString &finalBalance);
    void operationPicked(const QString &finalBalance);
    // The entry reset empties the entry's boxes and both captions.
    void clearEntryFields();

    // Typing in Txteuro(3) / Txteuro(4).
    void euroFieldEntered(int field);
    void euroFieldClicked(int field);
    // Decides whether `inserted` (a typed key or a paste) may go in; `result` is the box's
    // text as it would become. A comma shows the "Erreur : Virgule" message.
    bool acceptEuroInput(int field, const QString &inserted, const QString &result);
    void euroFieldEdited(int field, const QString &text);
    // Converts back only after an edit: a key that changes nothing (Tab into a box filled
    // from a picked line) must not replace the stored amount with its rounded round trip.
    void euroKeyReleased(int field);

private:
    void showCaptions();

    EntryFields &m_entry;
    const WindowContext &m_context;
    WindowState &m_owner;
    bool m_edited[FieldCount] = {};
};
