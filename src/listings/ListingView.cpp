#include "ListingView.h"
#include "TextOrder.h"

#include "core/Amount.h"
#include "core/DateText.h"
#include "ledger/LedgerLine.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <system_error>
#include <thread>

ListingSource ListingSource::of(const Sheet &sheet)
{
    return of(std::make_shared<const Sheet>(sheet));
}

ListingSource ListingSource::of(std::shared_ptr<const Sheet> sheet)
{
    ListingSource source;
    source.lines.reserve(size_t(sheet->size()));
    for (qsizetype i = 0; i < sheet->size(); ++i)
        source.lines.push_back({0, qint32(i)});
    source.sheets.push_back(std::move(sheet));
    return source;
}

void ListingView::releasePages() const
{
    if (!m_data)
        return;
    for (const std::shared_ptr<const Sheet> &sheet : m_data->sheets)
        sheet->releasePages();
}

ListingView::Data &ListingView::data()
{
    // Copies share what was built; one that is built on gets its own.
    if (!m_data)
        m_data = std::make_shared<Data>();
    else if (m_data.use_count() > 1)
        m_data = std::make_shared<Data>(*m_data);
    return *m_data;
}

qint32 ListingView::sheetIndex(const std::shared_ptr<const Sheet> &sheet)
{
    Data &d = data();
    // Lines come sheet after sheet: the last one is nearly always the one.
    if (!d.sheets.empty() && d.sheets.back() == sheet)
        return qint32(d.sheets.size() - 1);
    for (size_t k = 0; k < d.sheets.size(); ++k)
        if (d.sheets[k] == sheet)
            return qint32(k);
    d.sheets.push_back(sheet);
    return qint32(d.sheets.size() - 1);
}

void ListingView::appendText(const QString &text)
{
    Data &d = data();
    d.rows.push_back({-1, qint32(d.texts.size())});
    d.texts.append(text);
    d.longest = qMax(d.longest, text.size());
}

void ListingView::reserve(qsizetype rows)
{
    data().rows.reserve(size_t(rows));
}

void ListingView::appendLine(const ListingSource &source, const ListingSource::Line &line)
{
    const qint32 sheet = sheetIndex(source.sheets[size_t(line.sheet)]);
    Data &d = data();
    d.rows.push_back({sheet, line.position});
    d.longest = qMax(d.longest,
                     rowLength(d.sheets[size_t(sheet)]->lineLength(line.position), line.position));
}

void ListingView::appendLines(const ListingSource &source,
                              const std::vector<ListingSource::Line> &lines,
                              const std::vector<quint32> &order, qsizetype longest)
{
    // The view's index of each sheet of the source, found once for all its lines.
    std::vector<qint32> index(source.sheets.size(), -1);
    Data &d = data();
    d.rows.reserve(d.rows.size() + order.size());
    for (quint32 k : order) {
        const ListingSource::Line &line = lines[k];
        qint32 &sheet = index[size_t(line.sheet)];
        if (sheet < 0)
            sheet = sheetIndex(source.sheets[size_t(line.sheet)]);
        d.rows.push_back({sheet, line.position});
    }
    d.longest = qMax(d.longest, longest);
}

qsizetype ListingView::rowLength(qsizetype length, qint32 position) const
{
    if (!m_data || !m_data->positions)
        return length;
    length += 7; // six blanks and the first digit
    for (qint32 p = position; p >= 10; p /= 10)
        ++length;
    return length;
}

void ListingView::showPositions(bool shown)
{
    data().positions = shown;
}

QString ListingView::line(qsizetype row) const
{
    if (row < 0 || row >= size())
        return QString();
    const Row &r = m_data->rows[size_t(row)];
    if (r.sheet < 0)
        return m_data->texts.at(r.position);
    const QString text = m_data->sheets[size_t(r.sheet)]->line(r.position);
    // An operation of a view: the line, six blanks and its position in the sheet.
    return m_data->positions ? text + QString(6, u' ') + QString::number(r.position) : text;
}

qsizetype ListingView::position(qsizetype row) const
{
    if (row < 0 || row >= size() || !m_data->positions)
        return NoPosition;
    const Row &r = m_data->rows[size_t(row)];
    return r.sheet < 0 ? NoPosition : r.position;
}

qsizetype ListingView::rowOf(qsizetype position) const
{
    for (qsizetype row = 0; row < size(); ++row)
        if (position != NoPosition && this->position(row) == position)
            return row;
    return -1;
}

QStringList ListingView::lines() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype row = 0; row < size(); ++row)
        out.append(line(row));
    return out;
}

namespace Listing {

namespace {

// The totals that were never added to show "0", the others their amount.
QString totalText(const std::optional<Amount> &total)
{
    return total ? total->format() : QStringLiteral("0");
}

// Sort key of the monthly view: the day, then the line itself.
struct DatedLine
{
    qint64 day;
    qsizetype position;
};

// How often a pass over every line lets its sheet's pages go behind it: some hundred
// kilobytes of lines, not a call a line.
constexpr qsizetype ReleaseEvery = 1024;

QList<DatedLine> linesOfMonth(const Sheet &sheet, const QDate &month)
{
    // A line whose date cannot be read belongs to no month.
    const qint64 first = DateText::dayNumber(month);
    const qint64 last = DateText::dayNumber(month.addMonths(1)) - 1;
    const int year = month.year();
    const int monthNumber = month.month();
    const int days = month.daysInMonth();
    QList<DatedLine> kept;
    // Each line is a cache line or two away from the one before: asked for well ahead, so
    // that memory is read while the lines before it are looked at.
    constexpr qsizetype Ahead = 16;
    qsizetype released = 0;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        sheet.prefetch(i + Ahead);
        if (i % ReleaseEvery == 0)
            sheet.releaseBehind(i, released);
        // A date written the program's way is placed by its key, without its day number.
        if (const qint32 key = sheet.dateKey(i); key != Sheet::NoDateKey) {
            const int day = Sheet::dayOfKey(key);
            if (Sheet::yearOfKey(key) == year && Sheet::monthOfKey(key) == monthNumber &&
                day >= 1 && day <= days)
                kept.append({first + day - 1, i});
            continue;
        }
        const auto day = sheet.dateDay(i);
        if (day && *day >= first && *day <= last)
            kept.append({*day, i});
    }
    std::stable_sort(kept.begin(), kept.end(), [&](const DatedLine &a, const DatedLine &b) {
        if (a.day != b.day)
            return a.day < b.day;
        return Sheet::compareLines(sheet, a.position, sheet, b.position) < 0;
    });
    return kept;
}

constexpr qsizetype LabelColumn = 22;
constexpr qsizetype MarkColumn = LedgerLine::MarkColumn;

// The open lines of a part of a source, in the source's order, put in order within each date
// (TextOrder::Sorter), with their total and the length of their longest row.
struct OpenLines
{
    explicit OpenLines(const ListingSource &source)
        : order({[this, &source](quint32 a, quint32 b, qsizetype from) {
                     const ListingSource::Line &x = lines[a];
                     const ListingSource::Line &y = lines[b];
                     return Sheet::compareLines(source.sheetOf(x), x.position, source.sheetOf(y),
                                                y.position, from);
                 },
                 [this, &source](quint32 k) {
                     source.sheetOf(lines[k]).prefetch(lines[k].position);
                 }})
    {
    }
    OpenLines(const OpenLines &) = delete;
    OpenLines &operator=(const OpenLines &) = delete;

    std::vector<ListingSource::Line> lines;
    TextOrder::Sorter order;
    std::optional<Amount> total;
    qsizetype longest = 0;
};

// Reads source lines [from, to) into `open`, each line once, while its bytes are at hand:
// whether it is open, its date for the order (the lines of one date are put in order there),
// what it carries and the length of its row. `open` is given room for `room` lines. `parts`
// such reads run at once, on threads of their own.
void readOpenLines(const ListingSource &source, size_t from, size_t to, const ListingView &view,
                   OpenLines &open, size_t room, int parts)
{
    open.lines.reserve(room);
    open.order.reserve(room);
    // The longest line of each count of digits of its position: the longest row is found
    // from them at the end. Positions rise within a part, but one of several sheets starts
    // again from 0.
    std::array<qsizetype, 11> longestByDigits; // by digits, 1 to 10; -1: none
    longestByDigits.fill(-1);
    int digits = 1;
    qint64 nextPower = 10;
    // The total in whole cents while the lines are in the program's form; a line in another
    // form first takes in the cents so far, so that everything is added in the lines' order.
    qint64 cents = 0;
    auto takeCents = [&] {
        open.total = open.total.value_or(Amount()) + Amount::fromInt(cents) / Amount::fromInt(100);
        cents = 0;
    };
    auto take = [&](qint32 sheetIndex, const Sheet &sheet, const Sheet::Head &head) {
        open.lines.push_back({sheetIndex, head.position});
        open.order.add(head.dateKey);
        // A row's length depends on its position only through the position's digits.
        while (head.position >= nextPower) {
            ++digits;
            nextPower *= 10;
        }
        longestByDigits[digits] = std::max(longestByDigits[digits], head.length);
        qint64 sum = 0;
        if (head.cents && !__builtin_add_overflow(cents, *head.cents, &sum)) {
            cents = sum;
            return;
        }
        takeCents();
        *open.total = *open.total + sheet.movement(head.position);
    };
    // By runs of one sheet's lines that follow each other in the source (a whole sheet is
    // one), read a few hundred at a time: the lines of a date are put in order while their
    // bytes are still in the cache.
    constexpr size_t Batch = 256;
    std::vector<Sheet::Head> heads;
    heads.reserve(Batch);
    // Where each sheet's pages were last let go, and its last line read: the parts hold a
    // megabyte of them at most between them.
    std::vector<qsizetype> released(source.sheets.size(), -1);
    std::vector<qsizetype> lastRead(source.sheets.size(), -1);
    for (size_t run = from; run < to;) {
        const ListingSource::Line &first = source.lines[run];
        size_t end = run + 1;
        while (end < to && end - run < Batch && source.lines[end].sheet == first.sheet &&
               source.lines[end].position == first.position + qint32(end - run))
            ++end;
        const Sheet &sheet = source.sheetOf(first);
        for (digits = 1, nextPower = 10; first.position >= nextPower; ++digits)
            nextPower *= 10;
        heads.clear();
        sheet.headsIfBlank(first.position, qsizetype(end - run), MarkColumn, LedgerLine::MarkWidth,
                           heads);
        for (const Sheet::Head &head : heads)
            take(first.sheet, sheet, head);
        const qsizetype last = first.position + qsizetype(end - run) - 1;
        sheet.releaseBehind(last, released[size_t(first.sheet)], parts);
        lastRead[size_t(first.sheet)] = last;
        run = end;
    }
    // The other parts may still be reading: what this one holds goes now, not at the end.
    if (parts > 1) {
        for (size_t k = 0; k < source.sheets.size(); ++k)
            source.sheets[k]->releaseUpTo(lastRead[k], released[k]);
    }
    if (!open.lines.empty())
        takeCents();
    qint64 position = 1; // the first of each count of digits
    for (size_t count = 1; count < longestByDigits.size(); ++count, position *= 10) {
        if (longestByDigits[count] >= 0)
            open.longest =
                std::max(open.longest, view.rowLength(longestByDigits[count], qint32(position)));
    }
}

// Where the source is cut into `parts` parts of about the same size, each cut moved on to
// where the date changes: the lines of a date are put in order within one part.
std::vector<size_t> cutsOf(const ListingSource &source, size_t parts)
{
    const size_t n = source.lines.size();
    auto dateKey = [&](size_t k) {
        return source.sheetOf(source.lines[k]).dateKey(source.lines[k].position);
    };
    std::vector<size_t> cuts{0};
    for (size_t p = 1; p < parts; ++p) {
        size_t cut = std::max(n * p / parts, cuts.back() + 1);
        while (cut < n && dateKey(cut) == dateKey(cut - 1))
            ++cut;
        if (cut < n)
            cuts.push_back(cut);
    }
    cuts.push_back(n);
    return cuts;
}

// The open lines of the whole source. A long source is read in parts on as many threads
// (up to four, a part of at least 20,000 lines), whose lines, orders and totals are then
// joined in the source's order: the reading of each line is most of a view's time.
std::unique_ptr<OpenLines> openLinesOf(const ListingSource &source, const ListingView &view)
{
    constexpr size_t LinesPerPart = 20000;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t parts =
        std::clamp<size_t>(source.lines.size() / LinesPerPart, 1, std::min<size_t>(4, cores));
    auto all = std::make_unique<OpenLines>(source);
    if (parts == 1) {
        readOpenLines(source, 0, source.lines.size(), view, *all, source.lines.size(), 1);
        return all;
    }
    const std::vector<size_t> cuts = cutsOf(source, parts);
    std::vector<std::unique_ptr<OpenLines>> read;
    for (size_t p = 0; p + 1 < cuts.size(); ++p)
        read.push_back(std::make_unique<OpenLines>(source));
    // The first part is given room for every line: the others are then added to it where it
    // stands (room never written is never given memory).
    auto readPart = [&](size_t p) {
        readOpenLines(source, cuts[p], cuts[p + 1], view, *read[p],
                      p == 0 ? source.lines.size() : cuts[p + 1] - cuts[p], int(read.size()));
    };
    std::vector<std::future<void>> running;
    for (size_t p = 1; p < read.size(); ++p) {
        try {
            running.push_back(std::async(std::launch::async, readPart, p));
        } catch (const std::system_error &) {
            readPart(p); // no thread to be had: read here
        }
    }
    readPart(0);
    for (std::future<void> &part : running)
        part.get();

    size_t count = 0;
    for (const auto &part : read)
        count += part->lines.size();
    // Each part's order is joined before its lines go: the last of its dates is put in order
    // then, over those lines.
    all->order.append(std::move(read.front()->order));
    all->order.reserve(count);
    all->lines = std::move(read.front()->lines);
    all->lines.reserve(count);
    all->total = read.front()->total;
    all->longest = read.front()->longest;
    for (size_t p = 1; p < read.size(); ++p) {
        OpenLines *part = read[p].get();
        all->lines.insert(all->lines.end(), part->lines.begin(), part->lines.end());
        all->order.append(std::move(part->order));
        if (part->total)
            all->total = all->total.value_or(Amount()) + *part->total;
        all->longest = std::max(all->longest, part->longest);
    }
    return all;
}
} // namespace

QString rule(int underscores)
{
    return QString(underscores, u'_');
}

QString totalLine(const QString &caption, const QString &value)
{
    // Nothing is cut: an amount wider than its column pushes the line out rather than lose
    // its first digits.
    return caption.rightJustified(45) + value.rightJustified(10);
}

std::optional<QDate> readMonth(const QString &answer)
{
    static const QRegularExpression monthYear(
        QStringLiteral(R"(^\s*(\d{1,2})\s*/\s*(\d{2}|\d{4})\s*$)"));
    const QRegularExpressionMatch m = monthYear.match(answer);
    if (m.hasMatch()) {
        const int month = m.captured(1).toInt();
        int year = m.captured(2).toInt();
        if (m.captured(2).size() == 2)
            year += year < 30 ? 2000 : 1900;
        const QDate first(year, month, 1);
        return first.isValid() ? std::optional<QDate>(first) : std::nullopt;
    }
    if (const auto date = DateText::parse(answer))
        return QDate(date->year(), date->month(), 1);
    return std::nullopt;
}

// A view reads every line of its sheets once, then only the rows it shows.
void releasePagesOf(const ListingSource &source)
{
    for (const std::shared_ptr<const Sheet> &sheet : source.sheets)
        sheet->releasePages();
}

QString monthName(const QDate &month)
{
    return QLocale(QLocale::French).monthName(month.month(), QLocale::LongFormat);
}

ListingView monthly(const Sheet &sheet, const QDate &month, const QString &finalBalance)
{
    const QDate first(month.year(), month.month(), 1);
    const QString name = monthName(first);
    const QString previous = monthName(first.addMonths(-1));
    const ListingSource source = ListingSource::of(sheet);
    const Sheet &lines = *source.sheets.front();
    ListingView view;
    view.showPositions(true);
    view.appendText(QStringLiteral("Opérations de : ") + name + u'-' +
                    QString::number(first.year()));
    view.appendText(rule(75));
    std::optional<Amount> debit, credit;
    const QList<DatedLine> kept = linesOfMonth(lines, first);
    for (const DatedLine &d : kept) {
        view.appendLine(source, {0, qint32(d.position)});
        debit = debit.value_or(Amount()) + lines.debit(d.position);
        credit = credit.value_or(Amount()) + lines.credit(d.position);
    }
    view.appendText(rule(75));
    view.appendText(QString());

    // The balance before the month: the one of the line before the month's first line in the
    // sheet. The line listed first may stand after another of the month's lines there (lines
    // of one day are listed by their text), whose balance already holds part of the month.
    std::optional<Amount> start;
    if (!kept.isEmpty()) {
        const auto first =
            std::min_element(kept.begin(), kept.end(), [](const DatedLine &a, const DatedLine &b) {
                return a.position < b.position;
            });
        if (first->position >= 1)
            start = lines.balance(first->position - 1);
    }
    const Amount balance = credit.value_or(Amount()) - debit.value_or(Amount());
    const QString colon = QStringLiteral(" :   ");
    view.appendText(
        totalLine(QStringLiteral("SOLDE DU MOIS de ") + previous + colon, totalText(start)));
    view.appendText(totalLine(QStringLiteral("TOTAL DEBIT de ") + name + colon, totalText(debit)));
    view.appendText(
        totalLine(QStringLiteral("TOTAL CREDIT de ") + name + colon, totalText(credit)));
    view.appendText(QString(43, u' ') + QString(13, u'-'));
    view.appendText(
        totalLine(QStringLiteral("BALANCE DU MOIS de ") + name + colon, balance.format()));
    view.appendText(QString(22, u' ') + rule(34));
    view.appendText(totalLine(QStringLiteral("SODE ECRITURES Fin ") + name + colon,
                              (start.value_or(Amount()) + balance).format()));
    view.appendText(totalLine(QStringLiteral("SOLDE TOUTES ECRITURES :   "), finalBalance));
    view.selected = view.size() - 1;
    view.appendText(QString());
    releasePagesOf(source);
    return view;
}

ListingView byLabel(const ListingSource &source, const QString &label, const QString &currency)
{
    ListingView view;
    if (label.trimmed().isEmpty())
        return view;
    view.appendText(QStringLiteral("SELECTION par Libellé"));
    view.appendText(rule(74));
    Amount total;
    constexpr size_t Ahead = 16; // as for the month's lines
    std::vector<qsizetype> released(source.sheets.size(), 0);
    for (size_t k = 0; k < source.lines.size(); ++k) {
        if (k + Ahead < source.lines.size()) {
            const ListingSource::Line &ahead = source.lines[k + Ahead];
            source.sheetOf(ahead).prefetch(ahead.position);
        }
        const ListingSource::Line &line = source.lines[k];
        const Sheet &sheet = source.sheetOf(line);
        if (k % ReleaseEvery == 0)
            sheet.releaseBehind(line.position, released[size_t(line.sheet)]);
        if (!sheet.fieldIs(line.position, LabelColumn, LedgerLine::LabelWidth, label))
            continue;
        view.appendLine(source, line);
        total += sheet.movement(line.position);
    }
    view.appendText(rule(74));
    view.appendText(QString());
    view.appendText(QStringLiteral("        TOTAL DES ECRITURES sélectionnées  :   ") +
                    total.format() + u' ' + currency);
    view.appendText(QString());
    releasePagesOf(source);
    return view;
}

ListingView outstanding(const ListingSource &source, const QString &account,
                        const QString &finalBalance, bool withPositions)
{
    ListingView view;
    view.showPositions(withPositions);
    view.appendText(QStringLiteral(" Opérations en cours non pointées :") + account);
    view.appendText(rule(74));

    const std::unique_ptr<OpenLines> open = openLinesOf(source, view);
    const std::vector<quint32> rows = open->order.sorted();
    const std::optional<Amount> &total = open->total;
    view.reserve(qsizetype(rows.size()) + 9);
    view.appendLines(source, open->lines, rows, open->longest);
    view.appendText(rule(74));
    view.appendText(QString());
    const QString lead(10, u' ');
    view.appendText(lead + QStringLiteral("TOTAL DES OPERATIONS EN COURS :    ") +
                    totalText(total));
    view.appendText(lead + QStringLiteral("                 TOTAL POINTE :    ") +
                    (Amount::read(finalBalance) - total.value_or(Amount())).format());
    view.appendText(QString(40, u' ') + rule(15));
    view.appendText(lead + QStringLiteral("       SOLDE TOUTES ECRITURES :    ") + finalBalance);
    view.selected = view.size();
    view.appendText(QString());
    releasePagesOf(source);
    return view;
}

} // namespace Listing
