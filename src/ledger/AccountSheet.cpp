#include "AccountSheet.h"

#include "LedgerLine.h"
#include "core/AppDir.h"
#include "core/TextFile.h"

namespace AccountSheet {

void recomputeBalances(QStringList &lines, qsizetype from, Amount before)
{
    Amount balance = before;
    for (qsizetype i = qMax<qsizetype>(from, 0); i < lines.size(); ++i) {
        QString &line = lines[i];
        // Carried on as written: rounded to the cent at every line.
        balance = (balance + Ledger::creditOf(line) - Ledger::debitOf(line)).roundedToCent();
        Ledger::setBalance(line, balance);
    }
}

Amount lastBalance(const QStringList &lines)
{
    return lines.isEmpty() ? Amount() : Ledger::balanceOf(lines.constLast());
}

std::optional<QStringList> readFile(const AppDir &dir, const QString &account)
{
    return TextFile::readLines(dir.sheetPath(account), TextFile::EmptyLines::Skip);
}

bool writeFile(const AppDir &dir, const QString &account, const QStringList &lines)
{
    if (!dir.ensureDir(QStringLiteral("Dth")))
        return false;
    return TextFile::writeLines(dir.sheetPath(account), lines);
}

} // namespace AccountSheet
