/*
 * Exercises the second currency from the settings to the amounts shown beside the entry. The
 * currency panel holds the rate, the two currency names and the dual entry switch; the euro fields
 * show the entry's amounts divided by the rate and, when edited, write them back multiplied by it.
 * The main window ties them together, so a test changes one side, calls the handler that a key or
 * click would reach, and reads the other side. Values pass through three places that can differ:
 * the panel, the settings in memory and the settings file.
 */
#include "core/DataFiles.h"
#include "support/GeneFixture.h"

#include <QTest>

namespace {

using C = CurrencyPanel;
using EF = EuroFields;
using E = EntryPanel;

// A main window with one account whose sheet ends at -100.00, dual entry on or off.
struct CurrencyFixture : GeneFixture
{
    // The account, its sheet and the dual entry setting have to be in place before load(), which
    // opens the account and applies the settings. The single debit of 100 gives the balance of
    // -100.00 that later conversions start from.
    explicit CurrencyFixture(const QString &dual = QStringLiteral("1"))
    {
        SheetBuilder b;
        b.add("01/01/2024", "100", "0");
        accounts({"A"}, "A");
        sheet("A", b.lines);
        settings.setLine(Settings::DualEntry, dual);
        gene->load();
    }
    CurrencyPanel &cur() { return gene->currency; }
    EuroFields &eur() { return gene->entry.euro; }
    const QString &saisie(EntryPanel::Field field) const { return gene->entry.text(field); }
};

} // namespace

class TestCurrencyPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadAppliesTheSettings_data()
    {
        QTest::addColumn<QString>("dual");
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << "1" << true;
        QTest::newRow("off") << "0" << false;
        // The text is kept as it was read, but anything that is not a number counts as off.
        QTest::newRow("not a number") << "oui" << false;
    }
    void loadAppliesTheSettings()
    {
        QFETCH(QString, dual);
        QFETCH(bool, on);
        GeneFixture f;
        f.accounts({"A"});
        f.settings.setLine(Settings::SecondCurrency, QStringLiteral("Dollar"));
        f.settings.setLine(Settings::BaseCurrency, QStringLiteral("Euro"));
        f.settings.setLine(Settings::DualEntry, dual);
        f.gene->load();
        const CurrencyPanel &c = f.gene->currency;
        const EuroFields &e = f.gene->entry.euro;
        QCOMPARE(c.txtVal(C::DualEntry), dual);
        QCOMPARE(c.check1, on);
        QCOMPARE(e.euroFieldsVisible, on);
        // The account opening ends with the entry reset, which empties the captions; only
        // with dual entry on does the recompute that follows show them again.
        QCOMPARE(e.label25, on ? QStringLiteral("Valeurs en : Dollar") : QString());
        QCOMPARE(e.label33, e.label25);
        QCOMPARE(f.gene->labCourant, QStringLiteral("Euro"));
        QCOMPARE(f.gene->accountPanel.labCptFrs, QStringLiteral("Euro"));
        QCOMPARE(f.gene->accountPanel.labCptEur, QStringLiteral("Dollar"));
    }

    // Amounts are divided by the default rate of 6.543 and rounded to two decimals: 100 / 6.543 =
    // 15.28 and -200 / 6.543 = -30.57. The final balance comes from the sheet, not from the entry:
    // -100 / 6.543 = -15.28.
    void valeursEuroConvertsEntryAndFinalBalance()
    {
        CurrencyFixture f;
        QCOMPARE(f.eur().txteuro[EF::FinalBalance], QStringLiteral("-15.28"));
        f.gene->entry.fieldEdited(E::Debit, QStringLiteral("100"));
        f.gene->entry.fieldEdited(E::Credit, QStringLiteral("0"));
        f.gene->entry.fieldEdited(E::Balance, QStringLiteral("-200.00"));
        f.gene->valeursEuro();
        QCOMPARE(f.eur().txteuro[EF::EuroDebit], QStringLiteral("15.28"));
        // A zero amount is shown as a bare 0, not as 0.00.
        QCOMPARE(f.eur().txteuro[EF::EuroCredit], QStringLiteral("0"));
        QCOMPARE(f.eur().txteuro[EF::EuroBalance], QStringLiteral("-30.57"));
        QCOMPARE(f.gene->labCourant, QStringLiteral("Frs."));
        QVERIFY(!f.cur().visible);
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    // An empty or zero rate opens the panel so that the user can enter one, and the converted
    // values fall back to 0. A rate with two points does not open it and leaves the earlier values
    // standing.
    void unusableRate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("debitShown");
        QTest::newRow("empty") << "" << true << "0";
        QTest::newRow("zero") << "0" << true << "0";
        QTest::newRow("two points") << "6.5.43" << false << "15.28";
    }
    void unusableRate()
    {
        QFETCH(QString, rate);
        QFETCH(bool, opens);
        QFETCH(QString, debitShown);
        CurrencyFixture f;
        f.gene->entry.fieldEdited(E::Debit, QStringLiteral("100"));
        // Converts once at the good rate first, so that 15.28 is on show and the last row can
        // prove that it was left alone.
        f.gene->valeursEuro();
        f.cur().setTxtVal(C::ExchangeRate, rate);
        f.gene->valeursEuro();
        QCOMPARE(f.cur().visible, opens);
        QCOMPARE(f.eur().txteuro[EF::EuroDebit], debitShown);
        QCOMPARE(f.eur().txteuro[EF::FinalBalance], opens ? "0" : "-15.28");
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
        // Nor may the way back turn the typed debit into 0.00.
        f.eur().euroFieldEdited(EF::EuroDebit, QStringLiteral("15.28"));
        // A zero rate would give 15.28 x 0 = 0.00 here, so the way back must do nothing unless the
        // rate is usable.
        f.eur().euroKeyReleased(EF::EuroDebit);
        QCOMPARE(f.saisie(E::Debit), QStringLiteral("100"));
    }

    // Each trigger is tried on a stale second-currency credit: recomputed, it shows "0".
    void triggers_data()
    {
        QTest::addColumn<QString>("dual");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<bool>("recomputes");
        for (const char *dual : {"0", "1"}) {
            const bool on = QByteArray(dual) == "1";
            // The debit key recomputes even with dual entry off; the credit key and a picked
            // operation do so only with it on.
            QTest::addRow("debit key, dual %s", dual) << dual << 0 << true;
            QTest::addRow("credit key, dual %s", dual) << dual << 1 << on;
            QTest::addRow("pick, dual %s", dual) << dual << 2 << on;
        }
    }
    void triggers()
    {
        QFETCH(QString, dual);
        QFETCH(int, trigger);
        QFETCH(bool, recomputes);
        CurrencyFixture f(dual);
        // Written straight into the field, past the edit handler, so the text stays until a
        // recompute replaces it.
        f.eur().txteuro[EF::EuroCredit] = QStringLiteral("stale");
        if (trigger == 0)
            f.gene->entry.amountKeyReleased(EntryPanel::Debit);
        else if (trigger == 1)
            f.gene->entry.amountKeyReleased(EntryPanel::Credit);
        else
            f.eur().operationPicked(f.gene->labResultat);
        QCOMPARE(f.eur().txteuro[EF::EuroCredit], recomputes ? "0" : "stale");
        QCOMPARE(f.eur().euroFieldsVisible, dual == "1");
    }

    void valeursFrsWritesTheEntry()
    {
        CurrencyFixture f;
        f.gene->entry.fieldEdited(E::Debit, QStringLiteral("100"));
        f.gene->entry.sheetSaved(); // the amount stands, nothing left to write
        f.gene->valeursEuro();
        // A needless round trip would lose cents: 100 / 6.543 gives 15.28, and 15.28 x 6.543 gives
        // 99.98. The key release therefore converts only after a real edit, and the entry stays
        // unmodified.
        f.eur().euroKeyReleased(EF::EuroDebit); // Tab into the field: no edit, no round trip
        QCOMPARE(f.saisie(E::Debit), QStringLiteral("100"));
        QVERIFY(!f.gene->entry.isModified());
        f.eur().euroFieldEdited(EF::EuroDebit, QStringLiteral("15.28"));
        f.eur().euroKeyReleased(EF::EuroDebit);
        // Once the field has been edited the same 99.98 is right, since the second-currency amount
        // is now the one that was typed.
        QCOMPARE(f.saisie(E::Debit), QStringLiteral("99.98"));
        QVERIFY(f.gene->entry.isModified());
        // A second-currency field that reads as zero leaves its amount alone.
        QCOMPARE(f.saisie(E::Credit), QStringLiteral("0"));

        // With dual entry off, an edited field is not converted back. The same edit after
        // switching it on gives 1 x 6.543 = 6.54.
        f.cur().setTxtVal(C::DualEntry, QStringLiteral("0"));
        f.eur().euroFieldEdited(EF::EuroCredit, QStringLiteral("1"));
        f.eur().euroKeyReleased(EF::EuroCredit);
        QCOMPARE(f.saisie(E::Credit), QStringLiteral("0"));
        f.cur().setTxtVal(C::DualEntry, QStringLiteral("1"));
        f.eur().euroFieldEdited(EF::EuroCredit, QStringLiteral("1"));
        f.eur().euroKeyReleased(EF::EuroCredit);
        QCOMPARE(f.saisie(E::Credit), QStringLiteral("6.54"));
    }

    // Saving from the panel copies its values into the settings in memory and applies them to the
    // labels and fields at once, but the settings file stays byte for byte the same.
    void enregistrerRecordsTheSettingsInMemory()
    {
        CurrencyFixture f(QStringLiteral("0"));
        const QByteArray fileBefore = f.folder.readBytes(DataFiles::settings());
        f.cur().open();
        f.cur().setTxtVal(C::ExchangeRate, QStringLiteral("2"));
        f.cur().setTxtVal(C::SecondCurrency, QStringLiteral("Dollar"));
        f.cur().setTxtVal(C::BaseCurrency, QStringLiteral("Euro"));
        f.cur().setCheck1(true);
        // Damages the section heading on purpose: the panel has to write the heading again along
        // with the values below it.
        f.settings.setLine(9, QStringLiteral("altered"));
        QVERIFY(!f.eur().euroFieldsVisible); // not before "Enregistrer"
        f.cur().enregistrer();
        QCOMPARE(f.settings.lines().mid(9, 4), (QStringList{"[Valeurs]", "2", "Dollar", "1"}));
        QCOMPARE(f.settings.line(Settings::BaseCurrency), QStringLiteral("Euro"));
        QCOMPARE(f.folder.readBytes(DataFiles::settings()), fileBefore);
        QVERIFY(!f.cur().visible);
        QVERIFY(f.eur().euroFieldsVisible);
        QCOMPARE(f.gene->accountPanel.labCptFrs, QStringLiteral("Euro"));
        QCOMPARE(f.gene->accountPanel.labCptEur, QStringLiteral("Dollar"));
        QCOMPARE(f.eur().label33, QStringLiteral("Valeurs en : Dollar"));
        // The new rate is in use without a reload: -100 / 2 = -50.00.
        QCOMPARE(f.eur().txteuro[EF::FinalBalance], QStringLiteral("-50.00"));

        f.cur().setCheck1(false);
        f.cur().enregistrer();
        QVERIFY(!f.eur().euroFieldsVisible);
        QCOMPARE(f.settings.line(Settings::DualEntry), QStringLiteral("0"));
    }

    void enregistrerRestoresEmptyFields()
    {
        CurrencyFixture f;
        // Relies on the panel's field indexes being consecutive from the rate to the base
        // currency.
        for (int i = C::ExchangeRate; i <= C::BaseCurrency; ++i)
            f.cur().setTxtVal(i, {});
        f.cur().enregistrer();
        // Empty fields are replaced by their defaults. The fixture had dual entry on, so the 0
        // shows that an emptied switch means off and is not simply the old value.
        QCOMPARE(f.settings.lines().mid(10, 3), (QStringList{"6.543", "Euro", "0"}));
        QCOMPARE(f.settings.line(Settings::BaseCurrency), QStringLiteral("Frs."));
        QVERIFY(!f.cur().visible); // the default rate is usable: the panel stays closed
        QVERIFY(!f.eur().euroFieldsVisible);
    }

    // Closing without saving does not bring the old values back. The panel keeps the rate of 2 and
    // the cleared switch, while the settings in memory and the visible euro fields stay as they
    // were.
    void fermerKeepsTheValuesOutOfTheRecord()
    {
        CurrencyFixture f;
        f.cur().open();
        f.cur().setTxtVal(C::ExchangeRate, QStringLiteral("2"));
        f.cur().setCheck1(false);
        f.cur().fermer();
        QVERIFY(!f.cur().visible);
        QVERIFY(f.eur().euroFieldsVisible);
        QCOMPARE(f.settings.line(Settings::ExchangeRate), QStringLiteral("6.543"));
        // Conversions read the rate from the panel, not from the settings, so the unsaved 2
        // already applies: -100 / 2 = -50.00.
        f.gene->totalResultat();
        QCOMPARE(f.eur().txteuro[EF::FinalBalance], QStringLiteral("-50.00"));
        // The save on quitting takes the panel's values too, so the rate and switch that were not
        // recorded above still reach the file. It is read into a fresh Settings to look past the
        // copy in memory.
        QVERIFY(f.gene->quitSaveParam());
        Settings stored;
        QVERIFY(stored.load(f.folder.dir));
        QCOMPARE(stored.line(Settings::ExchangeRate), QStringLiteral("2"));
        QCOMPARE(stored.line(Settings::DualEntry), QStringLiteral("0"));
    }

    void aideShowsTopic180()
    {
        CurrencyFixture f;
        f.cur().aide();
        QCOMPARE(f.fakes.help.topics, (QList<int>{180}));
        // Only this copy of the services loses its help; the fixture's own window keeps it.
        Services none = f.fakes.services();
        none.help = nullptr;
        Book book(f.folder.dir, f.settings);
        FrmGene bare(book, none);
        bare.currency.aide(); // no help service: nothing happens
    }

    // Each row gives the text being inserted and the full text the field would hold afterwards,
    // since a point can only be judged on the whole. A comma is refused with a message; other
    // refusals are silent.
    void euroKeys_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("comma");
        const int d = EF::EuroDebit;
        const int c = EF::EuroCredit;
        QTest::newRow("digit") << d << "0"
                               << "5"
                               << "15" << true << false;
        QTest::newRow("first point") << c << "0"
                                     << "."
                                     << "15." << true << false;
        QTest::newRow("backspace") << d << "0"
                                   << ""
                                   << "1" << true << false;
        QTest::newRow("comma") << d << "0"
                               << ","
                               << "15," << false << true;
        QTest::newRow("letter") << d << "0"
                                << "a"
                                << "15a" << false << false;
        QTest::newRow("minus") << d << "0"
                               << "-"
                               << "-15" << false << false;
        QTest::newRow("second point") << d << "0"
                                      << "."
                                      << "1.5." << false << false;
        // The two euro fields share one decimal point between them: with 2.5 in the credit, the
        // debit may not take a point.
        QTest::newRow("point in the other field") << d << "2.5"
                                                  << "."
                                                  << "1." << false << false;
        // The typed point replaces the selected one, so the result 1.5 still has a single point.
        // Counting on the old text would refuse it.
        QTest::newRow("point over a selected point") << d << "0"
                                                     << "."
                                                     << "1.5" << true << false;
        QTest::newRow("paste") << c << ""
                               << "12.50"
                               << "12.50" << true << false;
        // A comma anywhere in pasted text brings up the message, not just one typed alone.
        QTest::newRow("paste with a comma") << d << ""
                                            << "12,50"
                                            << "12,50" << false << true;
        QTest::newRow("paste with a blank") << d << ""
                                            << "12 50"
                                            << "12 50" << false << false;
        QTest::newRow("paste with two points") << d << ""
                                               << "1.2.5"
                                               << "1.2.5" << false << false;
    }
    void euroKeys()
    {
        QFETCH(int, field);
        QFETCH(QString, other);
        QFETCH(QString, inserted);
        QFETCH(QString, result);
        QFETCH(bool, accepted);
        QFETCH(bool, comma);
        CurrencyFixture f;
        // The other field is the one of the pair that is not being typed in.
        f.eur().txteuro[field == EF::EuroDebit ? EF::EuroCredit : EF::EuroDebit] = other;
        QCOMPARE(f.eur().acceptEuroInput(field, inserted, result), accepted);
        QCOMPARE(f.fakes.dialogs.shown.size(), comma ? 1 : 0);
        if (comma) {
            const auto *box = f.fakes.dialogs.last();
            QCOMPARE(box->text,
                     QStringLiteral("Désolé, Seul le point est admis comme séparateur décimal."));
            QCOMPARE(box->title, QStringLiteral("Erreur : Virgule"));
            QCOMPARE(box->icon, Dialogs::Icon::Critical);
        }
    }

    void rateKeys_data()
    {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("digits and point") << "6.543" << true;
        QTest::newRow("comma") << "6,5" << false;
        QTest::newRow("minus") << "-" << false;
    }
    // The rate filter looks at the inserted text alone and needs no panel instance, so it is
    // called as a static function.
    void rateKeys()
    {
        QFETCH(QString, inserted);
        QFETCH(bool, accepted);
        QCOMPARE(CurrencyPanel::acceptRateInput(inserted), accepted);
    }

    void enteringAndClickingTheEuroFields()
    {
        CurrencyFixture f;
        f.gene->entry.fieldEdited(E::Credit, QStringLiteral("50"));
        f.eur().txteuro[EF::EuroCredit] = QStringLiteral("7.64");
        f.eur().txteuro[EF::EuroDebit] = QStringLiteral("0.00");
        // Entering a field clears a zero to make room for typing, but leaves a real amount such as
        // 7.64.
        f.eur().euroFieldEntered(EF::EuroDebit);
        QCOMPARE(f.eur().txteuro[EF::EuroDebit], QString());
        f.eur().euroFieldEntered(EF::EuroCredit);
        QCOMPARE(f.eur().txteuro[EF::EuroCredit], QStringLiteral("7.64"));
        // An operation has a debit or a credit, so clicking one field sets the opposite one to 0,
        // both in the second currency and in the entry itself.
        f.eur().euroFieldClicked(EF::EuroDebit);
        QCOMPARE(f.eur().txteuro[EF::EuroCredit], QStringLiteral("0"));
        QCOMPARE(f.saisie(E::Credit), QStringLiteral("0"));
        f.gene->entry.fieldEdited(E::Debit, QStringLiteral("10"));
        f.eur().euroFieldClicked(EF::EuroCredit);
        QCOMPARE(f.eur().txteuro[EF::EuroDebit], QStringLiteral("0"));
        QCOMPARE(f.saisie(E::Debit), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestCurrencyPanel)
#include "tst_currencypanel.moc"
