#include "BalanceCheck.h"

namespace BalanceCheck {

Outcome check(Amount combined, Amount outstanding, const QString &statementText)
{
    Outcome out;
    if (!Amount::isWholeNumber(statementText))
        return out;
    const Amount typed = Amount::read(statementText);
    if (typed.isZero())
        return out;
    const Amount statement = typed.roundedToCent();
    out.done = true;
    out.statement = statement;
    // No tolerance: what is shown with two decimals must read zero.
    out.difference = (combined - outstanding - statement).roundedToCent();
    out.balanced = out.difference.isZero();
    return out;
}

} // namespace BalanceCheck
