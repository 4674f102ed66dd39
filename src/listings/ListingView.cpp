#include "ListingView.h"
#include "TextOrder.h"

#include "core/Amount.h"
#include "core/DateText.h"
#include "ledger/LedgerLine.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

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

QList<DatedLine> linesOfMonth(const Sheet &sheet, const QDate &month)
{
    // A line whose date cannot be read belongs to no month.
    const qint64 first = DateText::dayNumber(month);
    const qint64 last = DateText::dayNumber(month.addMonths(1)) - 1;
    QList<DatedLine> kept;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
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
    for (const ListingSource::Line &line : source.lines) {
        const Sheet &sheet = source.sheetOf(line);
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
    return view;
}

ListingView outstanding(const ListingSource &source, const QString &account,
                        const QString &finalBalance, bool withPositions)
{
    ListingView view;
    view.showPositions(withPositions);
    view.appendText(QStringLiteral(" Opérations en cours non pointées :") + account);
    view.appendText(rule(74));

    // One pass over the lines, each read while its bytes are at hand: whether it is open,
    // its date for the order (the lines of one date are put in order there), what it carries
    // and the length of its row.
    std::vector<ListingSource::Line> open;
    open.reserve(source.lines.size());
    auto sheetLine = [&](quint32 k) -> const ListingSource::Line & { return open[k]; };
    TextOrder::Sorter order(
        {[&](quint32 a, quint32 b, qsizetype from) {
             return Sheet::compareLines(source.sheetOf(sheetLine(a)), sheetLine(a).position,
                                        source.sheetOf(sheetLine(b)), sheetLine(b).position, from);
         },
         [&](quint32 k) { source.sheetOf(sheetLine(k)).prefetch(sheetLine(k).position); }});
    order.reserve(source.lines.size());
    qsizetype longest = 0;
    // The total in whole cents while the lines are in the program's form; a line in another
    // form first takes in the cents so far, so that everything is added in the lines' order.
    std::optional<Amount> total;
    qint64 cents = 0;
    auto takeCents = [&] {
        total = total.value_or(Amount()) + Amount::fromInt(cents) / Amount::fromInt(100);
        cents = 0;
    };
    auto take = [&](qint32 sheetIndex, const Sheet &sheet, const Sheet::Head &head) {
        open.push_back({sheetIndex, head.position});
        order.add(head.dateKey);
        // A row is at most 17 characters longer than its line (six blanks and a position).
        if (head.length + 17 > longest)
            longest = qMax(longest, view.rowLength(head.length, head.position));
        qint64 sum = 0;
        if (head.cents && !__builtin_add_overflow(cents, *head.cents, &sum)) {
            cents = sum;
            return;
        }
        takeCents();
        *total = *total + sheet.movement(head.position);
    };
    // The source's lines by runs of one sheet's lines that follow each other there (a whole
    // sheet is one), read a few hundred at a time: the lines of a date are put in order
    // while their bytes are still in the cache.
    constexpr qsizetype Batch = 256;
    std::vector<Sheet::Head> heads;
    heads.reserve(Batch);
    for (size_t run = 0; run < source.lines.size();) {
        const ListingSource::Line &first = source.lines[run];
        size_t end = run + 1;
        while (end < source.lines.size() && end - run < size_t(Batch) &&
               source.lines[end].sheet == first.sheet &&
               source.lines[end].position == first.position + qint32(end - run))
            ++end;
        const Sheet &sheet = source.sheetOf(first);
        heads.clear();
        sheet.headsIfBlank(first.position, qsizetype(end - run), MarkColumn, LedgerLine::MarkWidth,
                           heads);
        for (const Sheet::Head &head : heads)
            take(first.sheet, sheet, head);
        run = end;
    }
    if (!open.empty())
        takeCents();

    const std::vector<quint32> rows = order.sorted();
    view.reserve(qsizetype(rows.size()) + 9);
    view.appendLines(source, open, rows, longest);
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
    return view;
}

} // namespace Listing
