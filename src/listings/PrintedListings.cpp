#include "PrintedListings.h"

#include "core/Amount.h"
#include "core/Printer.h"

#include <QLocale>

namespace PrintedListings {

namespace {

const QString CourierNew = QStringLiteral("Courier new");
const QString SansSerif = QStringLiteral("MS Sans Serif");

constexpr int AccountWidth = 91; // through the balance
constexpr int ViewWidth = 76;    // through the mark: the position after it never prints
constexpr int ViewOrigin = -500; // twips, the views' scale origin at top and left

// Three empty lines, then the date, in "Courier new" 10 points italic.
void dateLine(Printer &printer, const QDate &today)
{
    printer.setFont({CourierNew, 10, false, true});
    for (int i = 0; i < 3; ++i)
        printer.emptyLine();
    printer.print(longDate(today));
}

// The title between empty lines, then the captions between two rules, all in bold.
void head(Printer &printer, const QString &title, int ruleWidth, bool withBalance)
{
    printer.setBold(true);
    printer.setItalic(false);
    printer.emptyLine();
    printer.print(title);
    printer.emptyLine();
    const QString rule(ruleWidth, u'_');
    printer.print(rule);
    QList<Printer::Item> captions{{1, QStringLiteral("Date")},      {13, QStringLiteral("N° Chq")},
                                  {23, QStringLiteral("Libellés")}, {50, QStringLiteral("Débits")},
                                  {63, QStringLiteral("Crédits")},  {73, QStringLiteral("P")}};
    if (withBalance)
        captions.append({81, QStringLiteral("Solde")});
    printer.printLine(captions);
    printer.print(rule);
}

void continued(Printer &printer)
{
    printer.emptyLine();
    printer.print(QStringLiteral(".../..."), 60);
}

// Back to the printer's usual font once a view is printed.
void plainFont(Printer &printer)
{
    printer.setFont({SansSerif, 8, false, false});
    printer.setColour(Printer::Black);
}

// The rows from `from` on printed whole in bold, each in red when its amount is below zero.
void totals(Printer &printer, const ListingView &view, qsizetype from)
{
    printer.setBold(true);
    for (qsizetype i = from; i < view.size(); ++i) {
        const QString line = view.line(i);
        printer.setColour(endsNegative(line) ? Printer::Red : Printer::Black);
        printer.print(line);
    }
    printer.setColour(Printer::Black);
}

qsizetype pageCount(qsizetype lines)
{
    return qMax<qsizetype>(1, (lines + PageLines - 1) / PageLines);
}

void bankBalance(Printer &printer, const QString &finalBalance)
{
    printer.print(QString(10, u'_'), 80);
    printer.emptyLine();
    printer.setFont({printer.font().name, 10, true, printer.font().italic});
    printer.setColour(Amount::read(finalBalance).roundedToCent().isNegative() ? Printer::Red
                                                                              : Printer::Black);
    // The balance ends in column 83; one too long for that starts after the caption's blank
    // rather than print over it.
    const int start = qMax(73, 84 - int(finalBalance.size()));
    printer.printLine({{60, QStringLiteral("SOLDE BANQUE ")}, {start, finalBalance}});
    printer.setFont({printer.font().name, 8, false, false});
    printer.setColour(Printer::Black);
}

} // namespace

QString longDate(const QDate &date)
{
    return QLocale(QLocale::French).toString(date, QLocale::LongFormat);
}

bool endsNegative(const QString &line)
{
    const QString trimmed = line.trimmed();
    const QString last = trimmed.mid(trimmed.lastIndexOf(u' ') + 1);
    return Amount::isWholeNumber(last) && Amount::read(last).isNegative();
}

void account(Printer &printer, const Sheet &sheet, const QString &account,
             const QString &finalBalance, const QDate &today)
{
    const qsizetype pages = pageCount(sheet.size());
    // The printer keeps what it is given: the sheet's pages read go behind the listing.
    qsizetype released = 0;
    for (qsizetype page = 0; page < pages; ++page) {
        sheet.releaseBehind(page * PageLines, released);
        printer.emptyLine();
        dateLine(printer, today);
        printer.setFontSize(8);
        head(printer, QStringLiteral("  Opérations bancaires de : ") + account, 90, true);
        printer.setBold(false);
        printer.emptyLine();
        printer.emptyLine();
        const qsizetype end = qMin(sheet.size(), (page + 1) * PageLines);
        for (qsizetype i = page * PageLines; i < end; ++i)
            printer.print(sheet.columns(i, 0, AccountWidth));
        if (page + 1 < pages) {
            continued(printer);
            printer.endPage();
        } else {
            bankBalance(printer, finalBalance);
        }
    }
    sheet.releasePages();
    printer.endDocument();
}

void monthly(Printer &printer, const ListingView &view, const QString &account, const QDate &today)
{
    // The view ends with its nine lines of totals; an operation line never gets there.
    const qsizetype body = qMax<qsizetype>(1, view.size() - 9);
    printer.emptyLine();
    printer.setScaleOrigin(ViewOrigin, ViewOrigin);
    dateLine(printer, today);
    head(printer, QStringLiteral("  Opérations bancaires Mensuelles de :  ") + account, 74, false);
    printer.emptyLine();
    printer.emptyLine();
    printer.print(view.line(0));
    printer.setBold(false);
    for (qsizetype i = 1; i < body; ++i)
        printer.print(view.line(i).left(ViewWidth));
    totals(printer, view, body);
    printer.emptyLine();
    plainFont(printer);
    view.releasePages();
    printer.endDocument();
}

void outstanding(Printer &printer, const ListingView &view, const QString &account,
                 const QDate &today)
{
    // The view ends with an empty line and five lines of totals, the last one empty.
    const qsizetype body = qMax<qsizetype>(1, view.size() - 6);
    printer.setScaleOrigin(ViewOrigin, ViewOrigin);
    dateLine(printer, today);
    head(printer, QStringLiteral("  Opérations bancaires En_Cours de : ") + account, 74, false);
    printer.emptyLine();
    printer.print(view.line(0));
    printer.setBold(false);
    printer.emptyLine();
    for (qsizetype i = 1; i < body; ++i)
        printer.print(view.line(i).left(ViewWidth));
    printer.setBold(true);
    printer.emptyLine();
    totals(printer, view, body);
    plainFont(printer);
    view.releasePages();
    printer.endDocument();
}

void byLabel(Printer &printer, const ListingView &view, const QString &account,
             const QString &label, const QDate &today)
{
    const qsizetype pages = pageCount(view.size());
    const QString title = QStringLiteral(" Sélection des Opérations bancaires de : ") + account +
                          QStringLiteral(" (") + label + QStringLiteral(" ) ");
    for (qsizetype page = 0; page < pages; ++page) {
        printer.setScaleOrigin(ViewOrigin, ViewOrigin);
        dateLine(printer, today);
        head(printer, title, 74, false);
        printer.emptyLine();
        printer.setBold(false);
        printer.emptyLine();
        const qsizetype end = qMin(view.size(), (page + 1) * PageLines);
        for (qsizetype i = page * PageLines; i < end; ++i)
            printer.print(view.line(i).left(ViewWidth));
        if (page + 1 < pages) {
            continued(printer);
            printer.endPage();
        } else {
            printer.emptyLine();
            printer.emptyLine();
            plainFont(printer);
        }
    }
    view.releasePages();
    printer.endDocument();
}

} // namespace PrintedListings
