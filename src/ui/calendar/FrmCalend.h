#pragma once

#include "calendar/MonthGrid.h"
#include "calendar/PlannedDays.h"
#include "ui/WindowState.h"

#include <QString>
#include <QStringList>

struct WindowContext;

// The perpetual calendar "Calendriers  de 1900 à 2040" (FrmCalend), headless: the year list,
// the twelve month grids of the year it shows with Sundays and holidays in red, the days of
// the current year that carry planned operations in green, the panel that lists a day's
// planned operations, the help message and the printout of the year. Loaded when opened, it
// forgets everything when closed: it writes nothing.
class FrmCalend : public WindowState
{
    Q_OBJECT

public:
    static QString title();                 // "Calendriers  de 1900 à 2040"
    static QString monthCaption(int month); // "Janvier" … "Décembre"
    static QString helpText();
    static QString helpTitle(); // "Calendrier"

    explicit FrmCalend(const WindowContext &context);

    // --- Loading and closing
    bool loaded = false;
    bool visible = false;
    // The main window's "Calendrier" (F9) and its toolbar button: a load unless the window
    // is open, when it only comes in front.
    void open();
    // "Fermer", the window's close box: the display is discarded.
    void close();

    // --- The year list (List1) and the grids
    // The year shown, as the list's text ("2026").
    QString list1;
    MonthGrid grid;
    // A year chosen in the list: the grids emptied and filled again, the planned-operations
    // panel closed.
    void chooseYear(const QString &year);

    // --- The planned operations
    // "Op.Futures": the days of the current year that carry planned operations in green.
    void datFutur();
    // A double-click on cell `number` (0 to 36) of month `month` (1 to 12).
    void dayDoubleClicked(int month, int number);
    // A click on the day of the panel (Label1): its operations listed again.
    void label1Clicked();
    bool frame1Visible = false; // the panel "Opérations futures"
    const QString &label1() const { return m_listing.day(); }
    const QStringList &list2() const { return m_listing.lines(); }
    // "&Voir ": the operations of the day in Label1 added below those listed.
    void voir();
    // "&Fermer" of the panel: the list emptied, the panel hidden, every green mark gone.
    void fermer();
    // A click on the window's background.
    void backgroundClicked();

    // --- The other buttons
    // "Aide".
    void showHelp();
    // "Imprimer": the year shown, on the printer.
    void imprimer();

Q_SIGNALS:
    void raiseRequested();

private:
    void registerCommands();
    void load();
    // The year's grids as choosing it shows them; the user is told when its movable feasts
    // are not known.
    void showYear(int year);
    int currentYear() const;
    // The planned-operation list as the book holds it, sorted by date; read from its file
    // first when the book has not read it yet.
    QStringList plannedList();
    void listingOutcome(DayListing::Outcome outcome);

    const WindowContext &m_context;
    DayListing m_listing;
};
