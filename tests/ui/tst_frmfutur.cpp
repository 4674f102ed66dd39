/*
 * Exercises the planned-operations window without a display: what it loads, accepts, refuses,
 * writes and deletes. Each test builds its own FuturFixture, so no state passes from one to the
 * next. Where a test needs lines on disk, it writes them before the window opens; typed values
 * then go through save() into listfutur and the file, and the checks compare both. Dialogs are
 * answered and recorded by a fake, so an answer has to be queued before the call that asks the
 * question. The path is the same for creating and modifying, and the modify mode shows in
 * executeEnabled().
 */
#include "app/Settings.h"
#include "ledger/LedgerLine.h"
#include "support/FuturFixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Account names used on either side of an operation. The last two arguments of op() and type() are
// the account debited and the account credited, in that order, and {} leaves that side empty.
const QString CCP = QStringLiteral("CCP");
const QString Livret = QStringLiteral("Livret");

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// isn't a test: it fills the table for the slot of the same name without the suffix, which then
// runs once per row.
class TestFrmFutur : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openReadsTheFilesSorted()
    {
        FuturFixture f;
        // The arguments are date, periodicity, label, debit, credit, debited account, credited
        // account. Amounts are given here with the two decimals they have in the file.
        const QString late = f.op("15/03/2027", "Mensuel", "Loyer", "500.00", "0.00", CCP, {});
        const QString early = f.op("05/01/2027", "Unique", "Salaire", "0.00", "10.00", {}, CCP);
        // Written out of order, with a line that has no date in the middle, so that file order
        // can't pass for sorted order. The undated line has to survive loading and come last.
        f.planned({late, "not a date at all", early});
        f.folder.writeLines(DataFiles::accountNames(), {CCP, "", Livret, "../../etc/x"});
        // A number of days that isn't a number has to show as "0" in the option box instead of
        // being passed on as text.
        f.settings.setLine(Settings::AnticipationDays, QStringLiteral("abc"));
        // Leaves an unsaved debit of 7 in the main window, so that the command below has something
        // to store before it shows this window.
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("7"));
        QVERIFY(f.run(QStringLiteral("CmdClas(14)")));
        // The main window's pending entry went into its sheet first.
        QCOMPARE(f.fileLines(CCP).size(), 2);
        QVERIFY(f.futur.loaded && f.futur.visible);
        // January comes before March, and the text that can't be read as a date is kept behind
        // both rather than dropped.
        QCOMPARE(f.futur.listfutur, (QStringList{early, late, "not a date at all"}));
        QCOMPARE(f.futur.labelChoices(),
                 (QStringList{"Loyer", "Report", "Salaire", "Vir.Interne"}));
        // File order, the empty line kept, a name no sheet could have left out.
        QCOMPARE(f.futur.accountChoices, (QStringList{CCP, "", Livret}));
        QCOMPARE(f.futur.periodicityChoices.first(), QStringLiteral("Unique"));
        QCOMPARE(f.futur.txtOption, QStringLiteral("0"));
        // 20/12/2026 is the fixture's current day, which is why an empty entry starts with it here
        // and after a save.
        QCOMPARE(f.futur.txtfutur[FrmFutur::DateBox], QStringLiteral("20/12/2026"));
        QCOMPARE(f.futur.combfutur[FrmFutur::PeriodicityChoice], QStringLiteral("Mensuel"));
        // The defaults filled in by opening must not count as typing. If they did, leaving the
        // window or clicking in the list would try to save an entry nobody made.
        QVERIFY(!f.futur.entryChanged && !f.futur.executeEnabled());

        // A label added with the main window's editor is offered at once.
        f.gene->frame4.open();
        // The label is saved while this window is already open, so a list of labels copied at
        // opening would miss it.
        f.gene->frame4.text = QStringLiteral("EDF");
        f.gene->frame4.save();
        QVERIFY(f.futur.labelChoices().contains(QStringLiteral("EDF")));

        // The spy has to exist before close(), because it records just the signals emitted after
        // it is connected.
        QSignalSpy raised(f.gene.get(), &FrmGene::raiseRequested);
        f.futur.close();
        // Closing drops the loaded lines as well as hiding the window, so the next opening reads
        // the file again. The main window is asked to come forward exactly once.
        QVERIFY(!f.futur.loaded && !f.futur.visible && f.futur.listfutur.isEmpty());
        QCOMPARE(raised.count(), 1);
    }

    void createSortsAndSaves()
    {
        FuturFixture f;
        f.planned({f.op("10/01/2027", "Mensuel", "Loyer", "500.00", "0.00", CCP, {})});
        f.futur.open();
        // Every field here needs normalising: "5/1/27" becomes 05/01/2027, the spaces around the
        // periodicity go, and the label is cut to its first 22 characters, "Un libellé bien plus
        // l". The ten-digit amount is expected without decimals, while "0" becomes 0.00.
        f.type("5/1/27", " Trimestriel ", "Un libellé bien plus long que vingt-deux", "1234567890",
               "0", CCP, Livret);
        f.futur.save();
        const QStringList lines = f.plannedFile();
        QCOMPARE(lines.size(), 2);
        // After a save the list in memory and the file must hold the same lines in the same order.
        // The new line, dated 5 January, goes ahead of the one already there for the 10th.
        QCOMPARE(lines, f.futur.listfutur);
        QCOMPARE(lines.at(0), f.op("05/01/2027", "Trimestriel", "Un libellé bien plus l",
                                   "1234567890", "0.00", CCP, Livret));
        // Even with a cut label and a ten-digit amount the line must have exactly the fixed width,
        // neither shorter nor longer.
        QCOMPARE(lines.at(0).size(), PlannedOperation::LineWidth);
        QCOMPARE(f.futur.txtfutur[FrmFutur::DateBox], QStringLiteral("20/12/2026"));
        QVERIFY(!f.futur.entryChanged);

        // An empty date is today; an empty periodicity "Unique"; both amounts 0 store nothing.
        f.type("", "", "Salaire", "0", "12.5", {}, CCP);
        f.futur.save();
        QCOMPARE(f.futur.listfutur.size(), 3);
        // The line dated today sorts before both January 2027 lines, so it lands at index 0. Its
        // credit, typed as 12.5, is padded to 12.50.
        QCOMPARE(f.futur.listfutur.at(0),
                 f.op("20/12/2026", "Unique", "Salaire", "0.00", "12.50", {}, CCP));
        // "abc" counts as an amount of 0, so both sides are 0 and the save stores nothing. The
        // file stays at three lines and no dialog appears.
        f.type("", "", "Salaire", "0", "abc", {}, CCP);
        f.futur.save();
        QCOMPARE(f.plannedFile().size(), 3);
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    void creationChecks_data()
    {
        // Each row is a creation that must be refused. One amount is non-zero in every row, since
        // two zero amounts would end the save silently before any message could be checked.
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no account") << "10"
                                    << "0"
                                    << ""
                                    << ""
                                    << "Sur quelle banque ?"
                                    << "Erreur de saisie";
        // The amount has to be on the side of the account given. Here CCP is the debited account,
        // but the 10 is a credit.
        QTest::newRow("debit account, credit amount")
            << "0"
            << "10"
            << "CCP"
            << ""
            << "Bizarre !, Débiter une Banque d'une somme à créditer ?"
            << "Erreur de saisie";
        QTest::newRow("credit account, debit amount")
            << "10"
            << "0"
            << ""
            << "CCP"
            << "Bizarre !, Créditer une Banque d'une somme à débiter ?"
            << "Erreur de saisie";
        // CCP is also a credited account with a debit amount here, as in the row above. The
        // debited account makes the difference: with both given, the entry is a transfer and the
        // identical accounts are what is reported.
        QTest::newRow("same accounts") << "10"
                                       << "0"
                                       << "CCP"
                                       << "CCP"
                                       << "Opération impossible , banques identiques."
                                       << "Même banque";
    }
    void creationChecks()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QFETCH(QString, title);
        FuturFixture f;
        f.futur.open();
        f.type("01/02/2027", "Mensuel", "Loyer", debit, credit, from, to);
        f.futur.save();
        // Exactly one message means the checks stop at the first failure. The count is compared
        // first because a failed comparison leaves the test, so last() isn't dereferenced on an
        // empty record.
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QCOMPARE(f.fakes.dialogs.last()->text, message);
        QCOMPARE(f.fakes.dialogs.last()->title, title);
        QCOMPARE(f.fakes.dialogs.last()->icon, Dialogs::Icon::Question);
        QVERIFY(f.futur.listfutur.isEmpty());
        // A refused creation must not even leave an empty file behind.
        QVERIFY(!f.folder.exists(DataFiles::planned()));
        // The typed entry is discarded.
        QVERIFY(f.futur.combfutur[FrmFutur::LabelChoice].isEmpty());
        QVERIFY(!f.futur.entryChanged);
    }

    void badDateKeptForMending()
    {
        FuturFixture f;
        f.futur.open();
        // The date has the right form but isn't in the calendar. Unlike the refusals above, this
        // one keeps all that was typed, and entryChanged stays set so that the entry can be saved
        // again.
        f.type("31/02/2027", "Mensuel", "Loyer", "10", "0", CCP, {});
        f.futur.save();
        QVERIFY(f.fakes.dialogs.last()->text.contains(QStringLiteral("31/02/2027")));
        QCOMPARE(f.futur.txtfutur[FrmFutur::DateBox], QStringLiteral("31/02/2027"));
        QCOMPARE(f.futur.combfutur[FrmFutur::LabelChoice], QStringLiteral("Loyer"));
        QVERIFY(f.futur.entryChanged);
        QVERIFY(f.futur.listfutur.isEmpty());
        // Just the date is retyped. The label, amount and account come from the first attempt, so
        // the line is stored only if the refusal left them in place.
        f.futur.fieldEdited(FrmFutur::DateBox, QStringLiteral("28/02/2027"));
        f.futur.save();
        QCOMPARE(f.plannedFile().size(), 1);
    }

    void modifyKeepsItsPlace()
    {
        FuturFixture f;
        const QString a = f.op("05/01/2027", "Mensuel", "Loyer", "500.00", "0.00", CCP, {});
        const QString b = f.op("10/01/2027", "Annuel", "Salaire", "0.00", "10.00", {}, CCP);
        f.planned({a, b});
        f.futur.open();
        // Nothing picked: the modify menu says so.
        f.futur.modify();
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Sélectionnez par un DblClick dans la liste l'opération à "
                                "modifier"));
        // A double-click loads the line into the fields and switches to modify mode. Loading isn't
        // an edit, so entryChanged stays false and leaving the line at this point would write
        // nothing.
        f.futur.listDoubleClicked(0);
        QVERIFY(f.futur.executeEnabled());
        QCOMPARE(f.futur.combfutur[FrmFutur::DebitAccountChoice], CCP);
        QCOMPARE(f.futur.txtfutur[FrmFutur::DebitBox], QStringLiteral("500.00"));
        QVERIFY(!f.futur.entryChanged);
        // Both amounts 0: nothing changes and the panel stays.
        f.futur.fieldEdited(FrmFutur::DebitBox, QStringLiteral("0"));
        // The credit of this line is already 0.00, so setting the debit to 0 makes both amounts
        // zero. The save then does nothing and says nothing, which the dialog count of 2 further
        // down confirms.
        f.futur.save();
        QVERIFY(f.futur.executeEnabled());
        QCOMPARE(f.plannedFile(), (QStringList{a, b}));
        // Equal accounts make a transfer that can never run: refused as on creation, the
        // panel kept for mending.
        f.futur.fieldEdited(FrmFutur::DebitBox, QStringLiteral("480"));
        f.futur.fieldEdited(FrmFutur::DateBox, QStringLiteral("01/06/2027"));
        // Makes the credited account equal to the debited one, CCP, which the double-click loaded.
        f.futur.choiceEdited(FrmFutur::CreditAccountChoice, CCP);
        f.futur.listClicked(1); // a click elsewhere saves the pending change
        QCOMPARE(f.fakes.dialogs.shown.size(), 2);
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Opération impossible , banques identiques."));
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Même banque"));
        QCOMPARE(f.plannedFile(), (QStringList{a, b}));
        QVERIFY(f.futur.executeEnabled() && f.futur.entryChanged);
        QCOMPARE(f.futur.txtfutur[FrmFutur::DebitBox], QStringLiteral("480"));
        // A later date and no direction check are taken; the line stays first.
        f.futur.choiceEdited(FrmFutur::CreditAccountChoice, Livret);
        f.futur.fieldEdited(FrmFutur::CreditBox, QStringLiteral("3"));
        f.futur.listClicked(1);
        // A creation sorts the list, but a modification leaves the line where it was: 01/06/2027
        // stays ahead of 10/01/2027. The typed 480 and 3 get their two decimals, and both amounts
        // may be non-zero at once.
        const QString changed =
            f.op("01/06/2027", "Mensuel", "Loyer", "480.00", "3.00", CCP, Livret);
        QCOMPARE(f.plannedFile(), (QStringList{changed, b}));
        // A modification that was stored leaves modify mode, whereas the refused ones above stayed
        // in it.
        QVERIFY(!f.futur.executeEnabled());
        QCOMPARE(f.fakes.dialogs.shown.size(), 2);
    }

    void deleteLastRemovesTheFile()
    {
        FuturFixture f;
        const QString a = f.op("05/01/2027", "Mensuel", "Loyer", "500.00", "0.00", CCP, {});
        const QString b = f.op("10/01/2027", "Annuel", "Salaire", "0.00", "10.00", {}, CCP);
        f.planned({a, b});
        f.futur.open();
        // With no line picked there is nothing to confirm, so the user gets an explanation instead
        // of a question.
        f.futur.remove(true);
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Sélectionnez par un DblClick dans la liste l'opération à "
                                "supprimer "));
        f.futur.listDoubleClicked(1);
        // The answer is queued first because remove() asks for confirmation while it runs.
        f.fakes.dialogs.answer({Dialogs::Answer::No});
        f.futur.remove(false);
        QCOMPARE(f.plannedFile().size(), 2);
        f.yes();
        f.futur.remove(false);
        QCOMPARE(f.plannedFile(), QStringList{a});
        f.futur.listDoubleClicked(0);
        f.yes();
        // Deleting from the toolbar asks the same question and ends in the same state as calling
        // remove() directly.
        f.futur.runTool(FrmFutur::DeleteTool);
        // Once the last line is gone the file itself is removed, not left empty.
        QVERIFY(!f.folder.exists(DataFiles::planned()));
        QVERIFY(f.futur.listfutur.isEmpty() && !f.futur.executeEnabled());
    }

    // A Futur.dat that is there but cannot be read is never written over.
    void unreadableFileIsKept()
    {
        FuturFixture f;
        // A file of 9,437,184 bytes is one the window declines to load, which gives the test an
        // unreadable file without touching access rights.
        f.folder.writeBytes(DataFiles::planned(), QByteArray(9 * 1024 * 1024, 'x'));
        f.futur.open();
        // Worded as the other lists that cannot be read, under the window's own title.
        const QString path = f.folder.path(DataFiles::planned());
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Opérations futures"));
        // The text between this beginning and the ending checked below is the reason for the
        // failure, and it is left uncompared.
        QVERIFY(f.fakes.dialogs.last()->text.startsWith(QStringLiteral("Le fichier ") + path +
                                                        QStringLiteral(" n'a pas pu être lu : ")));
        QVERIFY(f.fakes.dialogs.last()->text.endsWith(
            QStringLiteral(". La liste reste vide et n'est pas réécrite.")));
        // The list in memory is empty after the failed reading, so writing it with this one new
        // line would destroy the whole file. The save has to remember that failure and refuse.
        f.type("01/02/2027", "Mensuel", "Loyer", "10", "0", CCP, {});
        f.futur.save();
        QVERIFY(f.fakes.dialogs.last()->text.endsWith(QStringLiteral("Il n'est pas réécrit.")));
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Opérations futures"));
        QCOMPARE(f.folder.readBytes(DataFiles::planned()).size(), 9 * 1024 * 1024);
        QVERIFY(f.futur.listfutur.isEmpty());
        // The refused entry stays in its fields, so the user doesn't have to type it again.
        QCOMPARE(f.futur.combfutur[FrmFutur::LabelChoice], QStringLiteral("Loyer"));
    }

    void secondCurrency()
    {
        FuturFixture f;
        CurrencySettings currency = f.book.currency();
        // A rate of 0 can't be used to convert. The first conversion reports it and replaces it
        // with 1, which turns 13.1 into 13.10 in the second-currency box.
        currency.rate = QStringLiteral("0");
        f.book.setCurrency(currency);
        f.futur.open();
        // Editing the field just stores the text. The conversion happens on the key release, so
        // the two calls have to come in this order.
        f.futur.fieldEdited(FrmFutur::DebitBox, QStringLiteral("13.1"));
        f.futur.amountKeyReleased(FrmFutur::DebitBox);
        QCOMPARE(f.fakes.dialogs.texts(), QStringList{" Valeur non initialisée !!"});
        QCOMPARE(f.book.currency().rate, QStringLiteral("1"));
        QCOMPARE(f.book.currency().secondCurrency, QStringLiteral(" Frs"));
        QCOMPARE(f.futur.txteuro[FrmFutur::EuroDebit], QStringLiteral("13.10"));
        // The double space comes from the currency name, which begins with a space itself.
        QCOMPARE(f.futur.labfutur8, QStringLiteral("Valeurs en :  Frs"));

        // Read again because the conversion above changed the stored settings. Reusing the earlier
        // copy would put the old values back along with the new rate.
        currency = f.book.currency();
        currency.rate = QStringLiteral("6.55957");
        f.book.setCurrency(currency);
        f.futur.euroFocused(FrmFutur::EuroCredit); // "0" goes when the box is entered
        QVERIFY(f.futur.txteuro[FrmFutur::EuroCredit].isEmpty());
        // Resets both debit boxes together, so that neither keeps an amount the other no longer
        // matches.
        f.futur.amountClicked(false);
        QCOMPARE(f.futur.txtfutur[FrmFutur::DebitBox], QStringLiteral("0"));
        QCOMPARE(f.futur.txteuro[FrmFutur::EuroDebit], QStringLiteral("0"));
        // 10 × 6.55957 = 65.5957, rounded to 65.60 in the main debit box. The edit has to come
        // before the key release, which otherwise finds nothing new to convert.
        f.futur.euroEdited(FrmFutur::EuroDebit, QStringLiteral("10"));
        f.futur.euroKeyReleased(FrmFutur::EuroDebit);
        QCOMPARE(f.futur.txtfutur[FrmFutur::DebitBox], QStringLiteral("65.60"));
        QVERIFY(f.futur.entryChanged);
        // A key that changed nothing converts nothing back.
        f.futur.fieldEdited(FrmFutur::DebitBox, QStringLiteral("65.59"));
        // A second conversion of the unchanged 10 would overwrite 65.59 with 65.60 and lose the
        // correction made by hand.
        f.futur.euroKeyReleased(FrmFutur::EuroDebit);
        QCOMPARE(f.futur.txtfutur[FrmFutur::DebitBox], QStringLiteral("65.59"));
        // The credit box converts only with dual display on.
        f.futur.fieldEdited(FrmFutur::CreditBox, QStringLiteral("65.60"));
        // Converted, 65.60 would show as 10.00. The box stays as euroFocused() emptied it, though
        // the debit box above did convert in the same state.
        f.futur.amountKeyReleased(FrmFutur::CreditBox);
        QCOMPARE(f.futur.txteuro[FrmFutur::EuroCredit], QString());
    }

    void keyRules_data()
    {
        // "inserted" is the text being added and "result" the whole field as it would then read.
        // The rule needs both: a point is allowed as a character but refused when the result has
        // two.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("taken");
        QTest::newRow("date digits") << int(FrmFutur::DateBox) << "1"
                                     << "01/1" << true;
        QTest::newRow("date letter") << int(FrmFutur::DateBox) << "a"
                                     << "a" << false;
        // The result has eleven characters, one more than dd/mm/yyyy needs.
        QTest::newRow("date too long") << int(FrmFutur::DateBox) << "1"
                                       << "01/01/20271" << false;
        QTest::newRow("amount point") << int(FrmFutur::DebitBox) << "."
                                      << "12." << true;
        QTest::newRow("second point") << int(FrmFutur::DebitBox) << "."
                                      << "1.2." << false;
        QTest::newRow("minus") << int(FrmFutur::CreditBox) << "-"
                               << "-" << false;
        // Ten digits are accepted as an amount in the creation test, so eleven is the first length
        // to be refused.
        QTest::newRow("eleven digits") << int(FrmFutur::CreditBox) << "1"
                                       << "12345678901" << false;
    }
    void keyRules()
    {
        QFETCH(int, field);
        QFETCH(QString, inserted);
        QFETCH(QString, result);
        QFETCH(bool, taken);
        FuturFixture f;
        QCOMPARE(f.futur.acceptText(FrmFutur::Field(field), inserted, result), taken);
        // These keys are refused without a word. The comma is the exception and has its own test.
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    void commaIsExplained()
    {
        FuturFixture f;
        QVERIFY(!f.futur.acceptText(FrmFutur::DebitBox, QStringLiteral(","), QStringLiteral("1,")));
        // Puts a point in the credit box for the check at the end, where "2." is refused in the
        // debit box although it has a single point of its own.
        f.futur.euroEdited(FrmFutur::EuroCredit, QStringLiteral("1.5"));
        QVERIFY(!f.futur.acceptEuro(FrmFutur::EuroDebit, QStringLiteral(","), QStringLiteral(",")));
        QCOMPARE(f.fakes.dialogs.shown.size(), 2);
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Erreur : Virgule"));
        // One point between the two second-currency boxes.
        QVERIFY(
            !f.futur.acceptEuro(FrmFutur::EuroDebit, QStringLiteral("."), QStringLiteral("2.")));
        // The point in the other box blocks a second point, not digits.
        QVERIFY(f.futur.acceptEuro(FrmFutur::EuroDebit, QStringLiteral("2"), QStringLiteral("2")));
    }

    void optionsAndQuit()
    {
        FuturFixture f;
        f.futur.open();
        f.futur.showOptions();
        // A digit is taken, while a letter and a three-character number are refused.
        QVERIFY(f.futur.acceptOption(QStringLiteral("3"), QStringLiteral("3")));
        QVERIFY(!f.futur.acceptOption(QStringLiteral("a"), QStringLiteral("a")));
        QVERIFY(!f.futur.acceptOption(QStringLiteral("1"), QStringLiteral("123")));
        // The edit stays in the window until saveOptions() copies it to the settings and hides the
        // options.
        f.futur.optionEdited(QStringLiteral("3"));
        f.futur.saveOptions();
        QVERIFY(!f.futur.optionsVisible);
        QCOMPARE(f.settings.line(Settings::AnticipationDays), QStringLiteral("3"));

        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        // Answering No must stop the quit signal, but the settings are written before the question
        // is asked, so the new value is in the file even though the program goes on.
        f.fakes.dialogs.answer({Dialogs::Answer::No});
        f.futur.runTool(FrmFutur::QuitTool);
        QCOMPARE(f.fakes.dialogs.last()->text, QStringLiteral("Quitter le programme ? "));
        QCOMPARE(ended.count(), 0);
        // The record was written as it stood, the new days of anticipation with it.
        QCOMPARE(f.folder.readLines(QStringLiteral("REruz.ini")).value(Settings::AnticipationDays),
                 QStringLiteral("3"));
        f.yes();
        f.futur.runTool(FrmFutur::QuitTool);
        QCOMPARE(ended.count(), 1);
    }

    void tipComesLater()
    {
        FuturFixture f;
        f.futur.open();
        Toolbar &tools = f.futur.toolbar();
        // Placed at 700, a tip 80 wide would end at 780 in a window of 760, so its left edge moves
        // to 760 - 80 = 680. Text and position are set at once, and showing it waits for the
        // timer.
        tools.mouseOverButton(FrmFutur::QuitTool, 700, 760, 80);
        QCOMPARE(tools.txttool1Text, QStringLiteral("Quitter "));
        QCOMPARE(tools.txttool1Left, 680); // pulled back inside the window
        QVERIFY(!tools.txttool1Visible);
        // The long limit is for slow machines, since the wait ends as soon as the tip shows.
        QTRY_VERIFY_WITH_TIMEOUT(tools.txttool1Visible, 10000);
        tools.mouseOverList();
        QVERIFY(tools.txttool1Text.isEmpty());
        tools.mouseOverButton(FrmFutur::AddTool, 40, 760, 200);
        tools.mouseOverWindow();
        // Waits past the delay with the event loop running, so that a timer left active would have
        // fired. Leaving the button has to cancel it, not just clear the text.
        QTest::qWait(FrmFutur::TipDelayMs + 100);
        QVERIFY(!tools.txttool1Visible && tools.txttool1Text.isEmpty());
    }

    void pendingEntrySavedBeforeReturn()
    {
        FuturFixture f;
        f.futur.open();
        f.type("01/02/2027", "Annuel", "Loyer", "10", "0", CCP, {});
        // Going back stores the pending entry by itself and then unloads the window.
        f.futur.retour();
        QCOMPARE(f.plannedFile().size(), 1);
        QVERIFY(!f.futur.loaded);
        // "Fermer" forgets what was typed.
        f.futur.open();
        f.type("01/03/2027", "Annuel", "Loyer", "10", "0", CCP, {});
        f.futur.close();
        // The one line is from the first visit, so closing added nothing.
        QCOMPARE(f.plannedFile().size(), 1);
    }
};

// Creates an application object without a GUI. That is enough for the timers and signals used
// here, as the tests call the window's logic directly.
QTEST_GUILESS_MAIN(TestFrmFutur)
#include "tst_frmfutur.moc"
