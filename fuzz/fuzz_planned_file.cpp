// The planned-operations file reader, from memory: PlannedFile::fromBytes must give the
// non-empty lines that TextFile::splitLines finds in the decoded bytes; each line's fields,
// the amount rule, the kind and the due date must be what a plain reading of the columns
// gives; a line laid out again reads as the same fields; and the sort and the due check
// must agree with the dates read that way.

#include "FuzzCheck.h"

#include "core/DateText.h"
#include "core/TextFile.h"
#include "planned/PlannedFile.h"
#include "planned/PlannedList.h"
#include "planned/PlannedOperation.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

struct Column
{
    qsizetype from;
    qsizetype width;
};

// The columns of a planned line, as the layout in PlannedOperation.h gives them.
constexpr Column Date{0, 12}, Period{12, 12}, Label{24, 24}, Debit{48, 13}, Credit{61, 13},
    DebitAccount{74, 34}, CreditAccount{108, 24};

QString field(const QString &line, Column c)
{
    return line.mid(c.from, c.width).trimmed();
}

// What the panel's amount boxes let through: digits and one point, ten characters at most.
bool amountText(const QString &text)
{
    if (text.size() > 10 || text.count(u'.') > 1)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); });
}

bool digits(const QString &text, qsizetype least, qsizetype most)
{
    return text.size() >= least && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// d/m/yy or dd/mm/yyyy within the first ten characters, blanks around it aside; a two-digit
// year below 30 is 20yy. Only a day of the calendar is a date.
std::optional<QDate> dateOf(const QString &line)
{
    const QStringList parts = line.left(10).trimmed().split(u'/');
    if (parts.size() != 3 || !digits(parts.at(0), 1, 2) || !digits(parts.at(1), 1, 2))
        return std::nullopt;
    const QString &y = parts.at(2);
    if (!digits(y, 2, 2) && !digits(y, 4, 4))
        return std::nullopt;
    int year = y.toInt();
    if (y.size() == 2)
        year += year < 30 ? 2000 : 1900;
    const QDate date(year, parts.at(1).toInt(), parts.at(0).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<qint64> dayOf(const QString &line)
{
    const std::optional<QDate> date = dateOf(line);
    if (!date)
        return std::nullopt;
    return date->toJulianDay() - QDate(1899, 12, 30).toJulianDay();
}

void checkFields(const PlannedOperation &op, const QString &line)
{
    FUZZ_EQUAL(op.date, field(line, Date));
    FUZZ_EQUAL(op.periodicity, field(line, Period));
    FUZZ_EQUAL(op.label, field(line, Label));
    FUZZ_EQUAL(op.debit, field(line, Debit));
    FUZZ_EQUAL(op.credit, field(line, Credit));
    FUZZ_EQUAL(op.debitAccount, field(line, DebitAccount));
    FUZZ_EQUAL(op.creditAccount, field(line, CreditAccount));
}

void checkLine(const QString &line)
{
    const PlannedOperation op = PlannedOperation::read(line);
    checkFields(op, line);
    FUZZ_EQUAL(PlannedOperation::isAmountText(op.debit), amountText(op.debit));
    FUZZ_EQUAL(PlannedOperation::isAmountText(op.credit), amountText(op.credit));
    const bool from = !op.debitAccount.isEmpty(), to = !op.creditAccount.isEmpty();
    const PlannedOperation::Kind kind = from && to ? PlannedOperation::Kind::Transfer
                                        : from     ? PlannedOperation::Kind::Debit
                                        : to       ? PlannedOperation::Kind::Credit
                                                   : PlannedOperation::Kind::None;
    FUZZ_CHECK(op.kind() == kind);
    FUZZ_CHECK(PlannedOperation::dueDateOf(line) == dateOf(line));

    // Every field read fits its columns: laid out again, the line is 132 wide and reads as
    // the same fields.
    const QString laid = op.line();
    FUZZ_EQUAL(laid.size(), qsizetype(PlannedOperation::LineWidth));
    checkFields(op, laid);
}

// Dated lines first, by day, then by their text without regard to case; undated ones last,
// by their text; nothing lost or added.
void checkSort(const QStringList &lines)
{
    QStringList sorted = lines;
    PlannedList::sort(sorted);
    QStringList a = sorted, b = lines;
    a.sort();
    b.sort();
    FUZZ_CHECK(a == b);
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const std::optional<qint64> x = dayOf(sorted.at(i - 1)), y = dayOf(sorted.at(i));
        FUZZ_CHECK(x.has_value() || !y.has_value());
        if (x.has_value() != y.has_value())
            continue;
        if (x && *x != *y)
            FUZZ_CHECK(*x < *y);
        else
            FUZZ_CHECK(QString::compare(sorted.at(i - 1), sorted.at(i), Qt::CaseInsensitive) <= 0);
    }
}

void checkDue(const QStringList &lines, qint64 limit)
{
    // The first line put aside, as the due check does with a line it cannot run.
    const QSet<QString> passedOver =
        lines.isEmpty() ? QSet<QString>() : QSet<QString>{lines.first()};
    qsizetype count = 0, counted = 0, first = -1, firstLeft = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<qint64> day = dayOf(lines.at(i));
        const bool due = day && *day <= limit;
        FUZZ_EQUAL(PlannedList::isDue(lines.at(i), limit), due);
        if (!due)
            continue;
        ++count;
        if (first < 0)
            first = i;
        if (!passedOver.contains(lines.at(i))) {
            ++counted;
            if (firstLeft < 0)
                firstLeft = i;
        }
    }
    FUZZ_EQUAL(PlannedList::countDue(lines, limit), count);
    FUZZ_EQUAL(PlannedList::firstDue(lines, limit), first);
    FUZZ_EQUAL(PlannedList::countDue(lines, limit, passedOver), counted);
    FUZZ_EQUAL(PlannedList::firstDue(lines, limit, passedOver), firstLeft);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QStringList expected =
        TextFile::splitLines(TextFile::decode(input), TextFile::EmptyLines::Skip);
    const QStringList lines = PlannedFile::fromBytes(input);
    FUZZ_EQUAL(lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        FUZZ_EQUAL(lines.at(i), expected.at(i));
        checkLine(lines.at(i));
    }
    checkSort(lines);
    // A limit somewhere from 1900 to 2040, so that some of the dates fall on each side.
    const qint64 limit = DateText::dayNumber(QDate(1900, 1, 1)) + qint64(size * 7919 % 51500);
    checkDue(lines, limit);
    return 0;
}
