#include "Budget.h"

#include "core/DateText.h"
#include "core/TextFile.h"
#include "ledger/LedgerLine.h"
#include "ledger/Sheet.h"
#include "ledger/SheetOrder.h"

#include <algorithm>
#include <cstring>

namespace Budget {

namespace {

constexpr qsizetype LabelColumn = LedgerLine::DateWidth + LedgerLine::ChequeWidth;
constexpr qsizetype CategoryColumn =
    LabelColumn + LedgerLine::LabelWidth + 2 * LedgerLine::AmountWidth + LedgerLine::MarkWidth +
    LedgerLine::BalanceWidth + LedgerLine::GapWidth + LedgerLine::InfoWidth;

// The blanks QString::trimmed() takes off, as Windows-1252 bytes: the ASCII white space and
// the no-break space (0xA0); no other byte of the code page decodes to white space.
bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\xa0';
}

// Whether a field of a line, blanks around it aside, is the entry: compared in the sheet's
// own bytes, so that a million lines are looked at without a text made for each.
class FieldMatch
{
public:
    FieldMatch(const QString &entry, qsizetype column, qsizetype width)
        : m_column(column), m_width(width)
    {
        const QString wanted = entry.trimmed();
        // No line can hold a character the code page has no byte for.
        m_possible = TextFile::canEncode(wanted);
        m_wanted = TextFile::encode(wanted);
        const qsizetype n = qMin<qsizetype>(m_wanted.size(), sizeof(quint64));
        std::memcpy(&m_prefix, m_wanted.constData(), size_t(n));
        m_mask = n == sizeof(quint64) ? ~quint64(0) : (quint64(1) << (8 * n)) - 1;
    }
    bool possible() const { return m_possible; }

    bool operator()(const char *line, qsizetype size) const
    {
        qsizetype begin = qMin(m_column, size);
        qsizetype end = qMin(m_column + m_width, size);
        // Fields are written from their first column on: their first eight bytes tell nearly
        // every other line apart, without a branch that depends on the text.
        if (begin + qsizetype(sizeof(quint64)) <= size) {
            quint64 head;
            std::memcpy(&head, line + begin, sizeof head);
            if ((head & m_mask) != m_prefix && !isBlank(line[begin]))
                return false;
        }
        while (begin < end && isBlank(line[begin]))
            ++begin;
        const qsizetype n = m_wanted.size();
        if (end - begin < n || std::memcmp(line + begin, m_wanted.constData(), size_t(n)) != 0)
            return false;
        for (qsizetype k = begin + n; k < end; ++k) {
            if (!isBlank(line[k]))
                return false;
        }
        return true;
    }

private:
    qsizetype m_column;
    qsizetype m_width;
    QByteArray m_wanted;
    quint64 m_prefix = 0; // the first eight bytes of the entry (fewer when it is shorter)
    quint64 m_mask = 0;
    bool m_possible = true;
};

// Whether a line's date is after the cut-off; nullopt when its date field is neither a date
// nor a day number. The form every writer gives, "dd/mm/yyyy" then blanks, is read straight
// from the bytes: most of the lines of a label lie outside the period, and are told so
// without a text made for their date.
class Period
{
public:
    explicit Period(const QDate &cutOff)
        : m_after(DateText::dayNumber(cutOff)),
          m_afterKey(cutOff.year() * 10000 + cutOff.month() * 100 + cutOff.day())
    {
    }

    std::optional<bool> contains(const Sheet &sheet, qsizetype i, const char *line,
                                 qsizetype size) const
    {
        if (const std::optional<int> key = plainKey(line, size))
            return *key > m_afterKey;
        const std::optional<qint64> day = SheetOrder::sortKey(sheet.date(i));
        if (!day)
            return std::nullopt;
        return *day > m_after;
    }

private:
    // yyyymmdd of a valid date written dd/mm/yyyy in columns 1-10, blanks in 11-12: the
    // order of these keys is that of the days.
    static std::optional<int> plainKey(const char *line, qsizetype size)
    {
        constexpr qsizetype Width = LedgerLine::DateWidth;
        if (size < Width || line[2] != '/' || line[5] != '/' || line[10] != ' ' || line[11] != ' ')
            return std::nullopt;
        int value[3] = {0, 0, 0};
        const int at[3] = {0, 3, 6};
        const int digits[3] = {2, 2, 4};
        for (int f = 0; f < 3; ++f) {
            for (int k = 0; k < digits[f]; ++k) {
                const char c = line[at[f] + k];
                if (c < '0' || c > '9')
                    return std::nullopt;
                value[f] = value[f] * 10 + (c - '0');
            }
        }
        const int day = value[0];
        const int month = value[1];
        const int year = value[2];
        if (!QDate::isValid(year, month, day))
            return std::nullopt;
        return year * 10000 + month * 100 + day;
    }

    qint64 m_after;
    int m_afterKey;
};

// The amount a line brings, nullopt when it brings none in this mode.
std::optional<Amount> amountOf(Mode mode, const Sheet &sheet, qsizetype i)
{
    const Amount zero;
    switch (mode) {
    case Mode::Expenses:
        if (const Amount d = sheet.debit(i); d > zero)
            return d;
        return std::nullopt;
    case Mode::Incomes:
        if (const Amount c = sheet.credit(i); c > zero)
            return c;
        return std::nullopt;
    case Mode::ByCategory:
        if (const Amount d = sheet.debit(i); d > zero)
            return d;
        if (const Amount c = sheet.credit(i); c > zero)
            return c;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QString modeCaption(Mode mode)
{
    switch (mode) {
    case Mode::Expenses:
        return QStringLiteral("Dépenses");
    case Mode::Incomes:
        return QStringLiteral("Revenus");
    case Mode::ByCategory:
        return QStringLiteral("Par Catégorie");
    }
    return QString();
}

QString monthsInRange(const QString &text)
{
    if (!Amount::isWholeNumber(text))
        return QString::number(DefaultMonths);
    const Amount n = Amount::read(text);
    if (n < Amount::fromInt(FewestMonths))
        return QString::number(FewestMonths);
    if (n > Amount::fromInt(MostMonths))
        return QString::number(MostMonths);
    return text;
}

int monthsOf(const QString &text)
{
    return int(std::clamp<long long>(Amount::read(text).wholePart(), FewestMonths, MostMonths));
}

QDate cutOff(const QDate &today, int months)
{
    // QDate clamps to the last day of a shorter month, as the period wants.
    return today.addMonths(-months);
}

Sum sum(Mode mode, const QString &entry, const QList<AccountSheet> &sheets, const QDate &cutOff)
{
    Sum s;
    const bool byCategory = mode == Mode::ByCategory;
    const FieldMatch matches(entry, byCategory ? CategoryColumn : LabelColumn,
                             byCategory ? LedgerLine::TextLimit : LedgerLine::LabelWidth);
    if (!matches.possible())
        return s;
    const Period period(cutOff);
    for (const AccountSheet &account : sheets) {
        if (!account.sheet)
            continue;
        const Sheet &sheet = *account.sheet;
        // The buffer holds every line followed by CR LF: line i starts where line i - 1 and
        // its line end stop.
        const char *line = sheet.bytes().constData();
        for (qsizetype i = 0; i < sheet.size(); ++i) {
            const qsizetype size = sheet.lineLength(i);
            const char *at = line;
            line += size + 2;
            if (!matches(at, size))
                continue;
            const std::optional<bool> within = period.contains(sheet, i, at, size);
            if (within && !*within)
                continue;
            const std::optional<Amount> amount = amountOf(mode, sheet, i);
            if (!amount)
                continue;
            if (!within) {
                ++s.undated;
                continue;
            }
            s.total += amount->roundedToCent();
            ++s.operations;
        }
        // A pass over every line: the sheet's pages go (Sheet::releasePages).
        sheet.releasePages();
    }
    return s;
}

QString undatedNotice(qsizetype undated)
{
    if (undated <= 0)
        return QString();
    if (undated == 1)
        return QStringLiteral("1 opération dont la date est illisible n'a pas été comptée.");
    return QStringLiteral("%1 opérations dont la date est illisible n'ont pas été comptées.")
        .arg(undated);
}

} // namespace Budget
