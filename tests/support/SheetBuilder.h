/*
 * Composes account sheet lines through LedgerLine, so that tests need not spell out the fixed
 * columns. Each add() carries the balance on from the one before and returns the builder, so calls
 * can be chained.
 */
#pragma once

#include "core/Amount.h"
#include "ledger/LedgerLine.h"

#include <QStringList>

// Builds account lines for the tests: (date, debit, credit) with running balances.
struct SheetBuilder
{
    QStringList lines;
    Amount balance;

    SheetBuilder &add(const QString &date, const QString &debit, const QString &credit,
                      const QString &label = QStringLiteral("Essai"),
                      const QString &mark = QString(), const QString &category = QString())
    {
        LedgerLine l;
        l.date = date;
        l.label = label;
        l.debit = Amount::read(debit).format();
        l.credit = Amount::read(credit).format();
        // The sum starts from 0: a credit of 1000, then a debit of 150, gives 1000.00 and 850.00.
        balance = balance + Amount::read(credit) - Amount::read(debit);
        l.balance = balance.format();
        l.mark = mark;
        l.info = QStringLiteral("info ") + label;
        l.category = category;
        lines.append(l.compose());
        return *this;
    }
};
