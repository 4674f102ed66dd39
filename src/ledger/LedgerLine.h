#pragma once

#include "core/Amount.h"

#include <QString>

// One operation as one fixed-column line of an account sheet:
//   1-12 date, 13-22 cheque number, 23-46 label, 47-59 debit, 60-72 credit, 73-76 mark,
//   77-91 balance, 92-105 gap, 106-129 info, 130- category (not padded).
struct LedgerLine
{
    QString date;
    QString cheque;
    QString label;
    QString debit; // amount texts as they stand in the line
    QString credit;
    QString mark; // "", "P" ticked, "E" consolidated
    QString balance;
    QString info;
    QString category;

    // Pads each field into its columns; fields are expected to be cut to their limits.
    QString compose() const;
    // Reads a line back; missing columns read as empty.
    static LedgerLine read(QStringView line);

    Amount debitValue() const { return Amount::read(debit); }
    Amount creditValue() const { return Amount::read(credit); }
    Amount balanceValue() const { return Amount::read(balance); }

    static constexpr int DateWidth = 12;
    static constexpr int ChequeWidth = 10;
    static constexpr int LabelWidth = 24;
    static constexpr int AmountWidth = 13;
    static constexpr int MarkWidth = 4;
    static constexpr int BalanceWidth = 15;
    static constexpr int GapWidth = 14;
    static constexpr int InfoWidth = 24;
    static constexpr int DebitColumn = 46;   // 0-based start of columns 47-59
    static constexpr int CreditColumn = 59;  // 0-based start of columns 60-72
    static constexpr int BalanceColumn = 76; // 0-based start of columns 77-91
    static constexpr int MarkColumn = 72;    // 0-based start of columns 73-76

    // Fields cut by the writers before a line is composed.
    static constexpr int TextLimit = 22;
    static constexpr int AmountLimit = 10;
    static constexpr int BalanceLimit = 12;
};

namespace Ledger {

// Column readers used where only one field matters (balances, totals).
Amount balanceOf(QStringView line);
Amount debitOf(QStringView line);
Amount creditOf(QStringView line);
QString dateOf(QStringView line);
// The letter of column 76 ("P", "E" or blank), or an empty text.
QChar markLetterOf(QStringView line);

// Replaces columns 77-91 with the balance right-aligned, every other column unchanged.
// A line too short for the column is padded with blanks first.
QString withBalance(const QString &line, const QString &balanceText);
// The same change made on the line itself.
void setBalance(QString &line, QStringView balanceText);
// The same with the balance formatted ("0.00"), without a text made for it.
void setBalance(QString &line, Amount balance);

// The line with `letter` in column 76 ("P", "E" or a blank), every other column unchanged; a
// line too short for the column is padded with blanks first.
QString withMarkLetter(const QString &line, QChar letter);

// Formats an amount for a debit or credit column: "0.00", then the 10-character cut.
QString formatColumnAmount(Amount value);

} // namespace Ledger
