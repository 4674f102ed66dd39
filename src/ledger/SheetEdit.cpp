#include "SheetEdit.h"

#include "AccountSheet.h"

namespace SheetEdit {

namespace {

QString fitText(QString text, int limit)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text.left(limit);
}

bool isLine(const QStringList &lines, qsizetype at)
{
    return at >= 0 && at < lines.size();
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
    const Amount balance = before + f.creditValue() - f.debitValue();
    f.balance = cutAmountText(balance.format(), LedgerLine::BalanceLimit);
    return f.compose();
}

Amount balanceBefore(const QStringList &lines, qsizetype at)
{
    if (!isLine(lines, at))
        return AccountSheet::lastBalance(lines);
    if (at > 0)
        return Ledger::balanceOf(lines.at(at - 1));
    const QString &first = lines.at(0);
    return Ledger::balanceOf(first) + Ledger::debitOf(first) - Ledger::creditOf(first);
}

void append(QStringList &lines, const LedgerLine &fields)
{
    lines.append(composeEntry(fields, AccountSheet::lastBalance(lines)));
}

bool rewrite(QStringList &lines, qsizetype at, const LedgerLine &fields)
{
    if (!isLine(lines, at))
        return false;
    lines[at] = composeEntry(fields, balanceBefore(lines, at));
    if (at + 1 < lines.size())
        AccountSheet::recomputeBalances(lines, at + 1, Ledger::balanceOf(lines.at(at)));
    return true;
}

bool rewriteTexts(QStringList &lines, qsizetype at, const LedgerLine &fields)
{
    if (!isLine(lines, at))
        return false;
    const LedgerLine old = LedgerLine::read(lines.at(at));
    LedgerLine f = fitted(fields);
    // Kept exactly as written, even a recomputed balance wider than an entered one.
    f.debit = old.debit;
    f.credit = old.credit;
    f.balance = old.balance;
    lines[at] = f.compose();
    return true;
}

bool remove(QStringList &lines, qsizetype at)
{
    if (!isLine(lines, at))
        return false;
    const Amount before = at > 0 ? Ledger::balanceOf(lines.at(at - 1)) : Amount();
    lines.removeAt(at);
    if (at < lines.size())
        AccountSheet::recomputeBalances(lines, at, before);
    return true;
}

} // namespace SheetEdit
