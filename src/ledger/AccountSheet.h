#pragma once

#include "core/Amount.h"

#include <QString>
#include <QStringList>
#include <optional>

class AppDir;

// The ordered lines of one account sheet, with the operations every writer shares.
namespace AccountSheet {

// Recomputes the running balance of lines from..end, starting from the balance before
// line `from`. Only columns 77-91 change. Each balance is read back as written (two
// decimals) before the next one is computed.
void recomputeBalances(QStringList &lines, qsizetype from, Amount before);

// The balance of the last line, or 0 for an empty sheet.
Amount lastBalance(const QStringList &lines);

// The date re-sort: lines ordered by the day number of their date field, equal days by
// their whole text ignoring case (a stable order), balances recomputed from the balance
// before the first line as it stood. On a date field that is neither a date nor a number,
// nothing changes and the offending line's position is returned.
struct SortResult
{
    bool ok = true;
    qsizetype badLine = -1;
};
SortResult sortByDate(QStringList &lines);

// The sheet file Dth/<account>.dth. A missing file reads as nullopt; a file of zero
// bytes is an empty sheet; empty lines are skipped.
std::optional<QStringList> readFile(const AppDir &dir, const QString &account);
// Writes the whole sheet, creating the Dth folder when it is missing.
bool writeFile(const AppDir &dir, const QString &account, const QStringList &lines);

} // namespace AccountSheet
