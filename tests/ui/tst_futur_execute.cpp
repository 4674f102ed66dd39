#include "app/Settings.h"
#include "ledger/LedgerLine.h"
#include "support/FuturFixture.h"

#include <QTest>

namespace {

const QString CCP = QStringLiteral("CCP");
const QString Livret = QStringLiteral("Livret");
const QString Question =
    QStringLiteral("Vous avez une ou plusieurs opérations planifiées qui arrivent à échéance . "
                   "Voulez-vous les Saisir maintenant, ? ");

LedgerLine lastLine(const QStringList &lines)
{
    return LedgerLine::read(lines.constLast());
}

} // namespace

class TestFuturExecute : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three due operations: one question, then each with its own confirmation, then none.
    void startupChain()
    {
        FuturFixture f;
        const QString later = f.op("24/12/2026", "Mensuel", "Loyer", "9.00", "0.00", CCP, {});
        f.planned({f.op("19/12/2026", "Mensuel", "Salaire", "0.00", "1500.00", {}, CCP),
                   f.op("23/12/2026", "Unique", "Loyer", "450.00", "0.00", CCP, {}), later,
                   f.op("20/12/2026", "Annuel", "Vir.Interne", "100.00", "0.00", CCP, Livret)});
        f.settings.setLine(Settings::AnticipationDays, QStringLiteral("3"));
        f.yes(5); // the question, credit, debit, the transfer's own question
        f.gene->startTimerFired();

        const QStringList texts = f.fakes.dialogs.texts();
        QCOMPARE(texts.count(Question), 1);
        QCOMPARE(texts.at(0), Question);
        QCOMPARE(texts.at(1), QStringLiteral("Créditer la somme de  : 1500.00  Frs. sur le compte "
                                             ": CCP . Continuer ? "));
        QCOMPARE(texts.at(2), QStringLiteral("Virer la somme de : 100.00  Frs. sur le compte : "
                                             "Livret . Continuer ? "));
        QCOMPARE(texts.at(3), QStringLiteral("Débiter de : 450.00  Frs. sur le compte : CCP . "
                                             "Continuer ? "));
        QCOMPARE(texts.size(), 4);
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
        QCOMPARE(f.fakes.dialogs.answers.size(), 1); // one Yes left over: nothing more asked

        const QStringList ccp = f.fileLines(CCP);
        QCOMPARE(ccp.size(), 4);
        const LedgerLine salary = LedgerLine::read(ccp.at(1));
        QCOMPARE(salary.date, QStringLiteral("20/12/2026")); // the day of execution
        QCOMPARE(salary.label, QStringLiteral("Salaire"));
        QCOMPARE(salary.credit, QStringLiteral("1500.00"));
        QVERIFY(salary.cheque.isEmpty() && salary.category.isEmpty());
        QCOMPARE(LedgerLine::read(ccp.at(2)).cheque, QStringLiteral("Vir"));
        QCOMPARE(lastLine(ccp).debit, QStringLiteral("450.00"));
        QCOMPARE(lastLine(ccp).balance, QStringLiteral("1950.00"));
        QCOMPARE(lastLine(f.fileLines(Livret)).credit, QStringLiteral("100.00"));

        // The periodic ones come back one period later, at the end; the single one is gone.
        QCOMPARE(f.plannedFile(),
                 (QStringList{
                     later, f.op("19/01/2027", "Mensuel", "Salaire", "0.00", "1500.00", {}, CCP),
                     f.op("20/12/2027", "Annuel", "Vir.Interne", "100.00", "0.00", CCP, Livret)}));
        QVERIFY(!f.futur.loaded && !f.futur.visible);
    }

    // Two months late: executed once, still due, so a second question follows; once both
    // periods are entered nothing more is asked.
    void lateOperationAskedAgain()
    {
        FuturFixture f;
        f.planned({f.op("31/10/2026", "Mensuel", "Salaire", "0.00", "10.00", {}, CCP)});
        f.yes(4);
        f.gene->startTimerFired();
        QCOMPARE(f.fakes.dialogs.texts().count(Question), 2);
        QVERIFY(f.fakes.dialogs.answers.isEmpty());
        QCOMPARE(f.fileLines(CCP).size(), 3);
        // 31/10 gave 30/11, and the next one starts from the 30th.
        QCOMPARE(f.plannedFile(),
                 QStringList{f.op("30/12/2026", "Mensuel", "Salaire", "0.00", "10.00", {}, CCP)});

        // Declining the second question keeps what is still due for later.
        FuturFixture g;
        g.planned({g.op("31/10/2026", "Mensuel", "Salaire", "0.00", "10.00", {}, CCP)});
        g.yes(2);
        g.fakes.dialogs.answer({Dialogs::Answer::No});
        g.gene->startTimerFired();
        QCOMPARE(g.fakes.dialogs.last()->text,
                 QStringLiteral("Vous pourrez toujours saisir ces opérations ultérieurement ."));
        QCOMPARE(g.fileLines(CCP).size(), 2);
        QCOMPARE(g.plannedFile(),
                 QStringList{g.op("30/11/2026", "Mensuel", "Salaire", "0.00", "10.00", {}, CCP)});
    }

    void declinedAtStartup()
    {
        FuturFixture f;
        const QStringList planned = {
            f.op("19/12/2026", "Mensuel", "Salaire", "0.00", "10.00", {}, CCP)};
        f.planned(planned);
        f.fakes.dialogs.answer({Dialogs::Answer::No});
        f.gene->startTimerFired();
        QVERIFY(f.futur.loaded && !f.futur.visible);
        QCOMPARE(f.plannedFile(), planned);
        QCOMPARE(f.fileLines(CCP).size(), 1);
    }

    // A No to the credit's or the transfer's own question, or a transfer CliqueCmd7 refuses,
    // leaves the list and the sheets as they were, and the chain stops there.
    void stoppedExecutions_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<int>>("answers"); // after the due question's Yes
        QTest::newRow("No to Créditer") << "" << CCP << QList<int>{0};
        QTest::newRow("No to Débiter") << CCP << "" << QList<int>{0};
        QTest::newRow("No to Virer") << CCP << Livret << QList<int>{0};
        QTest::newRow("transfer to itself") << CCP << CCP << QList<int>{1};
    }
    void stoppedExecutions()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<int>, answers);
        FuturFixture f;
        const bool credit = from.isEmpty();
        const QStringList planned = {
            f.op("19/12/2026", "Mensuel", "Loyer", credit ? "0.00" : "50.00",
                 credit ? "50.00" : "0.00", from, to),
            f.op("20/12/2026", "Mensuel", "Salaire", "0.00", "10.00", {}, Livret)};
        f.planned(planned);
        f.yes();
        for (int a : answers)
            f.fakes.dialogs.answer({a ? Dialogs::Answer::Yes : Dialogs::Answer::No});
        const QStringList ccp = f.fileLines(CCP), livret = f.fileLines(Livret);
        f.gene->startTimerFired();
        QVERIFY(f.fakes.dialogs.answers.isEmpty());
        QCOMPARE(f.plannedFile(), planned);
        QCOMPARE(f.futur.listfutur, planned);
        QCOMPARE(f.fileLines(CCP), ccp);
        QCOMPARE(f.fileLines(Livret), livret);
        // The window stays shown on the operation, for the user to see.
        QVERIFY(f.futur.visible && f.futur.executeEnabled());
    }

    // A transfer to the account it debits is refused by the transfer after its question:
    // the entry the execution filled must not be left for a later save to write, neither
    // when the user retries nor when the main window saves its pending entry.
    void refusedTransferLeavesNothingToSave()
    {
        FuturFixture f;
        f.planned({f.op("19/12/2026", "Mensuel", "Loyer", "650.00", "0.00", CCP, CCP)});
        const QByteArray sheet = f.folder.readBytes(QStringLiteral("Dth/CCP.dth"));
        const QByteArray planned = f.folder.readBytes(DataFiles::planned());
        f.yes(2); // the due question, then "Virer la somme de : 650.00 ..."
        f.gene->startTimerFired();
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral(" Virement impossible , il s'agit de la même banque"));
        QVERIFY(!f.gene->entry.isModified() && !f.gene->entry.isTextChanged());
        QVERIFY(f.gene->entry.label().isEmpty());
        QCOMPARE(f.gene->entry.text(EntryPanel::Debit), QStringLiteral("0"));

        f.yes(); // a retry from the toolbar: the same question, the same refusal
        f.futur.runTool(FrmFutur::ExecuteTool);
        QVERIFY(f.fakes.dialogs.answers.isEmpty());
        f.gene->savePendingEntry();
        f.futur.retour();
        QVERIFY(f.run(QStringLiteral("CmdClas(14)")));
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/CCP.dth")), sheet);
        QCOMPARE(f.folder.readBytes(DataFiles::planned()), planned);
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    // Amounts of a file edited by hand go through the panel's own rules (digits and one
    // point, ten characters at most) before anything is entered: a due line that breaks
    // them is said, naming it, and passed over; the operations due after it still run.
    void unreadableAmountsPassedOver_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("shown"); // the amount the message names
        QTest::newRow("letters, comma and sign") << "abc"
                                                 << "-5,0"
                                                 << "son débit « abc »";
        QTest::newRow("negative credit") << "0.00"
                                         << "-5.00"
                                         << "son crédit « -5.00 »";
        QTest::newRow("comma") << "0.00"
                               << "1,50"
                               << "son crédit « 1,50 »";
        QTest::newRow("digits then letters") << "0.00"
                                             << "12abc"
                                             << "son crédit « 12abc »";
        QTest::newRow("two points") << "1.2.3"
                                    << "0.00"
                                    << "son débit « 1.2.3 »";
        QTest::newRow("eleven characters") << "0.00"
                                           << "12345678901"
                                           << "son crédit « 12345678901 »";
    }
    void unreadableAmountsPassedOver()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, shown);
        FuturFixture f;
        const QString bad = f.op("18/12/2026", "Mensuel", "Loyer", debit, credit, {}, CCP);
        f.planned({bad, f.op("19/12/2026", "Unique", "Salaire", "0.00", "10.00", {}, CCP)});
        // The due question, OK to the message, then "Créditer" for the good one.
        f.fakes.dialogs.answer({Dialogs::Answer::Yes, Dialogs::Answer::Ok, Dialogs::Answer::Yes});
        f.gene->startTimerFired();

        const QStringList texts = f.fakes.dialogs.texts();
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.at(1), QStringLiteral("L'opération du 18/12/2026 « Loyer » n'est pas "
                                             "exécutée : ") +
                                  shown +
                                  QStringLiteral(" n'est pas un montant (des chiffres et un seul "
                                                 "point, 10 caractères au plus). Corrigez-la ou "
                                                 "supprimez-la de la liste."));
        QCOMPARE(f.fakes.dialogs.shown.at(1).icon, Dialogs::Icon::Critical);
        QVERIFY(texts.at(2).startsWith(QStringLiteral("Créditer la somme de  : 10.00")));
        const QStringList ccp = f.fileLines(CCP);
        QCOMPARE(ccp.size(), 2);
        QCOMPARE(lastLine(ccp).credit, QStringLiteral("10.00"));
        QCOMPARE(f.plannedFile(), QStringList{bad});
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());

        // Picked and executed by hand, it is refused the same way, nothing written.
        f.futur.open();
        f.futur.listDoubleClicked(0);
        f.futur.runTool(FrmFutur::ExecuteTool);
        QCOMPARE(f.fakes.dialogs.last()->text, texts.at(1));
        QCOMPARE(f.fileLines(CCP), ccp);
        QCOMPARE(f.plannedFile(), QStringList{bad});
    }

    // An operation naming an account that is not in the list is said once and passed over:
    // the operations due after it are still proposed, at this start and at the next.
    void unknownAccountPassedOver()
    {
        FuturFixture f;
        const QString unknown =
            f.op("17/12/2026", "Mensuel", "Loyer", "5.00", "0.00", "Caisse", {});
        const QString unknownTarget =
            f.op("18/12/2026", "Mensuel", "Loyer", "7.00", "0.00", CCP, "Caisse");
        f.planned({unknown, unknownTarget,
                   f.op("19/12/2026", "Mensuel", "Salaire", "0.00", "10.00", {}, CCP)});
        f.fakes.dialogs.answer(
            {Dialogs::Answer::Yes, Dialogs::Answer::Ok, Dialogs::Answer::Ok, Dialogs::Answer::Yes});
        f.gene->startTimerFired();
        const QStringList texts = f.fakes.dialogs.texts();
        QCOMPARE(texts.count(Question), 1);
        QCOMPARE(texts.at(1), QStringLiteral("Le compte « Caisse » de l'opération du 17/12/2026 "
                                             "« Loyer » n'est pas dans la liste des comptes : "
                                             "rien n'a été saisi."));
        QCOMPARE(texts.at(2), QStringLiteral("Le compte « Caisse » de l'opération du 18/12/2026 "
                                             "« Loyer » n'est pas dans la liste des comptes : "
                                             "rien n'a été saisi."));
        QVERIFY(texts.at(3).startsWith(QStringLiteral("Créditer la somme de  : 10.00")));
        QCOMPARE(texts.size(), 4); // the passed-over ones are not counted again
        QVERIFY(f.fakes.dialogs.answers.isEmpty() && f.fakes.dialogs.unexpected.isEmpty());
        QCOMPARE(lastLine(f.fileLines(CCP)).credit, QStringLiteral("10.00"));
        QCOMPARE(f.plannedFile(),
                 (QStringList{unknown, unknownTarget,
                              f.op("19/01/2027", "Mensuel", "Salaire", "0.00", "10.00", {}, CCP)}));
        QVERIFY(!f.futur.loaded);
    }

    void refusedBeforeAnyQuestion_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("no account") << "10"
                                    << "0"
                                    << ""
                                    << ""
                                    << "Sélectionnez une opération à éxécuter par un DblClick.";
        QTest::newRow("no amount") << "0"
                                   << ""
                                   << "CCP"
                                   << ""
                                   << "Vous n'avez pas inscrit de valeur à débiter ou à créditer";
        QTest::newRow("credit with a debit") << "5"
                                             << "0"
                                             << ""
                                             << "CCP"
                                             << "Cette action ne peut être qu'un crédit";
        QTest::newRow("debit with a credit") << "0"
                                             << "5"
                                             << "CCP"
                                             << ""
                                             << "Cette action ne peut être qu'un débit";
        QTest::newRow("transfer with a credit")
            << "0"
            << "5"
            << "CCP"
            << "Livret"
            << "Un Prélèvement/Virement ne peut être qu'un débit";
        QTest::newRow("unknown account")
            << "5"
            << "0"
            << "Caisse"
            << ""
            << "Le compte « Caisse » de l'opération du 19/12/2026 « Loyer » n'est pas dans la "
               "liste des comptes : rien n'a été saisi.";
        QTest::newRow("unknown target")
            << "5"
            << "0"
            << "CCP"
            << "Caisse"
            << "Le compte « Caisse » de l'opération du 19/12/2026 « Loyer » n'est pas dans la "
               "liste des comptes : rien n'a été saisi.";
    }
    void refusedBeforeAnyQuestion()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        FuturFixture f;
        const QStringList planned = {
            f.op("19/12/2026", "Mensuel", "Loyer", debit, credit, from, to)};
        f.planned(planned);
        f.futur.open();
        f.futur.listDoubleClicked(0);
        f.futur.runTool(FrmFutur::ExecuteTool);
        QCOMPARE(f.fakes.dialogs.texts(), QStringList{message});
        QCOMPARE(f.plannedFile(), planned);
        QCOMPARE(f.fileLines(CCP).size(), 1);
        QCOMPARE(f.book.account(), CCP);
    }

    // A file edited by hand: short lines, an empty amount, impossible dates.
    void handEditedFile()
    {
        FuturFixture f;
        f.planned({QStringLiteral("31/02/2026  Mensuel"), QStringLiteral("garbage"),
                   f.op("18/12/2026", "Hebdo", "Loyer", "12", "", CCP, {}),
                   QStringLiteral("17/12/2026")});
        f.yes(2);
        f.gene->startTimerFired();
        // The short line has no account: its execution stops, and the chain with it.
        QCOMPARE(f.fakes.dialogs.texts().count(Question), 1);
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Sélectionnez une opération à éxécuter par un DblClick."));
        QVERIFY(f.futur.visible);
        QCOMPARE(f.futur.numLine, 0);
        // The user deletes it and runs the next one: a word without a step keeps the
        // operation, undated, at the end, where the due check passes over it.
        f.yes(2);
        f.futur.runTool(FrmFutur::DeleteTool);
        f.futur.listDoubleClicked(0);
        f.futur.execute(true);
        QCOMPARE(lastLine(f.fileLines(CCP)).debit, QStringLiteral("12.00"));
        QCOMPARE(f.plannedFile(),
                 (QStringList{"31/02/2026  Mensuel", "garbage",
                              f.op("", "Hebdo", "Loyer", "12.00", "0.00", CCP, {})}));
        QVERIFY(!f.futur.loaded);
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    void menuExecuteNeedsAPick()
    {
        FuturFixture f;
        f.planned({f.op("19/12/2026", "Unique", "Salaire", "0.00", "10.00", {}, CCP)});
        f.futur.open();
        f.futur.execute(true);
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Sélectionnez par un DblClick dans la liste l'opération à "
                                "Exécuter"));
        // The only operation, "Unique": executed, the file left with no lines.
        f.futur.listDoubleClicked(0);
        f.yes();
        f.futur.execute(true);
        QVERIFY(f.folder.exists(DataFiles::planned()));
        QVERIFY(f.folder.readBytes(DataFiles::planned()).isEmpty());
        QCOMPARE(lastLine(f.fileLines(CCP)).credit, QStringLiteral("10.00"));
    }

    // A sheet that refuses the line keeps the planned operation for another day.
    void sheetNotWritten()
    {
        FuturFixture f;
        const QStringList planned = {
            f.op("19/12/2026", "Mensuel", "Salaire", "0.00", "10.00", {}, CCP)};
        f.planned(planned);
        QFile::setPermissions(f.folder.path(QStringLiteral("Dth/CCP.dth")), QFile::ReadOwner);
        QFile::setPermissions(f.folder.path(QStringLiteral("Dth")),
                              QFile::ReadOwner | QFile::ExeOwner);
        f.yes(2);
        f.gene->startTimerFired();
        QFile::setPermissions(f.folder.path(QStringLiteral("Dth")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(f.fakes.dialogs.shown.at(2).title, QStringLiteral("Error save"));
        QCOMPARE(f.plannedFile(), planned);
        QCOMPARE(f.fileLines(CCP).size(), 1);
        QVERIFY(f.futur.visible && f.futur.executeEnabled());
    }

    // A list that refuses its new state takes the line back out of the sheet: entered once
    // the file says it is still due, it would be entered a second time at the next start.
    void plannedListNotWrittenPutsTheLineBack()
    {
        FuturFixture f;
        const QStringList planned = {
            f.op("19/12/2026", "Unique", "Salaire", "0.00", "10.00", {}, CCP)};
        f.planned(planned);
        const QByteArray sheetBefore = f.folder.readBytes(QStringLiteral("Dth/CCP.dth"));
        QFile::setPermissions(f.folder.path(DataFiles::planned()), QFile::ReadOwner);
        f.yes(2);
        f.gene->startTimerFired();
        QCOMPARE(f.plannedFile(), planned);
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/CCP.dth")), sheetBefore);
        QCOMPARE(f.book.sheet().size(), 1);
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("La liste des opérations futures n'a pas pu être enregistrée : "
                                "l'opération n'a pas été saisie, et son compte est resté comme "
                                "il était."));
        QCOMPARE(f.futur.listfutur, planned);
        QVERIFY(!f.book.history().canUndo());
    }
};

QTEST_GUILESS_MAIN(TestFuturExecute)
#include "tst_futur_execute.moc"
