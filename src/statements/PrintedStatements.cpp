/*
 * Prints the two statements from top to bottom as a sequence of lines, each placed by print
 * column. The printer carries the font from one call to the next, so a size or weight holds until
 * it is changed, and the order of those calls decides how each line looks. Both printouts start
 * with dateLine and must end with finish, which closes the document, puts the default font back
 * and turns the outcome into a Result.
 */
#include "PrintedStatements.h"

#include "Totals.h"
#include "core/Printer.h"
#include "listings/PrintedListings.h"

namespace PrintedStatements {

namespace {

const QString CourierNew = QStringLiteral("Courier new");

// Two empty lines, then the date, in "Courier new" 10 points italic.
void dateLine(Printer &printer, const QDate &today)
{
    printer.setFont({CourierNew, 10, false, true});
    printer.emptyLine();
    printer.emptyLine();
    printer.print(PrintedListings::longDate(today));
}

// Underscores from `column` on: a width of 38 at column 38 reaches column 75.
void rule(Printer &printer, int width, int column = 1)
{
    printer.print(QString(width, u'_'), column);
}

// A figure placed so that its last character is in column `end`. The blanks in front of it
// are left out, so that they cover nothing printed before them; a figure that is only blanks
// (a sheet without a line) prints nothing.
void addFigure(QList<Printer::Item> &items, int end, const QString &text)
{
    // "1234.56" has 7 characters, so with `end` at 47 it starts in column 41 and fills 41 to 47. A
    // figure too long for the space before `end` starts in column 1 and runs past it.
    const QString figure = text.trimmed();
    if (!figure.isEmpty())
        items.append({qMax(1, end + 1 - int(figure.size())), figure});
}

// The outcome of endDocument is the only one the printouts look at. The font is put back before it
// is tested, so a failed printout leaves the default font too.
Result finish(Printer &printer)
{
    const bool printed = printer.endDocument();
    printer.setFont(PrintFont{});
    if (!printed)
        return Result::failed(QStringLiteral("L'impression n'a pas pu être faite."));
    return Result::done();
}

} // namespace

Result totals(Printer &printer, const TotalsColumns &columns, const TotalsFigures &all,
              const QDate &today)
{
    dateLine(printer, today);
    printer.setFont({CourierNew, 12, true, false});
    printer.emptyLine();
    printer.print(QStringLiteral("  Totaux de tous les comptes et dossiers "));
    printer.emptyLine();
    rule(printer, 60);
    printer.emptyLine();
    printer.printLine({{NameColumn, QStringLiteral("Comptes")},
                       {31, QStringLiteral(" Totaux")},
                       {48, QStringLiteral("Valeurs en")}});
    // The currency is named under "Valeurs en", in the same column; the name is empty when no rate
    // is set.
    printer.print(columns.currencyName(), 48);
    rule(printer, 60);
    printer.emptyLine();

    printer.setFontSize(10);
    printer.setBold(false);
    printer.emptyLine();
    for (const TotalsRow &row : columns.rows()) {
        // The name is always an item, while an empty balance or equivalent adds none, so such a
        // row still prints its name.
        QList<Printer::Item> items{{NameColumn, row.name}};
        addFigure(items, BalanceEnd, row.balance);
        addFigure(items, EquivalentEnd, row.equivalent);
        printer.printLine(items);
    }
    printer.emptyLine();
    rule(printer, 38, 38);
    printer.emptyLine();
    printer.setBold(true);
    // The totals use the same end columns as the rows, which lines their last digits up with the
    // figures above.
    QList<Printer::Item> totals{{18, QStringLiteral("Totaux Avoir")}};
    addFigure(totals, BalanceEnd, all.balances);
    addFigure(totals, EquivalentEnd, all.equivalents);
    printer.printLine(totals);
    return finish(printer);
}

Result forecasts(Printer &printer, const QStringList &expenses, const QStringList &incomes,
                 const QString &monthsText, const QDate &today)
{
    dateLine(printer, today);
    printer.setFont({CourierNew, 12, true, false});
    printer.emptyLine();
    printer.print(QStringLiteral("  Prévisions basées sur les ") + u'(' + monthsText + u')' +
                  QStringLiteral(" derniers mois "));
    printer.emptyLine();
    rule(printer, 60);
    printer.setFontSize(10);
    printer.setBold(false);
    printer.emptyLine();
    for (const QString &line : expenses)
        printer.print(line, BlockColumn);
    // The rule between the two forecasts is drawn in 12 points bold like the first one; size and
    // weight then go back for the income lines.
    printer.setFontSize(12);
    printer.setBold(true);
    rule(printer, 60);
    printer.setFontSize(10);
    printer.setBold(false);
    printer.emptyLine();
    for (const QString &line : incomes)
        printer.print(line, BlockColumn);
    printer.setFontSize(12);
    printer.setBold(true);
    return finish(printer);
}

} // namespace PrintedStatements
