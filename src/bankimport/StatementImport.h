#pragma once

#include "Statement.h"
#include "ledger/LedgerLine.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class Sheet;

// What an import makes of a statement: the line the entry panel would write for each
// operation, and which of them the sheet already holds.
namespace StatementImport {

// The fields of the operation as if typed in the entry: date "dd/mm/yyyy", the cheque number
// (8 characters), the payee as label and the memo as information (22 each), the amount as a
// debit or a credit ("0.00", cut to 10 characters), no mark. Texts Windows-1252 cannot hold are
// fitted first (StatementText::fitted). The balance is the writer's.
LedgerLine entryFields(const StatementLine &line);

// The bank's id of an operation as it is remembered: a short digest, so that the ids of years
// of statements stay small in the options file.
QString idKey(const QString &fitid);

// Why a statement line is taken as one the sheet already holds.
enum class Presence
{
    New,
    SameOperation, // a line of the same amount and direction, dated 4 days before to 2 after
    KnownId        // its bank id was imported before
};

// One to one: a sheet line stands for one statement line at most, the nearest in date first,
// so two equal operations of one day are two lines unless the sheet holds two. `knownIds` holds
// idKey()s. Lines whose id is known take their sheet line first.
QList<Presence> findPresent(const Sheet &sheet, const QList<LedgerLine> &fields,
                            const QList<StatementLine> &lines, const QSet<QString> &knownIds);

// The labels and categories of these fields that the lists do not hold yet (compared trimmed,
// as the entry's offer compares them), each once, in order.
QStringList newEntries(const QStringList &texts, const QStringList &list);

} // namespace StatementImport
