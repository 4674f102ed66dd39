/*
 * Turns a forecast's lines and figures into the encoded bytes of its file, and such bytes back
 * into lines; opening and replacing the file is left to the caller.
 */
#include "BudgetFile.h"

#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/TextFile.h"

namespace BudgetFile {

namespace {

// Takes the lines by value, so the rule and the two figures are appended to a copy and the
// caller's retained list stays as it was.
QStringList closed(QStringList lines, const QString &total, const QString &monthly)
{
    lines.append(QString(30, u'_'));
    lines.append(QStringLiteral("       Total Retenu ") + u' ' + total);
    lines.append(QStringLiteral("Prévision mensuelle ") + u' ' + monthly);
    return lines;
}

} // namespace

QString expenses()
{
    return DataFiles::expenseForecast();
}

QString incomes()
{
    return DataFiles::incomeForecast();
}

QByteArray composeExpenses(const QDate &saved, const QStringList &retained, const QString &total,
                           const QString &monthly)
{
    // With the date in front and three closing lines, 5 retained lines make a file of 9.
    return TextFile::encodeLines(
        closed(QStringList{DateText::format(saved)} + retained, total, monthly));
}

QByteArray composeIncomes(const QStringList &retained, const QString &total, const QString &monthly)
{
    return TextFile::encodeLines(closed(retained, total, monthly));
}

QStringList read(const QByteArray &bytes)
{
    return TextFile::splitLines(TextFile::decode(bytes), TextFile::EmptyLines::Keep);
}

} // namespace BudgetFile
