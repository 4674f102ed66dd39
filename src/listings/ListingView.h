#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The lines of a sorted view of an account, built whole from the sheet's lines: by month
// with the month's totals, by label with their total, or the outstanding operations with
// the ticked total. Each line knows the sheet position of the operation it shows, so that
// opening it never depends on reading a number back out of the text.
struct ListingView
{
    QStringList lines;
    QList<qsizetype> positions; // the sheet line each line shows; -1 for the others
    qsizetype selected = -1;    // the line the view selects once built

    static constexpr qsizetype NoPosition = -1;

    void append(const QString &line, qsizetype position = NoPosition);
    bool isEmpty() const { return lines.isEmpty(); }
    qsizetype size() const { return lines.size(); }
};

namespace Listing {

// The month a user's answer names: "05/1998", "5/98", or a whole date of that month.
std::optional<QDate> readMonth(const QString &answer);

// The French names "mai", "avril" of the month of `month` and of the one before.
QString monthName(const QDate &month);

// The operations of one month, in date order (same day: by line text), with the sheet
// position after each, then the month's totals. `finalBalance` is the balance as shown.
ListingView monthly(const QStringList &sheet, const QDate &month, const QString &finalBalance);

// The lines whose label is `label`, in sheet order, and the total of what they carry.
ListingView byLabel(const QStringList &lines, const QString &label, const QString &currency);

// The lines neither ticked nor consolidated, in the order of their text, and the totals
// against `finalBalance`. `withPositions`: the lines are the open sheet's, and each carries
// its position; lines of several accounts carry none.
ListingView outstanding(const QStringList &lines, const QString &account,
                        const QString &finalBalance, bool withPositions);

// Rules and the one total line format of the views.
QString rule(int underscores);
QString totalLine(const QString &caption, const QString &value);

} // namespace Listing
