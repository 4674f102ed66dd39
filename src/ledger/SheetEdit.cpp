/*
 * Turns operation fields into one composed line and hands it to the sheet. Adding and rewriting go
 * through composeEntry, which fits the fields and works out the balance from the one before;
 * rewriteTexts keeps the old amounts instead. The functions that take a position check it before
 * touching the sheet.
 */
#include "SheetEdit.h"

#include "Sheet.h"

namespace SheetEdit {

namespace {

QString fitText(QString text, int limit)
{
    // Each break becomes one blank, so a CR LF pair takes two characters of the limit.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text.left(limit);
}

bool isLine(const Sheet &sheet, qsizetype at)
{
    return at >= 0 && at < sheet.size();
}

// The texts of `fields` with the amounts of `old` exactly as they are written, even a
// recomputed balance wider than an entered one.
QString withTextsOf(const LedgerLine &fields, const LedgerLine &old)
{
    LedgerLine f = fitted(fields);
    f.debit = old.debit;
    f.credit = old.credit;
    f.balance = old.balance;
    return f.compose();
}

} // namespace

LedgerLine fitted(LedgerLine f)
{
    f.date = fitText(f.date, 10);
    f.cheque = fitText(f.cheque, 8);
    f.label = fitText(f.label, LedgerLine::TextLimit);
    f.mark = fitText(f.mark, 1);
    f.info = fitText(f.info, LedgerLine::TextLimit);
    f.category = fitText(f.category, LedgerLine::TextLimit);
    f.debit = cutAmountText(f.debit, LedgerLine::AmountLimit);
    f.credit = cutAmountText(f.credit, LedgerLine::AmountLimit);
    f.balance = cutAmountText(f.balance, LedgerLine::BalanceLimit);
    return f;
}

QString composeEntry(const LedgerLine &fields, Amount before)
{
    LedgerLine f = fitted(fields);
    // Whatever balance the caller's fields hold is ignored and overwritten here.
    const Amount balance = before + f.creditValue() - f.debitValue();
    f.balance = cutAmountText(balance.format(), LedgerLine::BalanceLimit);
    return f.compose();
}

Amount balanceBefore(const Sheet &sheet, qsizetype at)
{
    if (!isLine(sheet, at))
        return sheet.lastBalance();
    if (at > 0)
        return sheet.balance(at - 1);
    // Undoes the first line's own movement: balance 70, debit 30, credit 0 give 100 before it.
    return sheet.balance(0) + sheet.debit(0) - sheet.credit(0);
}

void append(Sheet &sheet, const LedgerLine &fields)
{
    sheet.append(composeEntry(fields, sheet.lastBalance()));
}

bool rewrite(Sheet &sheet, qsizetype at, const LedgerLine &fields)
{
    if (!isLine(sheet, at))
        return false;
    return sheet.replaceAndRecompute(at, composeEntry(fields, balanceBefore(sheet, at)));
}

bool rewriteTexts(Sheet &sheet, qsizetype at, const LedgerLine &fields)
{
    if (!isLine(sheet, at))
        return false;
    // No recompute is needed, since debit, credit and balance stay as they were.
    return sheet.replace(at, withTextsOf(fields, sheet.fields(at)));
}

bool remove(Sheet &sheet, qsizetype at)
{
    if (!isLine(sheet, at))
        return false;
    return sheet.removeAndRecompute(at, at > 0 ? sheet.balance(at - 1) : Amount());
}

} // namespace SheetEdit
