/*
 * Lays out a year on a character grid, using a Printer for output and a MonthGrid for the year and
 * day texts. print() sets the title font, writes the year, then calls printBand() for each group
 * of four months. The helpers build lists of positioned items, one list per printed line, and
 * column() from the header gives their positions, so names, weekday letters and day numbers line
 * up.
 */
#include "PrintedCalendar.h"

#include "MonthGrid.h"
#include "core/Printer.h"

namespace PrintedCalendar {

namespace {

const char16_t *const MonthNames[MonthGrid::Months] = {
    u"JANVIER", u"FEVRIER", u"MARS",      u"AVRIL",   u"MAI",      u"JUIN",
    u"JUILLET", u"AOUT",    u"SEPTEMBRE", u"OCTOBRE", u"NOVEMBRE", u"DECEMBRE"};
// Sunday comes first because column() takes weekday 0 as Sunday.
const char16_t *const Weekdays[MonthGrid::Columns] = {u"D", u"L", u"M", u"M", u"J", u"V", u"S"};

constexpr int Bands = 3;
constexpr int MonthsPerBand = 4;
constexpr int WeekLines = 6;

void rule(Printer &printer)
{
    printer.print(QString(RuleWidth, u'_'));
}

QList<Printer::Item> monthNames(int band)
{
    QList<Printer::Item> items;
    // Band 1 with k = 2 gives index 6, JUILLET, placed at column 3 + 24 * 2 = 51.
    for (int k = 0; k < MonthsPerBand; ++k)
        items.append({column(k, 0), QString::fromUtf16(MonthNames[band * MonthsPerBand + k])});
    return items;
}

QList<Printer::Item> weekdayLetters()
{
    QList<Printer::Item> items;
    for (int k = 0; k < MonthsPerBand; ++k)
        for (int c = 0; c < MonthGrid::Columns; ++c)
            items.append({column(k, c), QString::fromUtf16(Weekdays[c])});
    return items;
}

// Week line r of the band's four months; an empty cell prints nothing.
QList<Printer::Item> weekLine(const MonthGrid &grid, int band, int r)
{
    QList<Printer::Item> items;
    for (int k = 0; k < MonthsPerBand; ++k) {
        // Months count from 1 in the grid, unlike MonthNames: band 2 with k = 3 is month 12.
        const int month = band * MonthsPerBand + k + 1;
        for (int c = 0; c < MonthGrid::Columns; ++c) {
            const int number = MonthGrid::Columns * r + c;
            // Six lines of seven columns address cells 0 to 41, so this stops before reading past
            // the end of a month's cells.
            if (number >= MonthGrid::Cells)
                break;
            const QString &text = grid.cell(month, number).text;
            if (!text.isEmpty())
                items.append({column(k, c), text});
        }
    }
    return items;
}

void printBand(Printer &printer, const MonthGrid &grid, int band)
{
    printer.setFontSize(10);
    printer.setBold(true);
    printer.setItalic(true);
    printer.setColour(Printer::Black);
    rule(printer);
    printer.setColour(Printer::Blue);
    printer.printLine(monthNames(band));
    printer.setItalic(false);
    rule(printer);
    // Black returns only here, so the rule under the month names is blue like the names.
    printer.setColour(Printer::Black);
    printer.printLine(weekdayLetters());
    printer.emptyLine();
    for (int r = 0; r < WeekLines; ++r)
        printer.printLine(weekLine(grid, band, r));
}

} // namespace

QString failureCue()
{
    return QStringLiteral("voiture.wav");
}

Result print(Printer &printer, const MonthGrid &grid)
{
    printer.emptyLine();
    const PrintFont before = printer.font();
    printer.emptyLine();
    printer.setFont({QStringLiteral("Ms Sans Serif"), 14, true, before.italic});
    printer.emptyLine();
    printer.print(QString::number(grid.year()), 6);
    printer.emptyLine();
    for (int band = 0; band < Bands; ++band) {
        if (band > 0) {
            printer.emptyLine();
            printer.emptyLine();
        }
        printBand(printer, grid, band);
    }
    // Each band begins with a rule, and this last one closes the page.
    rule(printer);
    // The current font is read back so that only name, size and bold are reset.
    PrintFont after = printer.font();
    after.name = before.name;
    after.size = before.size;
    after.bold = before.bold;
    printer.setFont(after);
    if (!printer.endDocument())
        return Result::failed(QStringLiteral("Impossible d'imprimer la feuille. "));
    return Result::done();
}

} // namespace PrintedCalendar
