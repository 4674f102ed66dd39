#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class MonthGrid;

// Where the planned operations fall in the calendar: the days of a year that carry one,
// painted green, and the operations of one day listed under those of the days listed
// before. Both read the planned-operation lines in list order (sorted by date).
namespace PlannedDays {

// The days of `year` that carry planned operations, in list order (a day may come more
// than once). The walk goes down the sorted list and stops at the first line that is not
// of that year, or whose date does not read as one: a line of an earlier year left at the
// top ends it at once, as does the first line of a later year.
QList<QDate> walk(const QStringList &planned, int year);

// What DatFutur did: the number of cells it painted, or that it painted nothing because the
// grid shows another year than the one asked for.
struct Marking
{
    bool otherYear = false;
    int painted = 0;
};

// DatFutur: paints green the cells of the planned days of `currentYear`, by their month and
// day text. The grid must show that year: on another year's grid those days are not there,
// and painting them by day and month would mark days that carry nothing.
Marking datFutur(MonthGrid &grid, const QStringList &planned, int currentYear);

// The operations of one day ("dd/mm/yyyy", compared with the date field exactly): for each,
// in list order, the date, three blanks and the label.
QStringList entriesOf(const QStringList &planned, const QString &day);

} // namespace PlannedDays

// The list of the calendar's planned-operations panel: the day last asked for and the
// operations of every day listed since the panel was last closed, the newest below.
class DayListing
{
public:
    enum class Outcome
    {
        Listed,  // the day's operations added below the others (maybe none): show the panel
        NoDay,   // an empty cell: nothing listed
        Refused, // the grid shows another year than the current one: the listing is closed
    };

    // What the user is told on a refusal (critical icon).
    static QString refusalText();
    static QString refusalTitle();

    // A double-click on cell `number` of month `month`: that cell turns white; when it shows
    // a day, that day of the current year is listed as `listDay` says.
    Outcome doubleClick(MonthGrid &grid, int month, int number, const QStringList &planned,
                        const QDate &today);
    // The day in `day()` listed again (a click on it): refused, and the listing closed, when
    // the grid shows another year than the current one.
    Outcome listDay(MonthGrid &grid, const QStringList &planned, const QDate &today);
    // "&Voir ": the operations of `day()` added below those listed.
    void voir(const QStringList &planned);
    // "&Fermer": the list emptied and every background of the grid white again.
    void fermer(MonthGrid &grid);

    // The day as the panel shows it, "dd/mm/yyyy", or empty.
    const QString &day() const { return m_day; }
    const QStringList &lines() const { return m_lines; }

private:
    QString m_day;
    QStringList m_lines;
};
