// The calendar's year: the twelve grids emptied and filled, the holidays and movable feasts
// marked and the planned days painted, for 200 planned operations of the year. Prints
// "name operations ms" and one verdict against the target of 5 ms; build it Release.

#include "Median.h"

#include "calendar/MonthGrid.h"
#include "calendar/PlannedDays.h"
#include "core/DateText.h"
#include "planned/PlannedList.h"
#include "planned/PlannedOperation.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int Year = 2026;
constexpr int Operations = 200;
constexpr double TargetMs = 5.0;

// 200 operations spread over the year, a few days carrying several, sorted as the file is.
QStringList plannedList()
{
    QStringList lines;
    for (int i = 0; i < Operations; ++i) {
        PlannedOperation op;
        op.date = DateText::format(QDate(Year, 1, 1).addDays((i * 7919) % 365));
        op.periodicity = QStringLiteral("Mensuel");
        op.label = QStringLiteral("Opération %1").arg(i);
        op.debit = QStringLiteral("12.50");
        op.credit = QStringLiteral("0.00");
        op.debitAccount = QStringLiteral("Courant");
        lines.append(op.line());
    }
    PlannedList::sort(lines);
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList planned = plannedList();
    MonthGrid grid;
    int painted = 0;
    const double ms = medianMs(
        101, [&] { grid.showYear(Year - 1); },
        [&] {
            grid.showYear(Year);
            painted = PlannedDays::datFutur(grid, planned, Year).painted;
        });
    if (painted == 0 || painted > Operations) {
        std::printf("painted %d cells: wrong\n", painted);
        return 1;
    }
    std::printf("%-10s %10s %10s %10s\n", "name", "operations", "ms", "target");
    std::printf("%-10s %10d %10.3f %10.1f\n", "year", Operations, ms, TargetMs);
    const bool met = ms <= TargetMs;
    std::printf("year: %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
