/*
 * Turns the operations of a bank statement into sheet lines and tells which of them the sheet
 * already holds. Amounts are compared as signed whole cents, credit minus debit, and dates as day
 * numbers within a small window. The matching works on the fields that entryFields makes rather
 * than on the bank's raw amounts, so both sides have been through the same cutting and formatting.
 * The ids remembered from earlier imports are compared through idKey, and newEntries picks out the
 * texts a list lacks.
 */
#include "StatementImport.h"

#include "StatementText.h"
#include "core/DateText.h"
#include "ledger/Sheet.h"

#include <QCryptographicHash>
#include <QHash>
#include <algorithm>
#include <limits>

namespace StatementImport {

namespace {

// Cents as a whole number: the key under which equal amounts meet.
qint64 centsOf(Amount value)
{
    // Ten thousand million units make a cent, so 12.34 becomes 1234. A value beyond the qint64
    // range is held at the nearest end, the same size either way, instead of wrapping round.
    const Int128 cents = value.roundedToCent().units() / Int128(10000000000LL);
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    return cents > most ? most : cents < -most ? -most : qint64(cents);
}

// Credits count positive and debits negative, the same direction findPresent uses for the sheet's
// own lines, so a payment never meets a receipt of equal size.
Amount signedAmount(const LedgerLine &f)
{
    return f.creditValue() - f.debitValue();
}

constexpr int DaysBefore = 4; // the sheet's line may be this much earlier than the bank's
constexpr int DaysAfter = 2;  // or this much later

} // namespace

LedgerLine entryFields(const StatementLine &line)
{
    LedgerLine f;
    // "dd/mm/yyyy" as DateText writes it, without the locale machinery, ten thousand times.
    const int day = line.date.day(), month = line.date.month(), year = line.date.year();
    const char16_t date[10] = {char16_t(u'0' + day / 10),   char16_t(u'0' + day % 10),   u'/',
                               char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'/',
                               char16_t(u'0' + year / 1000 % 10), char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10),   char16_t(u'0' + year % 10)};
    // The digit arithmetic holds for four-digit years only; anything else, a null date included,
    // goes through DateText. The QString copies the ten characters, so the local array need not
    // outlive it.
    f.date = year >= 1000 && year <= 9999 ? QString(reinterpret_cast<const QChar *>(date), 10)
                                          : DateText::format(line.date);
    f.cheque = StatementText::fitted(line.cheque).left(8);
    f.label = StatementText::fitted(line.payee).left(LedgerLine::TextLimit);
    f.info = StatementText::fitted(line.memo).left(LedgerLine::TextLimit);
    f.category = StatementText::fitted(line.category).left(LedgerLine::TextLimit);
    if (line.mark == u"P" || line.mark == u"E")
        f.mark = line.mark;
    const Amount size = line.amount.isNegative() ? -line.amount : line.amount;
    // As the entry normalises what is typed: ten characters at most, then "0.00".
    const QString text =
        Amount::read(cutAmountText(size.format(), LedgerLine::AmountLimit)).format();
    const QString zero = QStringLiteral("0.00");
    // The sign picks the column and the size is written without it: -12.50 gives debit "12.50" and
    // credit "0.00".
    f.debit = line.amount.isNegative() ? text : zero;
    f.credit = line.amount.isNegative() ? zero : text;
    return f;
}

// Keeps 16 hex digits, 64 bits, of the SHA-1. Keys already stored stop matching if the hash or the
// length changes.
QString idKey(const QString &fitid)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(fitid.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// Entry k of `fields` must belong to entry k of `lines`, and the result follows the same order.
QList<Presence> findPresent(const Sheet &sheet, const QList<LedgerLine> &fields,
                            const QList<StatementLine> &lines, const QSet<QString> &knownIds)
{
    QList<Presence> presence(lines.size(), Presence::New);
    if (lines.isEmpty())
        return presence;
    // Only sheet lines whose amount and day could meet a statement line are read in full.
    QSet<qint64> amounts;
    // The two ends start reversed so that the first line sets both; the early return above ensures
    // there is one.
    qint64 firstDay = std::numeric_limits<qint64>::max(),
           lastDay = std::numeric_limits<qint64>::min();
    QList<qint64> amountOf(lines.size()), dayOf(lines.size());
    for (qsizetype k = 0; k < lines.size(); ++k) {
        amountOf[k] = centsOf(signedAmount(fields.at(k)));
        dayOf[k] = DateText::dayNumber(lines.at(k).date);
        amounts.insert(amountOf[k]);
        firstDay = std::min(firstDay, dayOf[k]);
        lastDay = std::max(lastDay, dayOf[k]);
    }
    struct Candidate
    {
        qint64 day;
        qsizetype line;
        bool taken = false;
    };
    QHash<qint64, QList<Candidate>> byAmount;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        const qint64 cents = centsOf(sheet.credit(i) - sheet.debit(i));
        if (!amounts.contains(cents))
            continue;
        const std::optional<QDate> date = DateText::parse(sheet.date(i));
        if (!date)
            continue;
        const qint64 day = DateText::dayNumber(*date);
        // A first sieve over the whole statement's span; take() applies the window again for each
        // line.
        if (day < firstDay - DaysBefore || day > lastDay + DaysAfter)
            continue;
        byAmount[cents].append({day, i});
    }
    // A pass over every line: the sheet's pages go (Sheet::releasePages).
    sheet.releasePages();
    auto take = [&](qsizetype k) {
        auto it = byAmount.find(amountOf[k]);
        if (it == byAmount.end())
            return false;
        Candidate *best = nullptr;
        for (Candidate &c : *it) {
            // Negative when the sheet's line is the earlier one: for an operation of the 10th,
            // sheet lines of the 6th to the 12th qualify.
            const qint64 offset = c.day - dayOf[k];
            if (c.taken || offset < -DaysBefore || offset > DaysAfter)
                continue;
            // Strictly nearer, so of two lines equally far the first in sheet order is kept.
            if (!best || std::abs(offset) < std::abs(best->day - dayOf[k]))
                best = &c;
        }
        if (!best)
            return false;
        best->taken = true;
        return true;
    };
    // Operations imported before take the lines they became, so that no other takes them.
    for (qsizetype k = 0; k < lines.size(); ++k)
        if (!lines.at(k).fitid.isEmpty() && knownIds.contains(idKey(lines.at(k).fitid))) {
            // Set whether or not take() finds a line: an imported operation stays known even if
            // its sheet line was since changed or deleted.
            presence[k] = Presence::KnownId;
            take(k);
        }
    for (qsizetype k = 0; k < lines.size(); ++k)
        if (presence.at(k) == Presence::New && take(k))
            presence[k] = Presence::SameOperation;
    return presence;
}

QStringList newEntries(const QStringList &texts, const QStringList &list)
{
    QSet<QString> known;
    for (const QString &entry : list)
        known.insert(entry.trimmed());
    QStringList found;
    for (const QString &text : texts) {
        const QString t = text.trimmed();
        if (t.isEmpty() || known.contains(t))
            continue;
        // Adding to the known set at once also drops repeats within `texts`.
        known.insert(t);
        found.append(t);
    }
    return found;
}

} // namespace StatementImport
