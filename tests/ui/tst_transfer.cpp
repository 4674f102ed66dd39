/*
 * Tests transfers between two accounts, each made of a debit line in the open sheet and a credit
 * line in the receiver's sheet. A test types an amount in the entry panel, then starts the
 * transfer with targetPicked(), or by filling TransferCombo and calling cliqueCmd7(). The link
 * between the two halves is the pending record, which becomes the credit when the receiving
 * account is opened. The sheet files are read back afterwards, and after a refusal or a failed
 * save both must be as they were.
 */
#include "ledger/LedgerLine.h"
#include "support/GeneFixture.h"

#include <QTest>

namespace {

// The name is also the file name of the sheet, Dth/C.Agricole.dth, and goes into the info text of
// the other account's line, so its length counts.
const QString Source = QStringLiteral("C.Agricole");
const QString Target = QStringLiteral("Réserve(CA)");

// Two accounts with their opening lines; the transfer label is already in the list, so
// no question about new labels comes in between.
struct TransferFixture : GeneFixture
{
    // What the two files held at the start. A test that rewrites a sheet has to update these too,
    // or unchanged() compares with the wrong lines.
    QStringList sourceLines, targetLines;

    TransferFixture()
    {
        folder.writeLines(QStringLiteral("Cfdat/Compte.dat"), {Source, Target});
        folder.writeLines(QStringLiteral("Cfdat/Compte1.dat"), {Source, Source});
        folder.writeLines(QStringLiteral("Cfdat/Libell.dat"), {"Report", "Vir.Interne", "Loyer"});
        folder.writeLines(QStringLiteral("Cfdat/Categ.dat"), {"Divers"});
        SheetBuilder a, b;
        a.add("01/12/2026", "0", "1000", "Report", "E", "Divers");
        b.add("01/12/2026", "0", "0", "Report", "E", "Divers");
        sourceLines = a.lines;
        targetLines = b.lines;
        sheet(Source, sourceLines);
        sheet(Target, targetLines);
        // The files have to be written before the account list is read and Source is opened.
        // Sounds of that opening are then dropped.
        book.loadAccounts();
        open(Source);
        fakes.sounds.played.clear();
    }
    void typeDebit(const QString &amount) { gene->entry.fieldEdited(EntryPanel::Debit, amount); }
    bool unchanged() const
    {
        return fileLines(Source) == sourceLines && fileLines(Target) == targetLines;
    }
};

} // namespace

class TestTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesBothLinesAndLeavesTheReceiverOpen()
    {
        TransferFixture f;
        f.gene->entry.fieldEdited(EntryPanel::Date, QStringLiteral("15/11/2026"));
        f.typeDebit(QStringLiteral("250"));
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.gene->entry.transfer.targetPicked(Target);

        QCOMPARE(f.fakes.dialogs.shown.first().text,
                 QStringLiteral("Virer la somme de : 250  Frs. sur le compte : Réserve(CA) . "
                                "Continuer ? "));
        QCOMPARE(f.fakes.dialogs.shown.first().title, QStringLiteral("Virement"));
        const QStringList source = f.fileLines(Source);
        QCOMPARE(source.size(), 2);
        // The new line comes second although its 15/11/2026 lies before the opening line's
        // 01/12/2026. Cheque, label and info were not typed, so the transfer fills them in; the
        // balance is 1000 - 250 = 750.00.
        const LedgerLine debit = LedgerLine::read(source.at(1));
        QCOMPARE(debit.date, QStringLiteral("15/11/2026"));
        QCOMPARE(debit.cheque, QStringLiteral("Vir."));
        QCOMPARE(debit.label, QStringLiteral("Vir.Interne"));
        QCOMPARE(debit.debit, QStringLiteral("250.00"));
        QCOMPARE(debit.credit, QStringLiteral("0.00"));
        QCOMPARE(debit.balance, QStringLiteral("750.00"));
        QCOMPARE(debit.info, QStringLiteral("V.sur:Réserve(CA)"));

        const QStringList target = f.fileLines(Target);
        QCOMPARE(target.size(), 2);
        const LedgerLine credit = LedgerLine::read(target.at(1));
        // The credit does not take over the date typed for the debit. The 250.00 changes sides,
        // and the info names the giving account.
        QCOMPARE(credit.date, QStringLiteral("20/12/2026"));
        QCOMPARE(credit.cheque, QStringLiteral("Vir."));
        QCOMPARE(credit.label, QStringLiteral("Vir.Interne"));
        QCOMPARE(credit.debit, QStringLiteral("0.00"));
        QCOMPARE(credit.credit, QStringLiteral("250.00"));
        QCOMPARE(credit.balance, QStringLiteral("250.00"));
        QCOMPARE(credit.info, QStringLiteral("Vir.de:C.Agricole"));
        QVERIFY(credit.category.isEmpty());
        QVERIFY(credit.mark.isEmpty());

        QCOMPARE(f.book.account(), Target);
        QVERIFY(f.gene->caption.startsWith(Target + QStringLiteral(" 2 Ecritures")));
        QVERIFY(!f.gene->entry.transfer.pending.isPending());
        QVERIFY(f.gene->entry.transferTarget().isEmpty());
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    // Defaults give way to what was typed: cheque, info and label stay on the debit line. The
    // credit takes over the label, but its cheque is the fixed text with the dot, not the typed
    // one. The typed 12.5 is stored as 12.50 on both lines.
    void typedTextsStayOnTheDebitLine()
    {
        TransferFixture f;
        f.typeDebit(QStringLiteral("12.5"));
        f.gene->entry.fieldEdited(EntryPanel::Cheque, QStringLiteral("Vir"));
        f.gene->entry.fieldEdited(EntryPanel::Info, QStringLiteral("épargne"));
        f.gene->entry.comboEdited(EntryPanel::LabelCombo, QStringLiteral("Loyer"));
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.gene->entry.transfer.targetPicked(Target);
        const LedgerLine debit = LedgerLine::read(f.fileLines(Source).at(1));
        QCOMPARE(debit.cheque, QStringLiteral("Vir"));
        QCOMPARE(debit.info, QStringLiteral("épargne"));
        QCOMPARE(debit.label, QStringLiteral("Loyer"));
        QCOMPARE(debit.debit, QStringLiteral("12.50"));
        const LedgerLine credit = LedgerLine::read(f.fileLines(Target).at(1));
        QCOMPARE(credit.cheque, QStringLiteral("Vir."));
        QCOMPARE(credit.label, QStringLiteral("Loyer"));
        QCOMPARE(credit.credit, QStringLiteral("12.50"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<QString>("title");
        QTest::newRow("credit shown") << "10"
                                      << "5" << Target << false << "Erreur débit";
        // Yes is queued here so that the refusal cannot be the effect of a No. In the last row no
        // dialog may appear, so its queued answer stays unused.
        QTest::newRow("same bank") << "10"
                                   << "0" << Source << true << "Erreur";
        QTest::newRow("answer no") << "10"
                                   << "0" << Target << false << "Virement";
        QTest::newRow("nothing typed") << "0"
                                       << "0" << Target << false << "";
    }
    void refusals()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, target);
        QFETCH(bool, answerYes);
        QFETCH(QString, title);
        TransferFixture f;
        f.typeDebit(debit);
        f.gene->entry.fieldEdited(EntryPanel::Credit, credit);
        f.gene->entry.comboEdited(EntryPanel::TransferCombo, target);
        if (answerYes)
            f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        else
            f.fakes.dialogs.answer({Dialogs::Answer::No});
        // The second way in: the combo is filled and the command started separately, with false as
        // the sign that no transfer was made.
        QVERIFY(!f.gene->cliqueCmd7());
        QVERIFY(f.unchanged());
        QVERIFY(!f.gene->entry.transfer.pending.isPending());
        QCOMPARE(f.book.account(), Source);
        if (title.isEmpty())
            QVERIFY(f.fakes.dialogs.shown.isEmpty());
        else
            QCOMPARE(f.fakes.dialogs.last()->title, title);
    }

    void sameBankKeepsTheEntry()
    {
        TransferFixture f;
        f.typeDebit(QStringLiteral("10"));
        f.gene->entry.comboEdited(EntryPanel::TransferCombo, Source);
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        QVERIFY(!f.gene->cliqueCmd7());
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral(" Virement impossible , il s'agit de la même banque"));
        // The amount is kept as typed, 10 and not 10.00, and the label is already the transfer's.
        // The target is emptied, so another account can be chosen without typing the rest again.
        QCOMPARE(f.gene->entry.text(EntryPanel::Debit), QStringLiteral("10"));
        QCOMPARE(f.gene->entry.label(), QStringLiteral("Vir.Interne"));
        QVERIFY(f.gene->entry.transferTarget().isEmpty());
    }

    void pickedLineCannotBeTransferred_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("balance");
        QTest::newRow("positive balance") << "0"
                                          << "1000"
                                          << "1000.00";
        QTest::newRow("negative balance") << "20"
                                          << "0"
                                          << "-20.00";
    }
    void pickedLineCannotBeTransferred()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        TransferFixture f;
        // The only line of the sheet picked.
        f.sourceLines = SheetBuilder().add("01/11/2026", debit, credit).lines;
        f.sheet(Source, f.sourceLines);
        f.open(Source);
        f.gene->openOperation(0);
        QCOMPARE(f.gene->entry.positionCode(), int(EntryPanel::OnlyLine));
        // QTEST takes the expected text straight from the balance column, which is why that column
        // has no QFETCH.
        QTEST(f.gene->entry.text(EntryPanel::Balance), "balance");
        f.typeDebit(QStringLiteral("10"));
        f.gene->entry.transfer.targetPicked(Target);
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Un virement interne de compte à compte,doit faire l'objet "
                                "d'une nouvelle opération."));
        // The debit field becomes 0 even in the row whose picked line had a debit of 20; the file
        // keeps that line as it was.
        QCOMPARE(f.gene->entry.text(EntryPanel::Debit), QStringLiteral("0"));
        QVERIFY(f.unchanged());
    }

    void pendingRecordSurvivesTheSwitch()
    {
        TransferFixture f;
        // Filled by hand with amount, giving account and label, and without any debit: opening
        // Target is then enough to write the credit of 40.00 and empty the record. A record left
        // behind would be credited again at the next opening.
        f.gene->entry.transfer.pending = {QStringLiteral("40"), Source, QStringLiteral("Loyer")};
        f.open(Target);
        const LedgerLine credit = LedgerLine::read(f.fileLines(Target).at(1));
        QCOMPARE(credit.credit, QStringLiteral("40.00"));
        QCOMPARE(credit.info, QStringLiteral("Vir.de:C.Agricole"));
        QVERIFY(!f.gene->entry.transfer.pending.isPending());

        // Opening an account with nothing pending writes nothing.
        const QStringList before = f.fileLines(Source);
        f.open(Source);
        QCOMPARE(f.fileLines(Source), before);
    }

    void failedDebitCreditsNothing()
    {
        TransferFixture f;
        const QString path = f.folder.path(QStringLiteral("Dth/C.Agricole.dth"));
        // A read-only file makes the save of the debit fail. This needs a user bound by permission
        // bits; root on Unix could write all the same.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        f.typeDebit(QStringLiteral("250"));
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.gene->entry.comboEdited(EntryPanel::TransferCombo, Target);
        QVERIFY(!f.gene->cliqueCmd7());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(f.unchanged());
        QVERIFY(!f.gene->entry.transfer.pending.isPending());
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Error save"));
    }

    // The receiving sheet refuses its line: the debit goes too, or money would vanish.
    void failedCreditTakesBackTheDebit()
    {
        TransferFixture f;
        const QString path = f.folder.path(QStringLiteral("Dth/Réserve(CA).dth"));
        // This time the receiver's file is the locked one, so the giving sheet has to be put back
        // as well.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        f.typeDebit(QStringLiteral("250"));
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.gene->entry.transfer.targetPicked(Target);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(f.unchanged());
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Le virement n'a pas été fait : le compte Réserve(CA) n'a pas pu "
                                "être crédité, et le compte C.Agricole est resté comme il était."));
        // No undo step may remain, since it would refer to a transfer that did not take place.
        QVERIFY(!f.book.history().canUndo());
    }

    void longNamesAreCutTo22()
    {
        TransferFixture f;
        const QString longName = QStringLiteral("Compte épargne logement");
        // The third account has no sheet file, so its credit is read at index 0 below, with no
        // opening line before it.
        f.folder.writeLines(QStringLiteral("Cfdat/Compte.dat"), {Source, Target, longName});
        f.book.loadAccounts();
        f.typeDebit(QStringLiteral("5"));
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.gene->entry.transfer.targetPicked(longName);
        // The prefix takes 6 of the 22 characters and leaves 16 for the name, which gives
        // V.sur:Compte épargne l. The credit's text has 17 characters and stays whole.
        QCOMPARE(LedgerLine::read(f.fileLines(Source).at(1)).info,
                 (QStringLiteral("V.sur:") + longName).left(22));
        QCOMPARE(LedgerLine::read(f.fileLines(longName).at(0)).info,
                 QStringLiteral("Vir.de:C.Agricole"));
    }
};

QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"
