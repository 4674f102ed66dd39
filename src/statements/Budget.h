#pragma once

#include "core/Amount.h"

#include <QDate>
#include <QList>
#include <QString>

class Sheet;

// The budget forecast's computation: over every account, the operations of one label (or
// category) dated within the last N months, added up.
namespace Budget {

enum class Mode
{
    Expenses,  // the debits of a label
    Incomes,   // the credits of a label
    ByCategory // the debits and credits of a category, both as positive amounts
};

// The caption of the mode's option: "Dépenses", "Revenus", "Par Catégorie".
QString modeCaption(Mode mode);

constexpr int DefaultMonths = 12;
constexpr int FewestMonths = 1;
constexpr int MostMonths = 24;

// The number of months as the field must show it before a computation: the text as it
// stands when it is a number from 1 to 24, else "12" (not a number), "1" or "24".
QString monthsInRange(const QString &text);
// The whole number of months of a text that monthsInRange left as it stands.
int monthsOf(const QString &text);

// N calendar months before today, the same day of the month or the last day of a shorter
// month. Only operations dated strictly later count.
QDate cutOff(const QDate &today, int months);

// One account's sheet as read, with the account's name.
struct AccountSheet
{
    QString account;
    const Sheet *sheet = nullptr;
};

struct Sum
{
    Amount total;             // each amount rounded to the cent, as written
    qsizetype operations = 0; // the operations added up
    // Operations of the entry whose date field is neither a date nor a day number: they
    // cannot be placed in the period, and are left out rather than end the computation.
    qsizetype undated = 0;
};

// The operations of every sheet whose label (category in ByCategory) equals `entry`, blanks
// around both aside, dated after `cutOff`: in Expenses their debits above 0, in Incomes their
// credits above 0, in ByCategory the debit when above 0, otherwise the credit when above 0.
Sum sum(Mode mode, const QString &entry, const QList<AccountSheet> &sheets, const QDate &cutOff);

// What the user is told of operations left out for their date; empty when there is none.
QString undatedNotice(qsizetype undated);

} // namespace Budget
