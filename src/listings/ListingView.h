#pragma once

#include "ledger/Sheet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// The lines a view is built from: sheets as their holders share them, and which line of
// which sheet comes in what order (one sheet whole, or the lines of a combined view).
struct ListingSource
{
    struct Line
    {
        qint32 sheet;
        qint32 position;
    };
    std::vector<std::shared_ptr<const Sheet>> sheets;
    std::vector<Line> lines;

    // Every line of one sheet, in order. The sheet is copied as a snapshot: its bytes are
    // shared with the original until one of the two changes.
    static ListingSource of(const Sheet &sheet);
    // The same over a sheet already shared.
    static ListingSource of(std::shared_ptr<const Sheet> sheet);
    const Sheet &sheetOf(const Line &line) const { return *sheets[size_t(line.sheet)]; }
};

// The lines of a sorted view of an account: by month with the month's totals, by label with
// their total, or the outstanding operations with the ticked total. The view holds which
// sheet line each of its rows shows, and the few texts of its own (titles, rules, totals);
// a row's text is made only when it is asked for (a row painted, a page printed), so a view
// of a hundred thousand lines costs its row list, not a text a line. It holds the sheets as
// they were when it was built: a snapshot, whatever happens to them since. Copies share it.
class ListingView
{
public:
    static constexpr qsizetype NoPosition = -1;

    qsizetype selected = -1; // the line the view selects once built

    qsizetype size() const { return m_data ? qsizetype(m_data->rows.size()) : 0; }
    bool isEmpty() const { return size() == 0; }
    // Row `row` as shown; out of range, an empty text.
    QString line(qsizetype row) const;
    // The sheet line a row shows when the view gives positions; NoPosition for the others.
    qsizetype position(qsizetype row) const;
    // The row that shows sheet line `position`, or -1.
    qsizetype rowOf(qsizetype position) const;
    // Every row decoded (tests, small views).
    QStringList lines() const;
    // The longest row, in characters (the list sizes its rows from it).
    qsizetype longestLineLength() const { return m_data ? m_data->longest : 0; }

    // The rows have all been read (a printout): the sheets' pages leave the program's memory
    // (Sheet::releasePages).
    void releasePages() const;

    // Whether two views are one: built once and copied.
    bool sameAs(const ListingView &other) const { return m_data == other.m_data; }

    // Building: a text of the view's own, or line `line` of the source.
    void appendText(const QString &text);
    void appendLine(const ListingSource &source, const ListingSource::Line &line);
    // Many lines of the source at once: lines[order[0]], lines[order[1]] ...; `longest` is
    // the longest of their rows as rowLength() gives it, found by the caller while it read
    // the lines.
    void appendLines(const ListingSource &source, const std::vector<ListingSource::Line> &lines,
                     const std::vector<quint32> &order, qsizetype longest);
    // The length of the row of a sheet line of `length` characters at `position`.
    qsizetype rowLength(qsizetype length, qint32 position) const;
    void reserve(qsizetype rows);
    // The rows of sheet lines end with six blanks and their position.
    void showPositions(bool shown);

private:
    struct Row
    {
        qint32 sheet; // -1: texts[position]
        qint32 position;
    };
    struct Data
    {
        std::vector<std::shared_ptr<const Sheet>> sheets;
        std::vector<Row> rows;
        QStringList texts;
        bool positions = false;
        qsizetype longest = 0;
    };
    Data &data();
    qint32 sheetIndex(const std::shared_ptr<const Sheet> &sheet);

    std::shared_ptr<Data> m_data;
};

namespace Listing {

// The month a user's answer names: "05/1998", "5/98", or a whole date of that month.
std::optional<QDate> readMonth(const QString &answer);

// The French names "mai", "avril" of the month of `month` and of the one before.
QString monthName(const QDate &month);

// The operations of one month, in date order (same day: by line text), with the sheet
// position after each, then the month's totals. `finalBalance` is the balance as shown.
ListingView monthly(const Sheet &sheet, const QDate &month, const QString &finalBalance);

// The lines whose label is `label`, in source order, and the total of what they carry.
ListingView byLabel(const ListingSource &source, const QString &label, const QString &currency);

// The lines neither ticked nor consolidated, in the order of their text, and the totals
// against `finalBalance`. `withPositions`: the lines are the open sheet's, and each carries
// its position; lines of several accounts carry none.
ListingView outstanding(const ListingSource &source, const QString &account,
                        const QString &finalBalance, bool withPositions);

// Rules and the one total line format of the views.
QString rule(int underscores);
QString totalLine(const QString &caption, const QString &value);

} // namespace Listing
