/*
 * Keeps the retained list and its figures as display text: a pick reads the total back from its
 * own string, adds to it and formats it again. m_lines and m_counted must grow and shrink
 * together, since removeLine uses one index for both. Changing the mode or reviewing a saved file
 * goes through reset first, and save passes the lines and figures on as they stand, without
 * computing anything.
 */
#include "BudgetForecast.h"

#include "BudgetFile.h"

namespace {

const QString Zero = QStringLiteral("0");

} // namespace

BudgetForecast::BudgetForecast(Budget::Mode mode)
    : m_mode(mode), m_monthsText(QString::number(Budget::DefaultMonths)), m_total(Zero),
      m_monthly(Zero), m_pick(Zero)
{
}

void BudgetForecast::setMode(Budget::Mode mode)
{
    m_mode = mode;
    reset();
}

void BudgetForecast::reset()
{
    m_lines.clear();
    m_counted.clear();
    m_total = Zero;
    m_monthly = Zero;
    m_pick = Zero;
}

QString BudgetForecast::retainedLine(const QString &entry, Amount total)
{
    // "EDF" gets 17 blanks after it and "120.00" gets 4 before it: 30 characters in all, as wide
    // as the rule in the headings.
    const QString name =
        entry.size() <= EntryWidth ? entry.leftJustified(EntryWidth) : entry + u' ';
    return name + total.format().rightJustified(AmountWidth);
}

bool BudgetForecast::isLineOf(const QString &line, const QString &entry)
{
    // The second test keeps apart entries that begin alike: for "Auto", the line of "Auto radio"
    // leaves a rest that is not a number.
    return line.startsWith(entry) && Amount::isWholeNumber(QStringView(line).mid(entry.size()));
}

bool BudgetForecast::listed(const QString &entry) const
{
    for (const QString &line : m_lines) {
        if (isLineOf(line, entry))
            return true;
    }
    return false;
}

void BudgetForecast::appendHeadings()
{
    m_lines.append(QStringLiteral(" Prévisions mensuelles : ") + Budget::modeCaption(m_mode));
    m_lines.append(QStringLiteral(" Calculs sur les ") + m_monthsText +
                   QStringLiteral(" derniers Mois"));
    m_lines.append(QString(RuleWidth, u'_'));
    // One empty slot for each heading line, so that an index into m_counted stays the index into
    // m_lines.
    m_counted.append({std::nullopt, std::nullopt, std::nullopt});
}

BudgetForecast::Pick BudgetForecast::pick(const QString &entry,
                                          const QList<Budget::AccountSheet> &sheets,
                                          const QDate &today)
{
    Pick result;
    m_monthsText = Budget::monthsInRange(m_monthsText);
    if (m_mode == Budget::Mode::ByCategory) {
        // One category at a time: its total alone is shown.
        m_lines.clear();
        m_counted.clear();
        m_total = Zero;
        m_monthly = Zero;
    } else if (listed(entry)) {
        // Counting the entry again would add its amounts a second time to figures that
        // already hold them, with no line to show for it.
        result.outcome = Pick::Outcome::AlreadyListed;
        return result;
    }
    // Kept apart from the field's text, which the user may retype later: removeLine has to divide
    // by the N of the last computation.
    m_months = Budget::monthsOf(m_monthsText);
    result.sum = Budget::sum(m_mode, entry, sheets, Budget::cutOff(today, m_months));
    // When nothing is found the total keeps its text, so a first pick without operations leaves it
    // at "0".
    if (result.sum.operations > 0)
        m_total = (Amount::read(m_total) + result.sum.total).format();
    m_pick = result.sum.total.format();
    m_monthly = (Amount::read(m_total) / Amount::fromInt(m_months)).format();
    // The headings come with the first pick even if it finds nothing. A list that already holds
    // lines, such as a reviewed forecast, gets none.
    if (m_lines.isEmpty())
        appendHeadings();
    if (result.sum.total > Amount()) {
        m_lines.append(retainedLine(entry, result.sum.total));
        m_counted.append(result.sum.total);
        result.outcome = Pick::Outcome::Added;
    }
    return result;
}

bool BudgetForecast::removeLine(qsizetype i)
{
    if (i < 0 || i >= m_lines.size())
        return false;
    const std::optional<Amount> counted = m_counted.at(i);
    m_lines.removeAt(i);
    m_counted.removeAt(i);
    if (counted) {
        // The line's amount is a total over N months: it comes off "Total retenu", and the
        // monthly amount follows from what is left.
        const Amount total = Amount::read(m_total) - *counted;
        // With 1200.00 over 12 months, taking off a line of 240.00 leaves a total of 960.00 and
        // 80.00 a month.
        m_total = total.format();
        m_monthly = (total / Amount::fromInt(m_months)).format();
    }
    return true;
}

void BudgetForecast::review(const QByteArray &fileBytes)
{
    reset();
    m_lines = BudgetFile::read(fileBytes);
    // The optionals start empty, so removing a reviewed line later subtracts nothing.
    m_counted = QList<std::optional<Amount>>(m_lines.size());
}

std::optional<BudgetForecast::SavedFile> BudgetForecast::save(const QDate &today) const
{
    switch (m_mode) {
    case Budget::Mode::Expenses:
        return SavedFile{BudgetFile::expenses(),
                         BudgetFile::composeExpenses(today, m_lines, m_total, m_monthly)};
    case Budget::Mode::Incomes:
        return SavedFile{BudgetFile::incomes(),
                         BudgetFile::composeIncomes(m_lines, m_total, m_monthly)};
    case Budget::Mode::ByCategory:
        break;
    }
    return std::nullopt;
}
