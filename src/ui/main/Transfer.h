#pragma once

#include <QString>

class EntryFields;
struct WindowContext;

// A transfer waiting for its credit line: filled when the debit is confirmed, emptied
// once the receiving account has its line. It lives only in memory, across the switch
// of account between the two halves.
struct PendingTransfer
{
    QString amount; // the debit exactly as typed; a transfer is pending while it is not empty
    QString source; // the account the debit was written in
    QString label;

    bool isPending() const { return !amount.isEmpty(); }
    void clear() { *this = PendingTransfer(); }
};

// Moving money from the open account to another account or folder: the debit is written
// in the open sheet, then the receiving account is opened and gets the matching credit.
// Part of the entry panel: it works on the entry's fields.
class Transfer
{
public:
    Transfer(EntryFields &entry, const WindowContext &context);

    PendingTransfer pending;

    // An account picked in the transfer target chooser: the choice guard, then cliqueCmd7.
    void targetPicked(const QString &name);
    // Runs the transfer to the account named in the target chooser. True when the debit
    // line was written (every refusal, a No or a failed save count as not taken place).
    bool cliqueCmd7();
    // Run by every account opening: writes the credit line of a pending transfer.
    void completeTransfer();

    static QString defaultLabel(); // "Vir.Interne"
    static QString chequeMark();   // "Vir."

private:
    void refuse(const QString &text, const QString &title);
    // The refusals of the amounts: nothing typed, or a credit shown.
    bool amountsAllowTransfer();
    bool confirmed(const QString &target);
    // Writes the debit line in the open account; true when it reached the sheet file.
    bool writeDebit(const QString &target);

    EntryFields &m_entry;
    const WindowContext &m_context;
};
