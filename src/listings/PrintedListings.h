#pragma once

#include "ListingView.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Printer;

// The printed listings of an account: the whole sheet, and the three sorted views as they
// were built. Each is plain text in a fixed-pitch font, placed by print columns, with the
// date, the title and the column captions at the head of every page.
namespace PrintedListings {

constexpr int PageLines = 73; // source lines on a page of the paged listings

// The whole sheet, 73 lines a page, each decoded as it is printed, the bank balance at the foot of
// the last page. `finalBalance` is the balance as shown; it prints in red when negative.
void account(Printer &printer, const Sheet &sheet, const QString &account,
             const QString &finalBalance, const QDate &today);
// The monthly view: one flow, the totals in bold.
void monthly(Printer &printer, const ListingView &view, const QString &account, const QDate &today);
// The outstanding view: one flow, the totals in bold.
void outstanding(Printer &printer, const ListingView &view, const QString &account,
                 const QDate &today);
// The by-label view, 73 lines a page.
void byLabel(Printer &printer, const ListingView &view, const QString &account,
             const QString &label, const QDate &today);

// The date at the head of a page: "dimanche 20 décembre 2026".
QString longDate(const QDate &date);
// Whether a total line prints in red: the amount that ends it is below zero.
bool endsNegative(const QString &line);

} // namespace PrintedListings
