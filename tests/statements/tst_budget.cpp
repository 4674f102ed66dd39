/*
 * Checks the budget forecast from single sums up to the saved files. Sheets are made in memory and
 * handed over as pointers paired with an account name; Budget::sum scans them for one entry, and
 * BudgetForecast turns each sum into a retained line, a running total and a monthly average. The
 * first tests call the Budget functions directly, while the later ones drive a BudgetForecast
 * whose list, total and months carry over between calls, so the order of calls inside such a test
 * matters. The test functions share no state with each other beyond constants, since each builds
 * its own sheets and forecast.
 */
#include "core/TextFile.h"
#include "ledger/Sheet.h"
#include "statements/BudgetFile.h"
#include "statements/BudgetForecast.h"
#include "support/SheetBuilder.h"

#include <QTest>

using Budget::Mode;
using Outcome = BudgetForecast::Pick::Outcome;

namespace {

// A fixed day keeps the results independent of the clock. With 12 months the cut-off falls on
// 15/03/2025, the date that the sheets below are built around.
const QDate Today(2026, 3, 15);

// Two accounts: a current account and a folder, with debits and credits around the cut-off
// of twelve months before 15/03/2026.
struct Accounts
{
    Sheet current;
    Sheet folder;

    Accounts()
    {
        // Arguments of add() are date, debit, credit, label, a short mark and category. The first
        // two operations lie on the cut-off itself, so a 12-month sum must leave out both the 500
        // credit and the 40 debit.
        SheetBuilder a;
        a.add("15/03/2025", "0", "500", "Report", QString(), "Divers")
            .add("15/03/2025", "40", "0", "Loyer", QString(), "Logement") // on the cut-off
            .add("16/03/2025", "100", "0", "Loyer", QString(), "Logement")
            .add("02/01/2026", "0", "1200", "Salaire", QString(), "Revenus")
            .add("10/02/2026", "30", "0", "EDF GDF", "P", "Logement")
            .add("20/02/2026", "0", "20", "Remboursement", QString(), "Logement");
        current = Sheet::fromLines(a.lines);
        SheetBuilder b;
        // The label starts with blanks on purpose: this 50.5 is found under "Loyer" only if the
        // field is trimmed before it is compared. It also puts "Loyer" in both sheets, as a debit
        // here and a credit on the next line.
        b.add("01/03/2026", "50.5", "0", "  Loyer", "E", "Logement")
            .add("12/03/2026", "0", "15", "Loyer", QString(), "Divers");
        folder = Sheet::fromLines(b.lines);
    }
    // The list points into this object, so the Accounts must outlive it. The tests therefore hold
    // a named Accounts instead of calling sheets() on a temporary kept past its statement.
    QList<Budget::AccountSheet> sheets() const
    {
        return {{"Courant", &current}, {"Réserve(CA)", &folder}};
    }
};

// Thirty underscores, as wide as a normal retained line: 20 columns for the entry and 10 for the
// total.
QString rule()
{
    return QString(30, u'_');
}

// The three lines that the first pick puts at the top of the list. Retained entries therefore
// start at index 3, which the tests rely on in mid(3) and removeLine(3).
QStringList headings(const QString &mode, const QString &months = QStringLiteral("12"))
{
    return {" Prévisions mensuelles : " + mode, " Calculs sur les " + months + " derniers Mois",
            rule()};
}

} // namespace

class TestBudget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs monthsBroughtIntoRange() once for each row added here. QFETCH finds the columns
    // by name and type, so a change to a column must be made in both functions; the other pairs
    // ending in _data work the same way.
    void monthsBroughtIntoRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("months");
        QTest::newRow("0 becomes 1") << "0"
                                     << "1" << 1;
        QTest::newRow("30 becomes 24") << "30"
                                       << "24" << 24;
        QTest::newRow("ab becomes 12") << "ab"
                                       << "12" << 12;
        QTest::newRow("empty becomes 12") << ""
                                          << "12" << 12;
        // Text is taken as a number only if the whole of it is one: "6a" gives the default of 12,
        // not 6.
        QTest::newRow("a number followed by a letter is not a number") << "6a"
                                                                       << "12" << 12;
        // "-5" does read as a number, so it is raised to the lower bound of 1 instead of falling
        // back to 12 as unreadable text does.
        QTest::newRow("negative becomes 1") << "-5"
                                            << "1" << 1;
        QTest::newRow("1 stays") << "1"
                                 << "1" << 1;
        QTest::newRow("24 stays") << "24"
                                  << "24" << 24;
        QTest::newRow("6 stays") << "6"
                                 << "6" << 6;
    }
    void monthsBroughtIntoRange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(int, months);
        QCOMPARE(Budget::monthsInRange(typed), field);
        // monthsOf() is given the corrected text, not what was typed, which is the order a pick
        // follows: bring the field into range, then read it.
        QCOMPARE(Budget::monthsOf(field), months);
    }

    void cutOff_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("cutOff");
        QTest::newRow("12 months on 15 March") << QDate(2026, 3, 15) << 12 << QDate(2025, 3, 15);
        // February has no 31st, so the date is drawn back to the last day of the month: 28 here,
        // 29 in the leap year of the next row.
        QTest::newRow("1 month on 31 March") << QDate(2026, 3, 31) << 1 << QDate(2026, 2, 28);
        QTest::newRow("1 month on 31 March of a leap year")
            << QDate(2024, 3, 31) << 1 << QDate(2024, 2, 29);
        QTest::newRow("24 months across a year end")
            << QDate(2026, 1, 10) << 24 << QDate(2024, 1, 10);
    }
    void cutOff()
    {
        QFETCH(QDate, today);
        QFETCH(int, months);
        QFETCH(QDate, cutOff);
        QCOMPARE(Budget::cutOff(today, months), cutOff);
    }

    void sumByMode_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("operations");
        // 15/03/2025 is the cut-off itself: only later days count.
        QTest::newRow("debits of a label in two accounts") << Mode::Expenses << "Loyer"
                                                           << "150.50" << 2;
        // Expenses add up debits and Incomes add up credits. "Loyer" has one credit, the 15 of
        // 12/03/2026, which must not reduce the 150.50 of the row above (100 + 50.50).
        QTest::newRow("credits of the same label") << Mode::Incomes << "Loyer"
                                                   << "15.00" << 1;
        QTest::newRow("blanks around the entry aside") << Mode::Expenses << " Loyer  "
                                                       << "150.50" << 2;
        // An operation whose amount lies on the other side is not counted at all, so the number of
        // operations is 0 as well as the total.
        QTest::newRow("a label with credits only, as expenses") << Mode::Expenses << "Salaire"
                                                                << "0.00" << 0;
        QTest::newRow("the same as incomes") << Mode::Incomes << "Salaire"
                                             << "1200.00" << 1;
        QTest::newRow("labels compare exactly") << Mode::Expenses << "loyer"
                                                << "0.00" << 0;
        // Debits and credits are added, not set against each other: 100 + 30 + 50.50 in debits and
        // 20 in credits give 200.50 over four operations. The 40 on the cut-off is left out.
        QTest::newRow("category: debits and credits, both positive")
            << Mode::ByCategory << "Logement"
            << "200.50" << 4;
        // The 500 of the opening line falls on the cut-off, which leaves only the 15 of the second
        // sheet.
        QTest::newRow("the opening line before the period") << Mode::ByCategory << "Divers"
                                                            << "15.00" << 1;
    }
    void sumByMode()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, entry);
        QFETCH(QString, total);
        QFETCH(int, operations);
        const Accounts accounts;
        // The cut-off is passed as a date, so this test does not depend on how months are turned
        // into one.
        const Budget::Sum s = Budget::sum(mode, entry, accounts.sheets(), QDate(2025, 3, 15));
        QCOMPARE(s.total.format(), total);
        QCOMPARE(s.operations, qsizetype(operations));
        QCOMPARE(s.undated, qsizetype(0));
    }

    void entryMatchesTheFieldBlanksAside_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("matches");
        const QString nbsp(QChar(0xa0));
        QTest::newRow("same label") << Mode::Expenses << "Loyer"
                                    << "Loyer" << true;
        QTest::newRow("label written after blanks") << Mode::Expenses << "   Loyer"
                                                    << "Loyer" << true;
        // Trimming has to cover the no-break space, 0xa0, as well as the plain blank, since it can
        // surround a label in a sheet.
        QTest::newRow("no-break spaces around the label")
            << Mode::Expenses << nbsp + "Loyer" + nbsp << "Loyer" << true;
        QTest::newRow("tab in front of the entry") << Mode::Expenses << "Loyer"
                                                   << "\tLoyer" << true;
        QTest::newRow("longer label") << Mode::Expenses << "Loyers"
                                      << "Loyer" << false;
        // A blank inside a label does not end it. If the comparison stopped there, "EDF" would
        // also collect the amounts of "EDF GDF".
        QTest::newRow("label that goes on after a blank") << Mode::Expenses << "EDF GDF"
                                                          << "EDF" << false;
        QTest::newRow("short entry") << Mode::Expenses << "EDF"
                                     << "EDF" << true;
        QTest::newRow("accented label") << Mode::Expenses << "Électricité générale."
                                        << "Électricité générale." << true;
        // These labels part ways only after "Assurance ", so a comparison limited to the first
        // eight characters would wrongly take them for the same.
        QTest::newRow("the same first eight characters") << Mode::Expenses << "Assurance auto"
                                                         << "Assurance habitation" << false;
        // If the entry were turned into bytes with "?" in place of a character the code page
        // lacks, "Łódź" could come out equal to this label. Such an entry must match nothing.
        QTest::newRow("a character the code page has no byte for") << Mode::Expenses << "?ódź"
                                                                   << "Łódź" << false;
        QTest::newRow("category ending the line") << Mode::ByCategory << "Gaz"
                                                  << "Gaz" << true;
        QTest::newRow("category of 22 characters") << Mode::ByCategory << "Logement et charges 22"
                                                   << "Logement et charges 22" << true;
        // An operation without a category belongs to no entry, so the empty field must not pass
        // for a match.
        QTest::newRow("empty category") << Mode::ByCategory << ""
                                        << "Gaz" << false;
        QTest::newRow("the label is not the category") << Mode::ByCategory << "Divers"
                                                       << "Essai" << false;
    }
    void entryMatchesTheFieldBlanksAside()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, field);
        QFETCH(QString, entry);
        QFETCH(bool, matches);
        SheetBuilder b;
        // The tested text goes into the field that the mode looks at, and a fixed word fills the
        // other one. The "Essai" row depends on this: the word is there as the label, yet a search
        // by category must not find it.
        if (mode == Mode::ByCategory)
            b.add("01/03/2026", "10", "0", "Essai", QString(), field);
        else
            b.add("01/03/2026", "10", "0", field, QString(), "Divers");
        const Sheet sheet = Sheet::fromLines(b.lines);
        const Budget::Sum s = Budget::sum(mode, entry, {{"A", &sheet}}, QDate(2026, 1, 1));
        // The single operation has a debit of 10 and a date after the cut-off, so only the match
        // decides between 1 and 0.
        QCOMPARE(s.operations, qsizetype(matches ? 1 : 0));
    }

    void lineCutShortIsReadWithinItsBytes()
    {
        // A line edited by hand that stops inside the label field.
        const Sheet sheet = Sheet::fromLines({"01/03/2026            Loy", "01/03/2026"});
        // The first line ends right after "Loy" and has no amount field, so even a matching label
        // leaves nothing to count. The second line stops after the date, before any label. Neither
        // may be read past its end.
        QCOMPARE(Budget::sum(Mode::Expenses, "Loy", {{"A", &sheet}}, QDate(2026, 1, 1)).operations,
                 qsizetype(0));
        QCOMPARE(
            Budget::sum(Mode::ByCategory, "Loy", {{"A", &sheet}}, QDate(2026, 1, 1)).operations,
            qsizetype(0));
    }

    void sheetFromAFileWithLfLineEnds()
    {
        // The scan walks the sheet's buffer line by line: a file written elsewhere, with LF
        // alone, empty lines and no last line end, must be walked the same.
        SheetBuilder b;
        // The "EDF" line sits between the two that match: finding the third one shows that the
        // scan goes on correctly after both an empty line and a line that does not match.
        b.add("01/03/2026", "10", "0", "Loyer").add("02/03/2026", "5", "0", "EDF");
        b.add("03/03/2026", "2.5", "0", "Loyer");
        const QByteArray bytes =
            TextFile::encode(b.lines[0] + "\n\n" + b.lines[1] + "\n" + b.lines[2]);
        const Sheet sheet = Sheet::fromBytes(bytes);
        const Budget::Sum s =
            Budget::sum(Mode::Expenses, "Loyer", {{"A", &sheet}}, QDate(2026, 1, 1));
        // 10 + 2.50: the last line counts although no line end follows it.
        QCOMPARE(s.total.format(), QStringLiteral("12.50"));
        QCOMPARE(s.operations, qsizetype(2));
    }

    void categoryWithOneDebitAndOneCreditTotalsBoth()
    {
        SheetBuilder b;
        b.add("01/03/2026", "30", "0", "Pharmacie", QString(), "Santé")
            .add("02/03/2026", "0", "20", "Mutuelle", QString(), "Santé");
        const Sheet sheet = Sheet::fromLines(b.lines);
        BudgetForecast f(Mode::ByCategory);
        const BudgetForecast::Pick p = f.pick("Santé", {{"A", &sheet}}, Today);
        QCOMPARE(p.outcome, Outcome::Added);
        QCOMPARE(f.retained(),
                 headings("Par Catégorie") + QStringList{"Santé                    50.00"});
        // Both movements count as positive amounts: 30 + 20 = 50.00, where a balance would give
        // 10. Over 12 months that is 4.1667, shown as 4.17.
        QCOMPARE(f.total(), QStringLiteral("50.00"));
        QCOMPARE(f.monthly(), QStringLiteral("4.17"));
    }

    void dateForms_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<bool>("undated");
        // The cut-off is 15/03/2025.
        QTest::newRow("the cut-off day") << "15/03/2025" << false << false;
        QTest::newRow("the day after") << "16/03/2025" << true << false;
        QTest::newRow("two-digit year") << "16/03/25" << true << false;
        QTest::newRow("one-digit day and month") << "1/4/2025" << true << false;
        // The date field may also hold a plain day number. 45731 is 15/03/2025, the cut-off, and
        // 45732 the day after, so the two rows check the same boundary as the written dates.
        QTest::newRow("day number of the day after") << "45732" << true << false;
        QTest::newRow("day number of the cut-off") << "45731" << false << false;
        // A date that has the right form but does not exist is unreadable, not moved to a
        // neighbouring day.
        QTest::newRow("a day the calendar lacks") << "31/02/2026" << false << true;
        QTest::newRow("text after the date") << "16/03/2025x" << false << true;
        QTest::newRow("no date") << "" << false << true;
    }
    void dateForms()
    {
        // A date field edited by hand must not stop the whole computation: its operation is
        // left out and counted apart.
        QFETCH(QString, date);
        QFETCH(bool, counted);
        QFETCH(bool, undated);
        SheetBuilder b;
        // The 10 is always dated within the period. It shows that the scan carries on after an
        // unreadable date: the total is then 10.00, against 70 + 10 = 80.00 when the tested date
        // counts.
        b.add(date, "70", "0", "Loyer").add("01/02/2026", "10", "0", "Loyer");
        b.add(date, "0", "0", "Loyer"); // no amount: its date does not matter
        const Sheet sheet = Sheet::fromLines(b.lines);
        const Budget::Sum s =
            Budget::sum(Mode::Expenses, "Loyer", {{"A", &sheet}}, QDate(2025, 3, 15));
        QCOMPARE(s.total.format(), counted ? QStringLiteral("80.00") : QStringLiteral("10.00"));
        QCOMPARE(s.operations, qsizetype(counted ? 2 : 1));
        // Stays at 1 for an unreadable date although two lines carry it, because the line without
        // an amount is not reported.
        QCOMPARE(s.undated, qsizetype(undated ? 1 : 0));
    }

    void undatedNotice()
    {
        // Nothing left out gives an empty text. From there on the whole sentence changes between
        // singular and plural, verb and participle included, not just the noun.
        QCOMPARE(Budget::undatedNotice(0), QString());
        QCOMPARE(Budget::undatedNotice(1),
                 QStringLiteral("1 opération dont la date est illisible n'a pas été comptée."));
        QCOMPARE(Budget::undatedNotice(3),
                 QStringLiteral("3 opérations dont la date est illisible n'ont pas été comptées."));
    }

    void picksAddUpUntilAReset()
    {
        const Accounts accounts;
        BudgetForecast f;
        QCOMPARE(f.monthsText(), QStringLiteral("12"));
        // A forecast without any pick shows "0", while a computed sum has two decimals, as in
        // "0.00".
        QCOMPARE(f.total(), QStringLiteral("0"));
        BudgetForecast::Pick p = f.pick("Loyer", accounts.sheets(), Today);
        QCOMPARE(p.outcome, Outcome::Added);
        const QString loyer = QStringLiteral("Loyer                   150.50");
        QCOMPARE(loyer.size(), 30);
        QCOMPARE(f.retained(), headings("Dépenses") + QStringList{loyer});
        QCOMPARE(f.total(), QStringLiteral("150.50"));
        QCOMPARE(f.pickTotal(), QStringLiteral("150.50"));
        // 150.50 / 12 = 12.5417, rounded to 12.54.
        QCOMPARE(f.monthly(), QStringLiteral("12.54"));

        // Changing the months leaves the earlier line as it was computed. The new period applies
        // to the next pick and to the divisor of the whole total: (150.50 + 30) / 6 = 30.08.
        f.setMonthsText("6");
        p = f.pick("EDF GDF", accounts.sheets(), Today);
        QCOMPARE(p.outcome, Outcome::Added);
        QCOMPARE(f.retained().last(), QStringLiteral("EDF GDF                  30.00"));
        QCOMPARE(f.total(), QStringLiteral("180.50"));
        QCOMPARE(f.monthly(), QStringLiteral("30.08"));
        // The headings are those of the first pick.
        QCOMPARE(f.retained().at(1), QStringLiteral(" Calculs sur les 12 derniers Mois"));

        // Everything that the picks built up goes back to the starting state, headings included,
        // so the next pick writes new ones.
        f.reset();
        QCOMPARE(f.retained(), QStringList{});
        QCOMPARE(f.total(), QStringLiteral("0"));
        QCOMPARE(f.monthly(), QStringLiteral("0"));
        QCOMPARE(f.pickTotal(), QStringLiteral("0"));
    }

    void pickBringsTheMonthsIntoRangeFirst()
    {
        const Accounts accounts;
        BudgetForecast f;
        // The text is out of range and is corrected only by the pick. The field, the heading and
        // the computation must all use the corrected 24.
        f.setMonthsText("30");
        f.pick("Loyer", accounts.sheets(), Today);
        QCOMPARE(f.monthsText(), QStringLiteral("24"));
        QCOMPARE(f.retained().at(1), QStringLiteral(" Calculs sur les 24 derniers Mois"));
        // 24 months back the operation of 15/03/2025 counts too.
        QCOMPARE(f.total(), QStringLiteral("190.50"));
        // 100 + 50.50 + the 40 of 15/03/2025 make 190.50, and 190.50 / 24 = 7.9375, shown as 7.94.
        QCOMPARE(f.monthly(), QStringLiteral("7.94"));
    }

    void pickOfNothingAddsNoLine()
    {
        const Accounts accounts;
        BudgetForecast f;
        const BudgetForecast::Pick p = f.pick("Salaire", accounts.sheets(), Today);
        QCOMPARE(p.outcome, Outcome::NothingFound);
        // The headings are written even when the pick finds nothing; only the entry's line is
        // missing.
        QCOMPARE(f.retained(), headings("Dépenses"));
        // The total has not been touched and keeps its initial "0", whereas the pick's own sum and
        // the average were computed and so read "0.00".
        QCOMPARE(f.total(), QStringLiteral("0"));
        QCOMPARE(f.pickTotal(), QStringLiteral("0.00"));
        QCOMPARE(f.monthly(), QStringLiteral("0.00"));

        // The same entry is found once the mode looks at credits, so the outcome above comes from
        // the mode and not from the name.
        BudgetForecast incomes(Mode::Incomes);
        QCOMPARE(incomes.pick("Salaire", accounts.sheets(), Today).outcome, Outcome::Added);
        QCOMPARE(incomes.retained(),
                 headings("Revenus") + QStringList{"Salaire                1200.00"});
    }

    void secondPickOfAListedEntryChangesNothing()
    {
        const Accounts accounts;
        BudgetForecast f;
        f.pick("Loyer", accounts.sheets(), Today);
        const QStringList before = f.retained();
        const BudgetForecast::Pick p = f.pick("Loyer", accounts.sheets(), Today);
        // The check against the list comes before anything is added; otherwise the 150.50 would
        // count twice and the total would be 301.00.
        QCOMPARE(p.outcome, Outcome::AlreadyListed);
        QCOMPARE(f.retained(), before);
        QCOMPARE(f.total(), QStringLiteral("150.50"));
        QCOMPARE(f.monthly(), QStringLiteral("12.54"));
    }

    void entryThatBeginsAnotherOneIsNotTakenForIt()
    {
        SheetBuilder b;
        b.add("01/03/2026", "30", "0", "EDF GDF").add("02/03/2026", "12", "0", "EDF");
        const Sheet sheet = Sheet::fromLines(b.lines);
        BudgetForecast f;
        f.pick("EDF GDF", {{"A", &sheet}}, Today);
        // To tell whether an entry is already listed, the whole entry in the line has to be
        // compared: "EDF GDF ..." also begins with "EDF".
        QCOMPARE(f.pick("EDF", {{"A", &sheet}}, Today).outcome, Outcome::Added);
        QCOMPARE(f.retained().mid(3),
                 (QStringList{"EDF GDF                  30.00", "EDF                      12.00"}));
        QCOMPARE(f.total(), QStringLiteral("42.00"));
    }

    void categoryModeStartsAfreshWithEachPick()
    {
        const Accounts accounts;
        BudgetForecast f(Mode::ByCategory);
        f.pick("Logement", accounts.sheets(), Today);
        QCOMPARE(f.total(), QStringLiteral("200.50"));
        // In this mode a pick replaces the list and total instead of adding to them: 200.50 is
        // gone and 15.00 stands alone. That is also why picking "Divers" a second time gives
        // Added, not AlreadyListed.
        QCOMPARE(f.pick("Divers", accounts.sheets(), Today).outcome, Outcome::Added);
        QCOMPARE(f.retained(),
                 headings("Par Catégorie") + QStringList{"Divers                   15.00"});
        QCOMPARE(f.total(), QStringLiteral("15.00"));
        QCOMPARE(f.monthly(), QStringLiteral("1.25"));
        // Picked again, it is computed again from nothing.
        QCOMPARE(f.pick("Divers", accounts.sheets(), Today).outcome, Outcome::Added);
        QCOMPARE(f.total(), QStringLiteral("15.00"));
    }

    void retainedLineLayout_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("line");
        QTest::newRow("short entry") << "EDF"
                                     << "9.5"
                                     << "EDF                       9.50";
        QTest::newRow("entry of 20 characters") << "Assurances habitatio"
                                                << "100"
                                                << "Assurances habitatio    100.00";
        // Beyond 20 characters the entry is not cut: one blank and then the 10 columns of the
        // total follow it, so the line grows to 22 + 1 + 10 = 33 characters.
        QTest::newRow("entry of 22 characters kept whole") << "Assurances habitation."
                                                           << "100"
                                                           << "Assurances habitation.     100.00";
        QTest::newRow("total longer than 10 characters kept whole")
            << "Loyer"
            << "12345678.5"
            << "Loyer               12345678.50";
        // The total starts at column 21 at the latest and runs over to the right: 20 + 12 = 32
        // characters, with no digit lost.
        QTest::newRow("total of 12 characters") << "Loyer"
                                                << "123456789.5"
                                                << "Loyer               123456789.50";
    }
    void retainedLineLayout()
    {
        QFETCH(QString, entry);
        QFETCH(QString, total);
        QFETCH(QString, line);
        QCOMPARE(BudgetForecast::retainedLine(entry, Amount::read(total)), line);
        // The line must be recognised as that of its entry in every layout, wide ones included,
        // because the search for entries already listed works on such lines.
        QVERIFY(BudgetForecast::isLineOf(line, entry));
    }

    void removingALineTakesItsAmountOffTheTotal()
    {
        const Accounts accounts;
        BudgetForecast f;
        f.pick("Loyer", accounts.sheets(), Today);
        f.pick("EDF GDF", accounts.sheets(), Today);
        QCOMPARE(f.total(), QStringLiteral("180.50"));
        // Index 3 is the first line after the headings. Its 150.50 leaves the total, and the
        // average is worked out again: 30 / 12 = 2.50.
        QVERIFY(f.removeLine(3)); // Loyer
        QCOMPARE(f.retained(),
                 headings("Dépenses") + QStringList{"EDF GDF                  30.00"});
        QCOMPARE(f.total(), QStringLiteral("30.00"));
        QCOMPARE(f.monthly(), QStringLiteral("2.50"));
        // A heading holds no amount.
        QVERIFY(f.removeLine(1));
        QCOMPARE(f.total(), QStringLiteral("30.00"));
        QCOMPARE(f.monthly(), QStringLiteral("2.50"));
        // Two removals have left two headings and one entry, so index 5 lies past the end. An
        // index outside the list is refused with false.
        QVERIFY(!f.removeLine(5));
        QVERIFY(!f.removeLine(-1));
        // Removed, an entry can be picked again.
        QCOMPARE(f.pick("Loyer", accounts.sheets(), Today).outcome, Outcome::Added);
        QCOMPARE(f.total(), QStringLiteral("180.50"));
    }

    void savedFiles()
    {
        const Accounts accounts;
        BudgetForecast f;
        f.pick("Loyer", accounts.sheets(), Today);
        // The file is written in the code page, where "é" is the single byte 0xe9. In C++ a hex
        // escape swallows any hex digit after it, so a letter from a to f right behind one would
        // need the string to be split.
        const QByteArray tail = "Loyer                   150.50\r\n"
                                "______________________________\r\n"
                                "       Total Retenu  150.50\r\n"
                                "Pr\xe9vision mensuelle  12.54\r\n";
        const QByteArray heads = " Pr\xe9visions mensuelles : D\xe9penses\r\n"
                                 " Calculs sur les 12 derniers Mois\r\n"
                                 "______________________________\r\n";
        // Saved one day after the day of the pick, to show that the first line of the file carries
        // the date given to save().
        const std::optional<BudgetForecast::SavedFile> expenses = f.save(QDate(2026, 3, 16));
        QVERIFY(expenses);
        QCOMPARE(expenses->path, QStringLiteral("Cfdat/BudgD.dat"));
        QCOMPARE(expenses->bytes, "16/03/2026\r\n" + heads + tail);

        // Changing the mode empties the list and the total, so the incomes file below holds
        // 1200.00 alone: 1200 / 12 = 100.00.
        f.setMode(Mode::Incomes);
        QCOMPARE(f.retained(), QStringList{});
        f.pick("Salaire", accounts.sheets(), Today);
        const std::optional<BudgetForecast::SavedFile> incomes = f.save(Today);
        QVERIFY(incomes);
        QCOMPARE(incomes->path, QStringLiteral("Cfdat/BudgR.dat"));
        // Unlike the expenses file, the incomes file has no date line and starts directly with the
        // heading.
        QVERIFY(incomes->bytes.startsWith(" Pr\xe9visions mensuelles : Revenus\r\n"));
        QVERIFY(incomes->bytes.endsWith("       Total Retenu  1200.00\r\n"
                                        "Pr\xe9vision mensuelle  100.00\r\n"));

        f.setMode(Mode::ByCategory);
        f.pick("Logement", accounts.sheets(), Today);
        // Forecasts by category have no file: save() returns an empty optional, which callers must
        // test before using it.
        QVERIFY(!f.save(Today));
    }

    void reviewShowsTheFileLineForLine()
    {
        const Accounts accounts;
        BudgetForecast f;
        f.pick("Loyer", accounts.sheets(), Today);
        const QByteArray saved = f.save(Today)->bytes;
        const QStringList shown = f.retained();

        BudgetForecast review;
        // This pick is there to be replaced: review() must drop its line and its 30.00, or the
        // figures below would not be "0".
        review.pick("EDF GDF", accounts.sheets(), Today);
        review.review(saved);
        QCOMPARE(review.retained().first(), QStringLiteral("15/03/2026"));
        QCOMPARE(review.retained().mid(1, shown.size()), shown);
        // The four extra lines are the date in front and, after the entries, the rule, the total
        // and the monthly figure.
        QCOMPARE(review.retained().size(), shown.size() + 4);
        QCOMPARE(review.total(), QStringLiteral("0"));
        QCOMPARE(review.monthly(), QStringLiteral("0"));
        // Its lines hold amounts that no figure counted: removing one changes none.
        QVERIFY(review.removeLine(review.retained().size() - 2)); // "Total Retenu"
        QCOMPARE(review.total(), QStringLiteral("0"));
        // An entry the file lists is not listed again; another one follows the file's lines.
        QCOMPARE(review.pick("Loyer", accounts.sheets(), Today).outcome, Outcome::AlreadyListed);
        QCOMPARE(review.pick("EDF GDF", accounts.sheets(), Today).outcome, Outcome::Added);
        QCOMPARE(review.retained().last(), QStringLiteral("EDF GDF                  30.00"));
        // Only the new pick counts. The 150.50 shown in the file's lines stays out of the total.
        QCOMPARE(review.total(), QStringLiteral("30.00"));

        // Empty lines are shown too; a missing file shows nothing.
        review.review("a\r\n\r\nb\nc");
        // Both kinds of line end separate lines, even mixed in one file, and the last line needs
        // none. A final line end adds no empty line, as the one-item list read at the end of this
        // test shows.
        QCOMPARE(review.retained(), (QStringList{"a", "", "b", "c"}));
        review.review(QByteArray());
        QCOMPARE(review.retained(), QStringList{});
        QCOMPARE(BudgetFile::read("\xe9t\xe9\r\n"), QStringList{QStringLiteral("été")});
    }
};

// Runs the tests without a GUI application. The .moc include has to follow the class because a
// Q_OBJECT class declared in a .cpp file gets its meta-object code from there; without it the
// program does not link.
QTEST_GUILESS_MAIN(TestBudget)
#include "tst_budget.moc"
