/*
 * Cuts a fixed-width line into the text fields of a planned operation and pads the fields back
 * into a line. The column starts are summed from the header's widths, so reading and writing agree
 * only while line() joins the fields in that same order. Dates and amounts stay text until asked
 * for, so a date that does not parse still survives a read and a write.
 */
#include "PlannedOperation.h"

#include "core/DateText.h"

namespace {

// The starts add up to 12, 24, 48, 61, 74 and 108; the last field, 24 wide, then ends at 132,
// which is LineWidth.
constexpr int PeriodicityStart = PlannedOperation::DateWidth;
constexpr int LabelStart = PeriodicityStart + PlannedOperation::PeriodicityWidth;
constexpr int DebitStart = LabelStart + PlannedOperation::LabelWidth;
constexpr int CreditStart = DebitStart + PlannedOperation::AmountWidth;
constexpr int DebitAccountStart = CreditStart + PlannedOperation::AmountWidth;
constexpr int CreditAccountStart = DebitAccountStart + PlannedOperation::DebitAccountWidth;

QString field(QStringView line, int start, int width)
{
    return line.mid(start, width).trimmed().toString();
}

} // namespace

bool PlannedOperation::isAmountText(QStringView text)
{
    if (text.size() > AmountLimit)
        return false;
    int points = 0;
    for (QChar c : text) {
        if (c == u'.')
            ++points;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return points <= 1;
}

PlannedOperation PlannedOperation::read(QStringView line)
{
    PlannedOperation op;
    op.date = field(line, 0, DateWidth);
    op.periodicity = field(line, PeriodicityStart, PeriodicityWidth);
    op.label = field(line, LabelStart, LabelWidth);
    op.debit = field(line, DebitStart, AmountWidth);
    op.credit = field(line, CreditStart, AmountWidth);
    op.debitAccount = field(line, DebitAccountStart, DebitAccountWidth);
    op.creditAccount = field(line, CreditAccountStart, CreditAccountWidth);
    return op;
}

QString PlannedOperation::line() const
{
    // Padding does not cut: a field longer than its width would push every later column to the
    // right, and read() would then split the line in the wrong places.
    return date.leftJustified(DateWidth) + periodicity.leftJustified(PeriodicityWidth) +
           label.leftJustified(LabelWidth) + debit.rightJustified(AmountWidth) +
           credit.rightJustified(AmountWidth) + debitAccount.rightJustified(DebitAccountWidth) +
           creditAccount.rightJustified(CreditAccountWidth);
}

PlannedOperation::Kind PlannedOperation::kind() const
{
    if (debitAccount.isEmpty())
        return creditAccount.isEmpty() ? Kind::None : Kind::Credit;
    return creditAccount.isEmpty() ? Kind::Debit : Kind::Transfer;
}

std::optional<QDate> PlannedOperation::dueDate() const
{
    return DateText::parse(date);
}

std::optional<QDate> PlannedOperation::dueDateOf(QStringView line)
{
    return DateText::parse(line.left(DateLimit));
}
