// The calendar's year: the twelve grids emptied and filled, the holidays and movable feasts
// marked and the planned days painted, for 200 planned operations of the year, against a
// plain fill of the same cells in the same run; then the same change of year through the
// calendar window on screen (QT_QPA_PLATFORM=offscreen or Xvfb), with the renders and the
// paints it cost. Prints each target with its verdict in the benchmarks' shared table
// (Median.h), each figure beside the plain fill too; build it Release.

#include "Median.h"
#include "support/FakeServices.h"

#include "app/Book.h"
#include "app/Settings.h"
#include "calendar/MonthGrid.h"
#include "calendar/PlannedDays.h"
#include "core/AppDir.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/TextFile.h"
#include "planned/PlannedList.h"
#include "planned/PlannedOperation.h"
#include "ui/main/FrmGene.h"
#include "ui/widgets/calendar/FrmCalendView.h"
#include "ui/widgets/calendar/MonthGridView.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

#include <array>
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

// What any calendar must do at least: each day's text written into its cell, the cells
// emptied before, and each planned date read from its line and its cell marked.
struct PlainYear
{
    std::array<std::array<QString, MonthGrid::Cells>, MonthGrid::Months> text;
    std::array<std::array<bool, MonthGrid::Cells>, MonthGrid::Months> marked{};

    int show(int year, const QStringList &planned)
    {
        for (auto &month : text)
            for (QString &t : month)
                t.clear();
        for (auto &month : marked)
            month.fill(false);
        for (int m = 1; m <= MonthGrid::Months; ++m) {
            const QDate first(year, m, 1);
            const int f = first.dayOfWeek() % 7;
            for (int d = 1; d <= first.daysInMonth(); ++d)
                text[m - 1][f + d - 1] = QString::number(d);
        }
        int count = 0;
        for (const QString &line : planned) {
            const QDate date = QDate::fromString(line.left(10), QStringLiteral("dd/MM/yyyy"));
            if (date.year() != year)
                break;
            bool &cell = marked[date.month() - 1][MonthGrid::cellOf(date)];
            count += cell ? 0 : 1;
            cell = true;
        }
        return count;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList planned = plannedList();

    // The data layer: the year chosen, then "Op.Futures".
    MonthGrid grid;
    PlainYear plain;
    int painted = 0;
    int plainPainted = 0;
    const PairedMedians data = pairedMedianMs(
        101, [&] { grid.showYear(Year - 1); },
        [&] {
            grid.showYear(Year);
            painted = PlannedDays::datFutur(grid, planned, Year).painted;
        },
        [&] { plain.show(Year - 1, planned); }, [&] { plainPainted = plain.show(Year, planned); });
    if (painted == 0 || painted != plainPainted) {
        std::printf("painted %d cells, the plain fill %d: wrong\n", painted, plainPainted);
        return 1;
    }

    // The window: the year list moved on by one, what the window renders and paints for it.
    QTemporaryDir temp;
    const AppDir dir(temp.path());
    QDir(temp.path()).mkpath(QStringLiteral("Cfdat"));
    if (!TextFile::writeBytes(dir.path(DataFiles::planned()), TextFile::encodeLines(planned))) {
        std::printf("cannot write the planned operations\n");
        return 1;
    }
    FakeServices fakes;
    fakes.clock.date = QDate(Year, 6, 1);
    Settings settings;
    Book book(dir, settings);
    FrmGene gene(book, fakes.services());
    FrmGeneView view(gene);
    gene.commands().run(QStringLiteral("MnuCalendrier"));
    auto *window = view.findChild<FrmCalendView *>(QStringLiteral("FrmCalend"));
    auto *list1 = window->findChild<QListWidget *>(QStringLiteral("List1"));
    QApplication::processEvents();
    auto paints = [&] {
        int n = 0;
        for (int m = 1; m <= MonthGrid::Months; ++m)
            n += window->month(m)->paintCount();
        return n;
    };
    int renders = 0;
    int monthPaints = 0;
    const double shown = medianMs(
        51,
        [&] {
            list1->setCurrentRow(Year - 1 - MonthGrid::FirstYear);
            QApplication::processEvents();
            renders = window->renderCount();
            monthPaints = paints();
        },
        [&] {
            list1->setCurrentRow(Year - MonthGrid::FirstYear);
            gene.calendar.datFutur();
            // The paints the change asked for.
            QApplication::processEvents();
        });
    QApplication::processEvents();
    renders = window->renderCount() - renders;
    monthPaints = paints() - monthPaints;

    // Each target is an absolute limit (the bound in the baseline column), each figure then
    // set beside the plain fill of the same run; in microseconds, as both are well under 1 ms
    // or a few. The "lines" column holds the planned operations.
    reportHeading();
    bool met = reportAgainst("year", Operations, data.first * 1000, TargetMs * 1000, 1.0, "us");
    reportBeside("year / plain fill", Operations, data.first * 1000, data.second * 1000, "us");
    met = reportAgainst("window", Operations, shown * 1000, TargetMs * 1000, 1.0, "us") && met;
    reportBeside("window / plain fill", Operations, shown * 1000, data.second * 1000, "us");
    // One change of year and one "Op.Futures": a render each, and one paint a month each.
    std::printf("window: %d renders, %d month paints for one year and its planned days\n", renders,
                monthPaints);
    return met ? 0 : 1;
}
