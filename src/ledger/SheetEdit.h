#pragma once

#include "LedgerLine.h"
#include "core/Amount.h"

#include <QString>

class Sheet;

// The edits the entry panel makes to an account sheet: compose the line of an operation
// from its fields, then append it, put it in place of a line, or remove a line, keeping the
// running balances right from the changed position on (and only from there).
namespace SheetEdit {

// Failure numbers shown by the entry ("Erreur de données, n° : ").
enum ErrorNumber
{
    NoError = 0,
    BadPosition = 9 // the line to change is not in the sheet
};

// Fits the fields into their limits (date 10, cheque 8, mark 1, texts 22, amounts 10 with a
// trailing point dropped). Line breaks become blanks: one would split the line in the file.
LedgerLine fitted(LedgerLine fields);

// The line of an operation whose balance follows `before`: the amounts are fitted first, so
// the balance agrees with the amounts as written; the balance is cut to 12 characters.
QString composeEntry(const LedgerLine &fields, Amount before);

// The balance that stood before line `at`: the balance of line at-1, or for the first line
// what its own columns imply (its balance + its debit - its credit). Past the last line, the
// last balance.
Amount balanceBefore(const Sheet &sheet, qsizetype at);

// Appends an operation after the last line.
void append(Sheet &sheet, const LedgerLine &fields);

// Puts the operation in place of line `at` and recomputes the balances after it.
// False, with nothing changed, when `at` is not a line of the sheet.
bool rewrite(Sheet &sheet, qsizetype at, const LedgerLine &fields);

// Puts new texts (date, cheque, label, mark, info, category) into line `at`, keeping its
// debit, credit and balance as they are written. False when `at` is not a line.
bool rewriteTexts(Sheet &sheet, qsizetype at, const LedgerLine &fields);

// Removes line `at` and recomputes the balances of the lines after it from the balance of
// the line before it (0 for the first line). False when `at` is not a line.
bool remove(Sheet &sheet, qsizetype at);

} // namespace SheetEdit
