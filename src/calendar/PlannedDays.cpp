/*
 * Paints the days that carry planned operations on the calendar and lists the operations of the
 * days the user picks. walk yields the due dates that datFutur paints, while entriesOf compares
 * date texts for DayListing. Painting and listing both refuse a grid showing another year than the
 * current one. DayListing keeps the chosen day between calls and adds each listing below the
 * earlier ones until fermer empties it.
 */
#include "PlannedDays.h"

#include "MonthGrid.h"
#include "planned/PlannedOperation.h"

namespace PlannedDays {

QList<QDate> walk(const QStringList &planned, int year)
{
    QList<QDate> days;
    for (const QString &line : planned) {
        const std::optional<QDate> date = PlannedOperation::dueDateOf(line);
        if (!date || date->year() != year)
            break;
        days.append(*date);
    }
    return days;
}

// An emptied grid has year 0 and so counts as another year.
Marking datFutur(MonthGrid &grid, const QStringList &planned, int currentYear)
{
    if (grid.year() != currentYear)
        return {true, 0};
    int painted = 0;
    for (const QDate &date : walk(planned, currentYear)) {
        for (int n = 0; n < MonthGrid::Cells; ++n) {
            if (grid.day(date.month(), n) != date.day())
                continue;
            // Counts cells that turn green, not operations: two operations on one day add 1, and a
            // day already green adds nothing.
            if (grid.cell(date.month(), n).background != MonthGrid::Background::Green)
                ++painted;
            grid.setBackground(date.month(), n, MonthGrid::Background::Green);
        }
    }
    return {false, painted};
}

// Unlike walk, this reads the whole list. The dates are compared as text, so "5/3/2024" would not
// match "05/03/2024".
QStringList entriesOf(const QStringList &planned, const QString &day)
{
    QStringList out;
    for (const QString &line : planned) {
        const PlannedOperation op = PlannedOperation::read(line);
        if (op.date == day)
            out.append(op.date + QStringLiteral("   ") + op.label);
    }
    return out;
}

} // namespace PlannedDays

QString DayListing::refusalText()
{
    return QStringLiteral("Le programme ne peut ouvrir les listes que pour l'année en cours");
}

QString DayListing::refusalTitle()
{
    return QStringLiteral("Erreur d'année");
}

// The day is forgotten first, so a click on an empty cell leaves day() empty. Day 5 of month 3
// clicked in 2024 becomes "05/03/2024", zeros included, as entriesOf needs it.
DayListing::Outcome DayListing::doubleClick(MonthGrid &grid, int month, int number,
                                            const QStringList &planned, const QDate &today)
{
    m_day.clear();
    grid.setBackground(month, number, MonthGrid::Background::White);
    const int d = grid.day(month, number);
    if (d == 0)
        return Outcome::NoDay;
    // Built from the numbers rather than as a date: a 29 February of the grid's year need
    // not exist in the current one, which is refused below all the same.
    m_day = QStringLiteral("%1/%2/%3")
                .arg(d, 2, 10, QLatin1Char('0'))
                .arg(month, 2, 10, QLatin1Char('0'))
                .arg(today.year(), 4, 10, QLatin1Char('0'));
    return listDay(grid, planned, today);
}

DayListing::Outcome DayListing::listDay(MonthGrid &grid, const QStringList &planned,
                                        const QDate &today)
{
    if (m_day.isEmpty())
        return Outcome::NoDay;
    // Checked on each call, as the grid may have changed year since the day was chosen. The
    // refusal keeps m_day, so the same day can be listed once the current year is back.
    if (grid.year() != today.year()) {
        fermer(grid);
        return Outcome::Refused;
    }
    voir(planned);
    return Outcome::Listed;
}

// Appends without looking for repeats: listing a day twice shows its operations twice.
void DayListing::voir(const QStringList &planned)
{
    m_lines += PlannedDays::entriesOf(planned, m_day);
}

void DayListing::fermer(MonthGrid &grid)
{
    m_lines.clear();
    // Whitens the planned days too; datFutur must run again to bring them back.
    grid.effaceColor();
}
