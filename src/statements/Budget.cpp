#include "Budget.h"

#include "core/DateText.h"
#include "ledger/LedgerLine.h"
#include "ledger/Sheet.h"
#include "ledger/SheetOrder.h"

#include <algorithm>

namespace Budget {

namespace {

constexpr qsizetype LabelColumn = LedgerLine::DateWidth + LedgerLine::ChequeWidth;
constexpr qsizetype CategoryColumn =
    LabelColumn + LedgerLine::LabelWidth + 2 * LedgerLine::AmountWidth + LedgerLine::MarkWidth +
    LedgerLine::BalanceWidth + LedgerLine::GapWidth + LedgerLine::InfoWidth;

// The amount a line brings, nullopt when it brings none in this mode.
std::optional<Amount> amountOf(Mode mode, const Sheet &sheet, qsizetype i)
{
    const Amount zero;
    switch (mode) {
    case Mode::Expenses:
        if (const Amount d = sheet.debit(i); d > zero)
            return d;
        return std::nullopt;
    case Mode::Incomes:
        if (const Amount c = sheet.credit(i); c > zero)
            return c;
        return std::nullopt;
    case Mode::ByCategory:
        if (const Amount d = sheet.debit(i); d > zero)
            return d;
        if (const Amount c = sheet.credit(i); c > zero)
            return c;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QString modeCaption(Mode mode)
{
    switch (mode) {
    case Mode::Expenses:
        return QStringLiteral("Dépenses");
    case Mode::Incomes:
        return QStringLiteral("Revenus");
    case Mode::ByCategory:
        return QStringLiteral("Par Catégorie");
    }
    return QString();
}

QString monthsInRange(const QString &text)
{
    if (!Amount::isWholeNumber(text))
        return QString::number(DefaultMonths);
    const Amount n = Amount::read(text);
    if (n < Amount::fromInt(FewestMonths))
        return QString::number(FewestMonths);
    if (n > Amount::fromInt(MostMonths))
        return QString::number(MostMonths);
    return text;
}

int monthsOf(const QString &text)
{
    return int(std::clamp<long long>(Amount::read(text).wholePart(), FewestMonths, MostMonths));
}

QDate cutOff(const QDate &today, int months)
{
    // QDate clamps to the last day of a shorter month, as the period wants.
    return today.addMonths(-months);
}

Sum sum(Mode mode, const QString &entry, const QList<AccountSheet> &sheets, const QDate &cutOff)
{
    Sum s;
    const QString wanted = entry.trimmed();
    const qint64 after = DateText::dayNumber(cutOff);
    const qsizetype column = mode == Mode::ByCategory ? CategoryColumn : LabelColumn;
    const qsizetype width =
        mode == Mode::ByCategory ? LedgerLine::TextLimit : LedgerLine::LabelWidth;
    for (const AccountSheet &account : sheets) {
        if (!account.sheet)
            continue;
        const Sheet &sheet = *account.sheet;
        for (qsizetype i = 0; i < sheet.size(); ++i) {
            if (sheet.columns(i, column, width).trimmed() != wanted)
                continue;
            const std::optional<Amount> amount = amountOf(mode, sheet, i);
            if (!amount)
                continue;
            const std::optional<qint64> day = SheetOrder::sortKey(sheet.date(i));
            if (!day) {
                ++s.undated;
                continue;
            }
            if (*day > after) {
                s.total += amount->roundedToCent();
                ++s.operations;
            }
        }
    }
    return s;
}

} // namespace Budget
