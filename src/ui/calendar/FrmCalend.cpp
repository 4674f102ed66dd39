#include "ui/calendar/FrmCalend.h"

#include "app/Book.h"
#include "calendar/JourFerie.h"
#include "calendar/PrintedCalendar.h"
#include "core/DataFiles.h"
#include "core/Dialogs.h"
#include "core/TextFile.h"
#include "ledger/ListFile.h"
#include "planned/PlannedList.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

QString FrmCalend::title()
{
    return QStringLiteral("Calendriers  de 1900 à 2040");
}

QString FrmCalend::monthCaption(int month)
{
    static const char16_t *const captions[MonthGrid::Months] = {
        u"Janvier", u"Février", u"Mars",      u"Avril",   u"Mai",      u"Juin",
        u"Juillet", u"Août",    u"Septembre", u"Octobre", u"Novembre", u"Décembre"};
    return month >= 1 && month <= MonthGrid::Months ? QString::fromUtf16(captions[month - 1])
                                                    : QString();
}

QString FrmCalend::helpText()
{
    return QStringLiteral("La fonction 'Future', vous permet de situer dans le temps les "
                          "prochaines opérations .Un Dblclick sur la date pour la lister.\n"
                          "Seule ,l'année en cours est consultée.\n");
}

QString FrmCalend::helpTitle()
{
    return QStringLiteral("Calendrier");
}

FrmCalend::FrmCalend(const WindowContext &context) : WindowState(context.book), m_context(context)
{
    registerCommands();
}

void FrmCalend::registerCommands()
{
    CommandTable &table = m_context.commands;
    Command menu =
        Command::menuItem(QStringLiteral("MnuOutils"), 40, QStringLiteral("MnuCalendrier"),
                          QStringLiteral("Calendrier"), QStringLiteral("F9"));
    menu.run = Command::always([this] { open(); });
    table.add(menu);
    Command button =
        Command::button(0, 10, QStringLiteral("Calendrier "), QStringLiteral("calendrier"));
    button.run = Command::always([this] { open(); });
    table.add(button);
}

int FrmCalend::currentYear() const
{
    return m_context.today().year();
}

void FrmCalend::open()
{
    if (!loaded)
        load();
    visible = true;
    notifyChanged();
    Q_EMIT raiseRequested();
}

void FrmCalend::load()
{
    loaded = true;
    frame1Visible = false;
    m_listing.fermer(grid);
    // The list holds 1900 to 2040 only: a clock outside them opens on the nearest end.
    showYear(qBound(MonthGrid::FirstYear, currentYear(), MonthGrid::LastYear));
}

void FrmCalend::close()
{
    if (!loaded)
        return;
    loaded = false;
    visible = false;
    frame1Visible = false;
    m_listing.fermer(grid);
    grid = MonthGrid();
    list1.clear();
    notifyChanged();
    m_context.main.raiseWindow();
}

void FrmCalend::showYear(int year)
{
    list1 = QString::number(year);
    if (!grid.showYear(year))
        m_context.dialogs().inform(JourFerie::unavailableMessage(), QString(),
                                   Dialogs::Icon::Information);
}

void FrmCalend::chooseYear(const QString &year)
{
    bool ok = false;
    const int y = year.trimmed().toInt(&ok);
    if (!loaded || !ok || y < MonthGrid::FirstYear || y > MonthGrid::LastYear ||
        year.trimmed() == list1)
        return;
    showYear(y);
    fermer();
}

QStringList FrmCalend::plannedList()
{
    // The book holds the list once the planned-operations window has read it (the start's
    // due check does); an empty list may only mean that nobody has read the file yet.
    if (m_context.book.planned().isEmpty()) {
        const TextFile::Lines read = m_context.book.loadPlanned();
        // Said, so that a file that cannot be read is not taken for one without operations.
        if (read.status == TextFile::Bytes::Status::Failed)
            m_context.dialogs().inform(
                ListFile::unreadable(m_context.book.dir().path(DataFiles::planned()), read.error),
                helpTitle(), Dialogs::Icon::Critical);
    }
    QStringList lines = m_context.book.planned();
    PlannedList::sort(lines);
    return lines;
}

void FrmCalend::datFutur()
{
    frame1Visible = false;
    const PlannedDays::Marking marking = PlannedDays::datFutur(grid, plannedList(), currentYear());
    notifyChanged();
    // The planned days are those of the current year: on another year's grid they would
    // mark days that carry nothing, so the user is told why nothing is marked.
    if (marking.otherYear)
        m_context.dialogs().inform(DayListing::refusalText(), DayListing::refusalTitle(),
                                   Dialogs::Icon::Critical);
}

void FrmCalend::dayDoubleClicked(int month, int number)
{
    listingOutcome(m_listing.doubleClick(grid, month, number, plannedList(), m_context.today()));
}

void FrmCalend::label1Clicked()
{
    listingOutcome(m_listing.listDay(grid, plannedList(), m_context.today()));
}

void FrmCalend::listingOutcome(DayListing::Outcome outcome)
{
    switch (outcome) {
    case DayListing::Outcome::Listed:
        frame1Visible = true;
        break;
    case DayListing::Outcome::Refused:
        frame1Visible = false;
        notifyChanged();
        m_context.dialogs().inform(DayListing::refusalText(), DayListing::refusalTitle(),
                                   Dialogs::Icon::Critical);
        return;
    case DayListing::Outcome::NoDay:
        break;
    }
    notifyChanged();
}

void FrmCalend::voir()
{
    m_listing.voir(plannedList());
    notifyChanged();
}

void FrmCalend::fermer()
{
    m_listing.fermer(grid);
    frame1Visible = false;
    notifyChanged();
}

void FrmCalend::backgroundClicked()
{
    if (!frame1Visible)
        return;
    frame1Visible = false;
    notifyChanged();
}

void FrmCalend::showHelp()
{
    m_context.dialogs().inform(helpText(), helpTitle(), Dialogs::Icon::Exclamation);
}

void FrmCalend::imprimer()
{
    if (!loaded)
        return;
    Printer *printer = m_context.services.printer;
    const Result printed =
        printer ? PrintedCalendar::print(*printer, grid)
                : Result::failed(QStringLiteral("Impossible d'imprimer la feuille. "));
    if (!printed.ok()) {
        m_context.playCue(PrintedCalendar::failureCue());
        m_context.dialogs().inform(printed.error(), QString(), Dialogs::Icon::Critical);
    }
    // The preview belongs to the main window, which comes in front when it closes: the
    // calendar the user printed from comes back over it.
    Q_EMIT raiseRequested();
}
