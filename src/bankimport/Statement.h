#pragma once

#include "core/Amount.h"

#include <QDate>
#include <QList>
#include <QString>

// One operation of a bank statement, as the bank wrote it: its signed amount (negative for
// money that left the account), its texts untouched, and the line of the file it starts on.
struct StatementLine
{
    QDate date;
    QString cheque;
    QString payee;
    QString memo;
    QString category;
    QString mark; // "P" or "E" where the file says the operation was ticked or consolidated
    Amount amount;
    QString fitid; // the bank's own id of the operation (OFX), empty elsewhere
    int fileLine = 0;
};

// What a reader found: the operations, or why reading stopped (in French) and where.
struct Statement
{
    QList<StatementLine> lines;
    QString error;
    int errorLine = 0; // the line of the file where reading stopped, counted from 1

    // QIF dates that read as well day first as month first: the preview lets the user say.
    bool ambiguousDates = false;

    bool ok() const { return error.isEmpty(); }
    // "Lecture arrêtée à la ligne N : why"
    static Statement failed(int line, const QString &why)
    {
        Statement s;
        s.errorLine = line;
        s.error = QStringLiteral("Lecture du relevé arrêtée à la ligne %1 : %2").arg(line).arg(why);
        return s;
    }
};

namespace StatementLimits {
// A statement is a month or a year of one account: a file far larger is not one, and is
// refused before it ties the program up.
constexpr qint64 LargestFile = 32ll * 1024 * 1024;
constexpr int MostOperations = 50000;
} // namespace StatementLimits
