#include "OpeningLine.h"

#include "LedgerLine.h"
#include "core/DateText.h"

namespace OpeningLine {

QString compose(const QDate &today, const QString &initialAmount)
{
    const QString amount = initialAmount.trimmed();
    const bool debit = amount.startsWith(u'-');
    const QString column =
        Ledger::formatColumnAmount(Amount::read(debit ? amount.mid(1, 10) : amount));
    const QString zero = Ledger::formatColumnAmount(Amount());

    LedgerLine line;
    line.date = DateText::format(today);
    line.cheque = QStringLiteral("Aucun");
    line.label = QStringLiteral("Report");
    line.debit = debit ? column : zero;
    line.credit = debit ? zero : column;
    line.mark = QStringLiteral("E");
    // The balance comes from the amounts as written, and gets the room of a balance: cut to
    // the width of a debit, a large negative amount would lose a digit it has.
    const Amount balance = line.creditValue() - line.debitValue();
    line.balance = cutAmountText(balance.format(), LedgerLine::BalanceLimit);
    line.info = QStringLiteral("Ouverture du compte");
    line.category = QStringLiteral("Divers");
    return line.compose();
}

} // namespace OpeningLine
