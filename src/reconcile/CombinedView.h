#pragma once

#include "app/Book.h"
#include "core/Amount.h"
#include "core/Result.h"
#include "ledger/Sheet.h"
#include "listings/ListingView.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// The operations of several accounts not yet consolidated, in one list for one bank
// statement: the ticked lines first, then the outstanding ones, account by account and each
// in sheet order. Each entry knows its account and its position among the lines of that
// account's sheet, so that a change is written back where the line was read. The sheets are
// the book's own, shared as their files hold them: nothing is copied, and a line's text is
// made only when it is asked for, so a view over many large sheets costs little more than
// reading them. The view follows what the book tells of its sheets.
class CombinedView
{
public:
    // Takes the sheets of the accounts from the book, in the order given, and builds the
    // view. An account whose sheet file is missing is passed over; one that cannot be read
    // ends the building and leaves this view as it was.
    Result build(const Book &book, const QStringList &accounts);
    // The same accounts as their files hold them now.
    Result rebuild(const Book &book) { return build(book, m_accounts); }
    void clear();

    // What a change told by the book did to the view: nothing (none of its sheets), its
    // lines changed in place (a tick: the order is kept), or the view built again because a
    // sheet has other lines now (and whether that succeeded).
    struct Followed
    {
        bool touched = false;
        bool rebuilt = false;
        Result result = Result::done();
    };
    Followed follow(const Book &book, const Book::Changes &changes);

    const QStringList &accounts() const { return m_accounts; }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    // The line of an entry, exactly as the sheet holds it; its account and position there.
    QString line(qsizetype row) const;
    QString account(qsizetype row) const;
    qsizetype position(qsizetype row) const;
    QChar markLetter(qsizetype row) const; // column 76
    // Every line in view order, decoded (tests, small views).
    QStringList lines() const;
    // The lines in view order over the same shared sheets, for a listing built from the view.
    ListingSource listingSource() const;
    // The longest line, in characters (the list sizes its rows from it).
    qsizetype longestLineLength() const { return m_longest; }

    // The balance of the last line of every sheet read, consolidated lines included.
    Amount combinedBalance() const { return m_balance; }
    // Credits less debits of the entries whose mark is not "P".
    Amount outstanding() const;

    // Ticks the entry, or takes its tick away, in its sheet file and then here; the view keeps
    // its order. On failure nothing changed, here or in the file.
    Book::RewriteResult toggleTick(Book &book, qsizetype row);
    // Every ticked entry becomes consolidated ("E"), in the files (all written together)
    // and here.
    Book::RewriteResult consolidate(Book &book);

private:
    struct Source
    {
        QString account;
        Book::SharedSheet read;
        const Sheet &sheet() const { return read->sheet; }
    };
    // Half the size of two qsizetype: a view holds one a line of every sheet.
    struct Entry
    {
        qint32 source;
        qint32 position;
    };
    const Sheet &sheetOf(const Entry &entry) const
    {
        return m_sources[size_t(entry.source)].sheet();
    }
    Book::LineRewrite rewrite(qsizetype row, QChar mark) const;
    // Takes the sheets of these accounts from the book again. `written`: the lines this view
    // just wrote there, which alone can have grown; without them every line is measured.
    Followed take(const Book &book, const QSet<QString> &accounts,
                  const QList<Book::LineRewrite> &written = {});
    void measure();
    void sumBalances();

    QStringList m_accounts;
    std::vector<Source> m_sources;
    std::vector<Entry> m_entries;
    Amount m_balance;
    qsizetype m_longest = 0;
};
