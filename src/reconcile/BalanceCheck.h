#pragma once

#include "core/Amount.h"

#include <QString>

// The balance check against the bank statement: the books less what is not yet ticked must
// come out at the statement's balance, to the cent.
namespace BalanceCheck {

struct Outcome
{
    bool done = false; // false: the statement's balance is not a number, or zero
    Amount statement;  // as shown once checked: rounded to the cent
    Amount difference; // combined balance - outstanding - statement, rounded to the cent
    bool balanced = false;
};

// The statement's balance as typed; nothing is checked on a text that is not wholly a
// number, nor on zero.
Outcome check(Amount combined, Amount outstanding, const QString &statementText);

} // namespace BalanceCheck
