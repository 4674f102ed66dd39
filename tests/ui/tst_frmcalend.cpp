#include "support/FuturFixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A printer that cannot print: no printer, or one not ready.
class FailingPrinter : public RecordingPrinter
{
public:
    bool endDocument() override { return false; }
};

QString planned(const QString &date, const QString &label)
{
    return FuturFixture::op(date, QStringLiteral("Mensuel"), label, QStringLiteral("10.00"),
                            QStringLiteral("0.00"), QStringLiteral("CCP"), QString());
}

// The days painted green, as "day/month".
QStringList greenDays(const MonthGrid &grid)
{
    QStringList out;
    for (int m = 1; m <= MonthGrid::Months; ++m)
        for (int n = 0; n < MonthGrid::Cells; ++n)
            if (grid.cell(m, n).background == MonthGrid::Background::Green)
                out.append(QStringLiteral("%1/%2").arg(grid.cell(m, n).text).arg(m));
    return out;
}

// The cell of a day of the grid's year.
int cellOf(int year, int month, int day)
{
    return MonthGrid::cellOf(QDate(year, month, day));
}

// Today is 20/12/2026. The file is not in date order: the calendar sorts it as the
// planned-operations window does.
struct CalendFixture : FuturFixture
{
    FrmCalend &calend = gene->calendar;

    CalendFixture()
    {
        this->planned({::planned("20/03/2026", "Impôts"), ::planned("05/03/2026", "Loyer"),
                       ::planned("06/03/2026", "EDF"), ::planned("05/03/2026", "Assurance"),
                       ::planned("05/01/2027", "Loyer 2027")});
    }
    void openCalendar()
    {
        QVERIFY(run(QStringLiteral("MnuCalendrier")));
        QVERIFY(calend.visible);
    }
};

} // namespace

// The calendar window: opened from both windows, the year chosen in its list, the planned
// days of the current year marked and listed, the help and the printout. The grids, the
// holidays and the planned days themselves are proven in tests/calendar.
class TestFrmCalend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheCurrentYear_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("cues");
        QTest::newRow("menu Calendrier (F9)") << "MnuCalendrier" << QStringList{};
        // A completed toolbar action sounds.
        QTest::newRow("toolbar Calendrier") << "CmdClas(0)" << QStringList{"save.wav"};
    }
    void opensOnTheCurrentYear()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, cues);
        CalendFixture f;
        const Command *entry = f.gene->commands().find(command);
        QVERIFY(entry && CommandTable::isBuilt(*entry));
        QSignalSpy raised(&f.calend, &FrmCalend::raiseRequested);
        QVERIFY(f.run(command));
        QVERIFY(f.calend.loaded && f.calend.visible);
        QCOMPARE(raised.count(), 1);
        QCOMPARE(f.calend.list1, QStringLiteral("2026"));
        QCOMPARE(f.calend.grid.year(), 2026);
        // 2026: Easter Monday 6 April, red; no word about the movable feasts.
        QCOMPARE(f.calend.grid.cell(4, cellOf(2026, 4, 6)).colour, MonthGrid::Colour::Red);
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
        QVERIFY(!f.calend.frame1Visible);
        QCOMPARE(f.fakes.sounds.played, cues);
    }

    // The planned-operations window's "Calendrier" runs the main window's entry.
    void opensFromThePlannedOperations()
    {
        CalendFixture f;
        f.futur.open();
        QVERIFY(f.futur.toolAvailable(FrmFutur::CalendarTool));
        f.futur.runTool(FrmFutur::CalendarTool);
        QVERIFY(f.calend.visible);
        QCOMPARE(f.calend.list1, QStringLiteral("2026"));
    }

    // Opened again while open, it only comes in front; closed, it forgets what it showed.
    void reopenAndClose()
    {
        CalendFixture f;
        f.openCalendar();
        f.calend.chooseYear(QStringLiteral("2008"));
        QSignalSpy raised(&f.calend, &FrmCalend::raiseRequested);
        f.openCalendar();
        QCOMPARE(raised.count(), 1);
        QCOMPARE(f.calend.list1, QStringLiteral("2008"));

        f.calend.close();
        QVERIFY(!f.calend.loaded && !f.calend.visible);
        f.openCalendar();
        QCOMPARE(f.calend.list1, QStringLiteral("2026"));
        QCOMPARE(f.calend.grid.year(), 2026);
    }

    // A new year: no day, colour or green mark of the year before, the panel closed, one
    // notice for the whole change.
    void choosingAYear()
    {
        CalendFixture f;
        f.openCalendar();
        f.calend.datFutur();
        f.calend.dayDoubleClicked(3, cellOf(2026, 3, 5));
        QVERIFY(f.calend.frame1Visible);
        QSignalSpy changed(&f.calend, &FrmCalend::changed);
        f.calend.chooseYear(QStringLiteral("2008"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.calend.list1, QStringLiteral("2008"));
        MonthGrid expected;
        expected.showYear(2008);
        for (int m = 1; m <= 12; ++m)
            for (int n = 0; n < MonthGrid::Cells; ++n)
                QCOMPARE(f.calend.grid.cell(m, n), expected.cell(m, n));
        QVERIFY(!f.calend.frame1Visible);
        QVERIFY(f.calend.list2().isEmpty());

        // Nothing that is not a year of the list changes anything.
        for (const char *text : {"1899", "2041", "", "20x8", "2008"})
            f.calend.chooseYear(QString::fromLatin1(text));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.calend.list1, QStringLiteral("2008"));
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    void opFutures()
    {
        CalendFixture f;
        f.openCalendar();
        f.calend.dayDoubleClicked(3, cellOf(2026, 3, 5));
        QVERIFY(f.calend.frame1Visible);
        f.calend.datFutur();
        QVERIFY(!f.calend.frame1Visible);
        QCOMPARE(f.calend.list2().size(), 2); // hidden, not emptied
        QCOMPARE(greenDays(f.calend.grid), (QStringList{"5/3", "6/3", "20/3"}));
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    // The planned days are those of the current year: on another year's grid nothing is
    // painted, and the user is told why.
    void opFuturesOnAnotherYear()
    {
        CalendFixture f;
        f.openCalendar();
        f.calend.chooseYear(QStringLiteral("2027"));
        f.calend.datFutur();
        QVERIFY(greenDays(f.calend.grid).isEmpty());
        QCOMPARE(f.fakes.dialogs.texts(),
                 QStringList{"Le programme ne peut ouvrir les listes que pour l'année en cours"});
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Erreur d'année"));
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Critical);
    }

    // The list is the book's: an operation planned while the calendar is open is marked.
    void opFuturesFollowsTheBook()
    {
        CalendFixture f;
        f.openCalendar();
        f.calend.datFutur();
        QStringList lines = f.book.planned();
        lines.append(planned("24/12/2026", "Cadeaux"));
        QVERIFY(f.book.writePlanned(lines));
        f.calend.datFutur();
        QCOMPARE(greenDays(f.calend.grid), (QStringList{"5/3", "6/3", "20/3", "24/12"}));
    }

    // A Futur.dat that cannot be read is said, not taken for a list without operations.
    void unreadablePlannedFile()
    {
        CalendFixture f;
        f.folder.writeBytes(DataFiles::planned(), QByteArray(9 * 1024 * 1024, 'x'));
        f.openCalendar();
        f.calend.datFutur();
        QVERIFY(greenDays(f.calend.grid).isEmpty());
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(QStringLiteral("Le fichier ") +
                                                        f.folder.path(DataFiles::planned()) +
                                                        QStringLiteral(" n'a pas pu être lu : ")));
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Calendrier"));
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Critical);
        QCOMPARE(f.folder.readBytes(DataFiles::planned()).size(), 9 * 1024 * 1024);
    }

    // Double-clicks list the days under each other until "&Fermer".
    void listingDays()
    {
        CalendFixture f;
        f.openCalendar();
        f.calend.datFutur();
        f.calend.dayDoubleClicked(3, cellOf(2026, 3, 5));
        QVERIFY(f.calend.frame1Visible);
        QCOMPARE(f.calend.label1(), QStringLiteral("05/03/2026"));
        // The clicked cell turns white; the other marks stay.
        QCOMPARE(greenDays(f.calend.grid), (QStringList{"6/3", "20/3"}));
        f.calend.dayDoubleClicked(3, cellOf(2026, 3, 6));
        QCOMPARE(f.calend.list2(),
                 (QStringList{"05/03/2026   Assurance", "05/03/2026   Loyer", "06/03/2026   EDF"}));
        f.calend.label1Clicked();
        f.calend.voir();
        QCOMPARE(f.calend.list2().size(), 5);
        QCOMPARE(f.calend.list2().constLast(), QStringLiteral("06/03/2026   EDF"));

        // The background hides the panel and keeps its list.
        f.calend.backgroundClicked();
        QVERIFY(!f.calend.frame1Visible);
        QCOMPARE(f.calend.list2().size(), 5);

        f.calend.dayDoubleClicked(3, cellOf(2026, 3, 20));
        f.calend.fermer();
        QVERIFY(!f.calend.frame1Visible);
        QVERIFY(f.calend.list2().isEmpty());
        QVERIFY(greenDays(f.calend.grid).isEmpty());
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    void listingRefusedForAnotherYear()
    {
        CalendFixture f;
        f.openCalendar();
        f.calend.dayDoubleClicked(3, cellOf(2026, 3, 5));
        f.calend.chooseYear(QStringLiteral("2025"));
        f.calend.dayDoubleClicked(3, cellOf(2025, 3, 5));
        QCOMPARE(f.fakes.dialogs.texts(),
                 QStringList{"Le programme ne peut ouvrir les listes que pour l'année en cours"});
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Erreur d'année"));
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Critical);
        QVERIFY(!f.calend.frame1Visible);
        QVERIFY(f.calend.list2().isEmpty());
    }

    // An empty cell only empties the day and whitens that cell.
    void emptyCell()
    {
        CalendFixture f;
        f.openCalendar();
        f.calend.dayDoubleClicked(3, cellOf(2026, 3, 5));
        f.calend.backgroundClicked();
        f.calend.datFutur();
        const int empty = 36; // March 2026 starts on a Sunday: its cell 36 is empty
        QCOMPARE(f.calend.grid.day(3, empty), 0);
        f.calend.grid.setBackground(3, empty, MonthGrid::Background::Green);
        f.calend.dayDoubleClicked(3, empty);
        QVERIFY(f.calend.label1().isEmpty());
        QCOMPARE(f.calend.grid.cell(3, empty).background, MonthGrid::Background::White);
        QVERIFY(!f.calend.frame1Visible);
        QCOMPARE(f.calend.list2().size(), 2);
        QCOMPARE(greenDays(f.calend.grid), (QStringList{"5/3", "6/3", "20/3"}));
    }

    void help()
    {
        CalendFixture f;
        f.openCalendar();
        f.calend.showHelp();
        QCOMPARE(f.fakes.dialogs.texts(),
                 QStringList{"La fonction 'Future', vous permet de situer dans le temps les "
                             "prochaines opérations .Un Dblclick sur la date pour la lister.\n"
                             "Seule ,l'année en cours est consultée.\n"});
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Calendrier"));
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Exclamation);
    }

    // The year shown goes to the printer, the marks of the screen do not.
    void printsTheYearShown()
    {
        CalendFixture f;
        f.openCalendar();
        f.calend.chooseYear(QStringLiteral("1998"));
        QSignalSpy raised(&f.calend, &FrmCalend::raiseRequested);
        f.calend.imprimer();
        // The preview closed, the calendar comes back over the main window.
        QCOMPARE(raised.count(), 1);
        QCOMPARE(f.fakes.printer.documents.size(), 1);
        const PrintedPage &page = f.fakes.printer.documents[0].pages.value(0);
        QVERIFY(page.lines.size() > 10);
        QCOMPARE(page.lines[3].text(), QStringLiteral("     1998"));
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
        QVERIFY(f.fakes.sounds.played.isEmpty());
    }

    void printingFails()
    {
        TestFolder folder;
        FakeServices fakes;
        FailingPrinter printer;
        Settings settings;
        Book book{folder.dir, settings};
        Services services = fakes.services();
        services.printer = &printer;
        FrmGene gene(book, services);
        QVERIFY(gene.commands().run(QStringLiteral("MnuCalendrier")));
        gene.calendar.imprimer();
        QCOMPARE(fakes.sounds.played, QStringList{"voiture.wav"});
        QCOMPARE(fakes.dialogs.texts(), QStringList{"Impossible d'imprimer la feuille. "});
        QCOMPARE(fakes.dialogs.last()->title, QString());
        QCOMPARE(fakes.dialogs.last()->icon, Dialogs::Icon::Critical);
    }
};

QTEST_GUILESS_MAIN(TestFrmCalend)
#include "tst_frmcalend.moc"
