/*
 * Drives an EntryPanel without any window through the saving of an entry: new operations appended,
 * picked lines rewritten, entries refused, and the questions asked on the way. A typical test
 * builds a sheet with SheetBuilder, opens it in a fixture, types through edit or comboEdited,
 * calls commandSave, then compares the lines in memory, the account file and the recorded dialogs
 * with what is wanted. Dialogs are fakes: answers must be queued before the call that asks, and
 * are used up in order. A running balance ties the lines together, so changing one amount also
 * changes the balances below it.
 */
#include "ledger/LedgerLine.h"
#include "support/EntryFixture.h"

#include <QTest>

using F = EntryPanel;

namespace {

// The sheet 100 in, then 30 and 20 out, then 5 in: balances 100, 70, 50, 55.
QStringList fourLines()
{
    // The amounts go in as debit then credit, so "0", "100" is money in and "30", "0" money out.
    // The builder works out the balance of each line from the one before it, which is why no
    // balance is passed.
    SheetBuilder b;
    b.add("01/01/2024", "0", "100", "Report")
        .add("02/01/2024", "30", "0", "Loyer")
        .add("03/01/2024", "20", "0", "Courses")
        .add("04/01/2024", "0", "5", "Remise");
    return b.lines;
}

} // namespace

// Qt Test runs the private slots, and a slot with a _data twin runs once for each row of that
// twin. The fixtures are local variables, so each row starts from its own folder, book and panel
// and can neither help nor spoil the next one.
class TestEntrySave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before an operation is written its unknown label and category are offered to their
    // lists, each trimmed: the questions asked, and the lists after the answers.
    void newListEntriesAreOffered_data()
    {
        // The answers column holds one answer for each question the row expects, label before
        // category. The last two columns are the full lists after the save, in sorted order, so an
        // entry added twice or in the wrong place fails too.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("categories");
        const QStringList known{"Auchan", "EDF"};
        const QStringList cats{"Divers"};
        QTest::newRow("both yes") << "  Boulanger "
                                  << " Loisirs" << QList<bool>{true, true}
                                  << QStringList{" Voulez-vous ajouter : Boulanger à votre liste ?",
                                                 " Voulez-vous ajouter : Loisirs à votre liste ?"}
                                  << QStringList{"Auchan", "Boulanger", "EDF"}
                                  << QStringList{"Divers", "Loisirs"};
        QTest::newRow("no to the label still asks the category")
            << "Boulanger"
            << "Loisirs" << QList<bool>{false, true}
            << QStringList{" Voulez-vous ajouter : Boulanger à votre liste ?",
                           " Voulez-vous ajouter : Loisirs à votre liste ?"}
            << known << QStringList{"Divers", "Loisirs"};
        // EDF is already a label, so the single answer goes to the category question. Were the
        // label asked about as well, it would use up that answer and the list of questions would
        // differ.
        QTest::newRow("no to the category adds nothing")
            << "EDF"
            << "Loisirs" << QList<bool>{false}
            << QStringList{" Voulez-vous ajouter : Loisirs à votre liste ?"} << known << cats;
        // The spaces are removed before the lookup: " Auchan" is found as "Auchan" and "Divers "
        // as "Divers", so no answer is queued.
        QTest::newRow("known once trimmed")
            << " Auchan"
            << "Divers " << QList<bool>{} << QStringList{} << known << cats;
        // The lookup respects case: "edf" is not taken for "EDF", so it is offered and then stands
        // beside it in the list. The empty category raises no question, hence one answer only.
        QTest::newRow("case differs, empty never asked")
            << " edf "
            << "" << QList<bool>{true} << QStringList{" Voulez-vous ajouter : edf à votre liste ?"}
            << QStringList{"Auchan", "EDF", "edf"} << cats;
        QTest::newRow("nothing new") << ""
                                     << "Divers" << QList<bool>{} << QStringList{} << known << cats;
    }
    void newListEntriesAreOffered()
    {
        QFETCH(QString, label);
        QFETCH(QString, category);
        QFETCH(QList<bool>, answers);
        GeneFixture f;
        // The list files and the sheet are written before open. The label file is deliberately out
        // of order and padded with spaces: the expected lists start with Auchan although EDF comes
        // first in the file.
        f.accounts({QStringLiteral("A")});
        f.folder.writeLines(QStringLiteral("Cfdat/Libell.dat"), {"EDF", "  Auchan  "});
        f.folder.writeLines(QStringLiteral("Cfdat/Categ.dat"), {"Divers"});
        f.sheet(QStringLiteral("A"), SheetBuilder().add("01/01/2024", "0", "100").lines);
        f.open(QStringLiteral("A"));
        // Queued before commandSave, because the questions are asked inside that call.
        for (bool yes : answers)
            f.fakes.dialogs.answer({yes ? Dialogs::Answer::Yes : Dialogs::Answer::No});
        EntryPanel &entry = f.gene->entry;
        entry.comboEdited(EntryPanel::LabelCombo, label);
        entry.comboEdited(EntryPanel::CategoryCombo, category);
        // A new entry needs an amount to be recorded, so a debit is typed even though this test is
        // about the lists.
        entry.fieldEdited(EntryPanel::Debit, QStringLiteral("5"));
        entry.commandSave();
        QTEST(f.fakes.dialogs.texts(), "questions");
        // The items are trimmed for the comparison only, since the file holds "  Auchan  " with
        // its spaces and the expected column holds bare names.
        QStringList trimmed;
        for (const QString &l : f.book.labels().items())
            trimmed.append(l.trimmed());
        QTEST(trimmed, "labels");
        QTEST(f.book.categories(), "categories");
        // One line before, two after, in every row: answering No keeps a text out of its list but
        // does not stop the operation from being written.
        QCOMPARE(f.fileLines(QStringLiteral("A")).size(), 2);
    }

    void newOperationIsAppended_data()
    {
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("wantDebit");
        QTest::addColumn<QString>("wantCredit");
        QTest::addColumn<QString>("wantBalance");
        SheetBuilder hundred;
        hundred.add("01/01/2024", "0", "100");
        QTest::newRow("debit with one decimal") << hundred.lines << "12.5"
                                                << "0"
                                                << "12.50"
                                                << "0.00"
                                                << "87.50";
        // An empty debit counts as zero and is written as 0.00, so the balance is 100 + 7 =
        // 107.00.
        QTest::newRow("credit, debit emptied on focus") << hundred.lines << ""
                                                        << "7"
                                                        << "0.00"
                                                        << "7.00"
                                                        << "107.00";
        QTest::newRow("trailing point") << hundred.lines << "12."
                                        << "0"
                                        << "12.00"
                                        << "0.00"
                                        << "88.00";
        // With no line before it the balance goes on from 0, so a debit of 10 gives -10.00.
        QTest::newRow("empty sheet starts at 0") << QStringList() << "10"
                                                 << "0"
                                                 << "10.00"
                                                 << "0.00"
                                                 << "-10.00";
        // Eleven digits typed: ten kept, then the formatted text cut to ten again; an entered
        // balance holds twelve characters at most.
        QTest::newRow("amount too long") << hundred.lines << "12345678901"
                                         << "0"
                                         << "1234567890"
                                         << "0.00"
                                         << "-1234567790";
        // Ten characters of the debit are kept, "123456789.", so the decimals are lost. The
        // balance must use that cut amount: 100 - 123456789 = -123456689.00, cut to twelve
        // characters as "-123456689.0". Computed from the amount as typed it would end in .5 and
        // disagree with the debit beside it.
        QTest::newRow("large amount: balance agrees with the written debit")
            << hundred.lines << "123456789.55"
            << "0"
            << "123456789"
            << "0.00"
            << "-123456689.0";
    }
    void newOperationIsAppended()
    {
        QFETCH(QStringList, sheet);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        EntryFixture f(sheet);
        // Emptied so that the check for save.wav further down can only be met by a sound played
        // after this point, not by one from the opening of the sheet.
        f.fakes.sounds.played.clear();
        f.edit(F::Date, QStringLiteral("05/01/2024"));
        f.edit(F::Cheque, QStringLiteral("1234567"));
        f.entry().comboEdited(F::LabelCombo, QStringLiteral("Essence"));
        f.edit(F::Debit, debit);
        f.edit(F::Credit, credit);
        f.edit(F::Info, QStringLiteral("plein"));
        f.entry().comboEdited(F::CategoryCombo, QStringLiteral("Auto"));
        f.entry().commandSave();

        QCOMPARE(f.lines().size(), sheet.size() + 1);
        // The wanted line is composed whole and compared as one string, so the column positions
        // are checked along with the values, and so are the fields not set here, which must keep
        // their defaults.
        LedgerLine want;
        want.date = QStringLiteral("05/01/2024");
        want.cheque = QStringLiteral("1234567");
        want.label = QStringLiteral("Essence");
        QFETCH(QString, wantDebit);
        QFETCH(QString, wantCredit);
        QFETCH(QString, wantBalance);
        want.debit = wantDebit;
        want.credit = wantCredit;
        want.balance = wantBalance;
        want.info = QStringLiteral("plein");
        want.category = QStringLiteral("Auto");
        QCOMPARE(f.lines().constLast(), want.compose());
        // Appending must leave the earlier lines exactly as they were, and the next check makes
        // sure that the file and the lines in memory have not drifted apart.
        QCOMPARE(f.lines().mid(0, sheet.size()), sheet);
        QCOMPARE(f.file(), f.lines());
        // The wanted balance is read and formatted again because the line may hold a cut text,
        // such as "-123456689.0", while the label shows the amount in its usual format.
        QCOMPARE(f.gene->labResultat, Amount::read(wantBalance).format());
        // The entry is empty again, ready for the next operation.
        QCOMPARE(f.entry().text(F::Date), QStringLiteral("20/12/2026"));
        QCOMPARE(f.entry().text(F::Debit), QStringLiteral("0"));
        QVERIFY(f.entry().label().isEmpty());
        // 10 is the code of an entry with no line picked: the next save will append. Picked lines
        // give 1 to 4, as in the rows of pickedLineIsRewritten_data.
        QCOMPARE(f.entry().positionCode(), 10);
        QVERIFY(!f.entry().isModified() && !f.entry().isTextChanged());
        QVERIFY(f.fakes.sounds.played.contains(QStringLiteral("save.wav")));
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    // A last line that cannot be read gives no balance to go on from: it is named when the
    // sheet opens, every entry is refused (before any question) with that message, and once
    // the line is deleted the entry goes on from the balance of the line before it.
    void damagedLastLineRefusesEntries_data()
    {
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<QString>("why");
        const QString line = SheetBuilder().add("03/01/2024", "2", "0", "Loyer").lines[0];
        // Keeping 60 characters ends the line before the balance column, which starts at column
        // 77. The reason in the message must give that same length.
        QTest::newRow("cut in its last line")
            << line.left(60)
            << "elle s'arrête au caractère 60, avant la fin de la colonne du solde";
        QTest::newRow("a 200,000-character line")
            << QString(200000, u'x') << "elle compte 200000 caractères";
        // Columns are counted from 1, so column 77 is index 76. The eight characters from index 76
        // to 83 are replaced by eight others; the length and the later columns stay as they were,
        // leaving the balance as the only thing wrong.
        QTest::newRow("no number in the balance column")
            << line.left(76) + QStringLiteral("     n/a") + line.mid(84)
            << "sa colonne du solde (colonnes 77 à 91) ne contient pas un nombre";
    }
    void damagedLastLineRefusesEntries()
    {
        QFETCH(QString, damaged);
        QFETCH(QString, why);
        SheetBuilder sound;
        sound.add("01/01/2024", "0", "100", "Report").add("02/01/2024", "3", "0", "Courses");
        EntryFixture f(sound.lines + QStringList{damaged});
        // The raw bytes are kept rather than the lines, so that a refusal which rewrote the file
        // in any way would be noticed.
        const QByteArray before = f.folder.readBytes(QStringLiteral("Dth/A.dth"));
        // Opening the sheet has already shown one message. The later checks count up from it: 2
        // after the refused save, 3 after the refused deletion.
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        const QString message = f.fakes.dialogs.shown[0].text;
        QVERIFY2(message.startsWith(QStringLiteral("Le compte A : la ligne 3 ne peut pas être lue "
                                                   "comme une ligne de compte (") +
                                    why),
                 qPrintable(message));
        // With no readable last balance the label stays empty rather than showing that of an
        // earlier line.
        QVERIFY(f.gene->labResultat.isEmpty());

        // An unknown label would be offered to its list: the refusal comes first.
        f.entry().comboEdited(F::LabelCombo, QStringLiteral("Boulangerie"));
        f.edit(F::Debit, QStringLiteral("3.50"));
        f.entry().commandSave();
        QCOMPARE(f.fakes.dialogs.shown.size(), 2);
        QCOMPARE(f.fakes.dialogs.shown[1].text, message);
        QCOMPARE(f.fakes.dialogs.shown[1].title, QStringLiteral("Error save"));
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/A.dth")), before);
        QCOMPARE(f.lines().size(), 3);
        // The label is still unknown, which proves that the save stopped before the lists were
        // touched.
        QVERIFY(!f.book.labels().contains(QStringLiteral("Boulangerie")));
        // Nor may another line go, or be changed: the balances after it would come from it.
        f.pick(1);
        f.entry().deletePicked();
        QCOMPARE(f.fakes.dialogs.shown.size(), 3);
        QCOMPARE(f.fakes.dialogs.shown[2].text, message);
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/A.dth")), before);

        // The damaged line itself goes, and nothing else changes.
        f.pick(2);
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.entry().deletePicked();
        QCOMPARE(f.file(), sound.lines);
        // The balance comes from what is now the last line: 100 - 3 = 97.00. The debit of 3.50
        // that follows then gives 93.50, so the account is usable again without being reopened.
        QCOMPARE(f.gene->labResultat, QStringLiteral("97.00"));
        f.edit(F::Debit, QStringLiteral("3.50"));
        f.entry().commandSave();
        QCOMPARE(f.file().size(), 3);
        QCOMPARE(Ledger::balanceOf(f.file()[2]).format(), QStringLiteral("93.50"));
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    // With no account open the entry is refused at once, before any question is asked.
    void noAccountOpenRefusesBeforeAnyQuestion_data()
    {
        QTest::addColumn<bool>("afterDeletion");
        QTest::newRow("after Nouveau then Fermer") << false;
        QTest::newRow("after an account was deleted") << true;
    }
    void noAccountOpenRefusesBeforeAnyQuestion()
    {
        QFETCH(bool, afterDeletion);
        // The fixture starts with account A. A second account B is then added and the list
        // reloaded before A is opened again, so that one account is left after A is deleted.
        EntryFixture f(fourLines());
        f.accounts({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A"));
        f.sheet(QStringLiteral("B"), fourLines());
        f.book.loadAccounts();
        f.open(QStringLiteral("A"));
        // Two ways to end up with no open sheet. The deletion asks for confirmation, so its answer
        // must be queued before cmdSupConte; the other path asks nothing.
        if (afterDeletion) {
            f.run(QStringLiteral("MnuSupCompte"));
            f.fakes.dialogs.answer({Dialogs::Answer::Yes});
            f.gene->accountPanel.cmdSupConte();
        } else {
            f.run(QStringLiteral("MnuNouveau"));
            f.gene->accountPanel.cmdCloseConte();
        }
        QVERIFY(!f.book.isSheetOpen());
        QCOMPARE(f.gene->caption, FrmGene::title());
        // Counted from here because the deletion has already shown its own question, so the two
        // rows do not start from the same number.
        const qsizetype shown = f.fakes.dialogs.shown.size();
        f.entry().comboEdited(F::LabelCombo, QStringLiteral("Boulangerie"));
        f.edit(F::Debit, QStringLiteral("3.50"));
        f.entry().commandSave();
        QCOMPARE(f.fakes.dialogs.shown.size(), shown + 1);
        QCOMPARE(f.fakes.dialogs.shown.last().text, Book::noAccountOpen());
        QVERIFY(!f.book.labels().contains(QStringLiteral("Boulangerie")));
        // The refused entry must not land in the account that is left: B keeps its four lines.
        QCOMPARE(f.fileLines(QStringLiteral("B")), fourLines());
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    void operationWithoutAmountIsNotRecorded_data()
    {
        QTest::addColumn<bool>("touchAmount");
        QTest::newRow("texts only") << false;
        QTest::newRow("amount typed then set back to 0") << true;
    }
    void operationWithoutAmountIsNotRecorded()
    {
        QFETCH(bool, touchAmount);
        EntryFixture f(fourLines());
        const QByteArray before = f.folder.readBytes(QStringLiteral("Dth/A.dth"));
        f.entry().comboEdited(F::LabelCombo, QStringLiteral("Loyer"));
        f.edit(F::Info, QStringLiteral("sans montant"));
        // Typing 5 and then 0.00 marks the amount as touched while its value ends at zero. The
        // save must go by the value, or it would append a line that moves no money.
        if (touchAmount) {
            f.edit(F::Debit, QStringLiteral("5"));
            f.edit(F::Debit, QStringLiteral("0.00"));
        }
        f.entry().commandSave();
        QCOMPARE(f.lines(), fourLines());
        QCOMPARE(f.folder.readBytes(QStringLiteral("Dth/A.dth")), before);
        // Both marks are cleared although nothing was written: the entry is dropped, not kept
        // pending.
        QVERIFY(!f.entry().isModified() && !f.entry().isTextChanged());
    }

    void textsAreCutTo22()
    {
        EntryFixture f(fourLines());
        // The text is 25 characters long, whatever the variable's name says, and 30 with the
        // digits added for the label. Its first 22 end in "mais", so both combos go past the
        // limit. The info is typed already at 22.
        const QString thirty = QStringLiteral("Électricité de la maison!");
        f.entry().comboEdited(F::LabelCombo, thirty + QStringLiteral("12345"));
        f.entry().comboEdited(F::CategoryCombo, thirty);
        f.edit(F::Info, thirty.left(22));
        f.edit(F::Debit, QStringLiteral("1"));
        // Neither cut text is in its list: both offers to add it are refused.
        f.fakes.dialogs.answer({Dialogs::Answer::No, Dialogs::Answer::No});
        f.entry().commandSave();
        const LedgerLine l = LedgerLine::read(f.lines().constLast());
        QCOMPARE(l.label, thirty.left(22));
        QCOMPARE(l.category, thirty.left(22));
        // The line is 151 characters long: 129 before the last 22.
        QCOMPARE(f.lines().constLast().size(), 129 + 22);
    }

    // Every picked position is rewritten in place; the balances after it follow, every
    // other column of every line stays as it was.
    void pickedLineIsRewritten_data()
    {
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("numOpt");
        QTest::addColumn<QStringList>("expected");
        // Builds the wanted sheet from the debits of its first three lines; the fourth stays a
        // credit of 5. A first debit of "0" keeps the opening credit of 100, any other removes it.
        // {"0", "40", "20"} gives balances 100, 60, 40, 45, while {"40", "30", "20"} gives -40,
        // -70, -90, -85.
        auto build = [](const QStringList &debits) {
            SheetBuilder b;
            b.add("01/01/2024", debits[0], debits[0] == "0" ? "100" : "0", "Report")
                .add("02/01/2024", debits[1], "0", "Loyer")
                .add("03/01/2024", debits[2], "0", "Courses")
                .add("04/01/2024", "0", "5", "Remise");
            return b.lines;
        };
        // The number in brackets is the position code the pick must give: 1 for the last line, 2
        // for the first of several, 3 for the only one, 4 for any other. Each is a separate case
        // because the line may or may not have one before it to start from and others after it to
        // update.
        QTest::newRow("first of several (2)") << fourLines() << 0 << 2 << build({"40", "30", "20"});
        QTest::newRow("other line (4)") << fourLines() << 1 << 4 << build({"0", "40", "20"});
        QTest::newRow("other line (4), before last")
            << fourLines() << 2 << 4 << build({"0", "30", "40"});
        SheetBuilder last = SheetBuilder();
        last.add("01/01/2024", "0", "100", "Report")
            .add("02/01/2024", "30", "0", "Loyer")
            .add("03/01/2024", "20", "0", "Courses")
            .add("04/01/2024", "40", "0", "Remise");
        // No line follows, so only this balance moves: 50 - 40 = 10.
        QTest::newRow("last line (1)") << fourLines() << 3 << 1 << last.lines;
        SheetBuilder only;
        only.add("01/01/2024", "0", "100", "Report");
        SheetBuilder onlyAfter;
        onlyAfter.add("01/01/2024", "40", "0", "Report");
        // The old credit is taken out before the new debit goes in: 100 - 100 - 40 = -40.
        QTest::newRow("only line (3)") << only.lines << 0 << 3 << onlyAfter.lines;
    }
    void pickedLineIsRewritten()
    {
        QFETCH(QStringList, sheet);
        QFETCH(int, row);
        QFETCH(int, numOpt);
        QFETCH(QStringList, expected);
        EntryFixture f(sheet);
        f.pick(row);
        QCOMPARE(f.entry().positionCode(), numOpt);
        QVERIFY(f.gene->entry.isDeleteEnabled());
        f.entry().fieldPressed(F::Debit); // the credit becomes 0
        f.edit(F::Debit, QStringLiteral("40"));
        f.entry().commandSave();
        QCOMPARE(f.lines(), expected);
        QCOMPARE(f.file(), expected);
        // Once saved, the line is no longer picked: the code is back to 10 and deletion is
        // disabled, so a further save or delete cannot reach it by accident.
        QCOMPARE(f.entry().positionCode(), 10);
        QVERIFY(!f.gene->entry.isDeleteEnabled());
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    void onlyLineKeepsTheBalanceItStartedFrom()
    {
        // A folder whose first line does not start at 0: 150 after a credit of 100.
        LedgerLine l = LedgerLine::read(SheetBuilder().add("01/01/2024", "0", "100").lines[0]);
        l.balance = QStringLiteral("150.00");
        EntryFixture f({l.compose()});
        f.pick(0);
        f.edit(F::Credit, QStringLiteral("120"));
        f.entry().commandSave();
        // The line started from 150 - 100 = 50, so the new credit gives 50 + 120 = 170. Starting
        // from 0 would give 120 and lose the 50 carried in.
        QCOMPARE(Ledger::balanceOf(f.lines()[0]).format(), QStringLiteral("170.00"));
    }

    void textOnlyChangeKeepsAmountsAndBalance()
    {
        QStringList sheet = fourLines();
        // A balance that disagrees with the amounts proves the text-only path leaves it.
        sheet[1] = Ledger::withBalance(sheet[1], QStringLiteral("999.99"));
        EntryFixture f(sheet);
        f.pick(1);
        f.edit(F::Info, QStringLiteral("janvier"));
        f.edit(F::Cheque, QStringLiteral("0042"));
        f.entry().commandSave();
        // Read from the altered line, so the wanted line keeps 999.99. Working the balance out
        // again would give 100 - 30 = 70.00 and fail, here and in the lines below.
        LedgerLine want = LedgerLine::read(sheet[1]);
        want.info = QStringLiteral("janvier");
        want.cheque = QStringLiteral("0042");
        QStringList expected = sheet;
        expected[1] = want.compose();
        QCOMPARE(f.lines(), expected);
        QCOMPARE(f.file(), expected);
        QVERIFY(!f.entry().isModified() && !f.entry().isTextChanged());
        QCOMPARE(f.entry().positionCode(), 10);
    }

    // A date that is not one (day 32, month 13, nothing) is not written: such a line would
    // stop every re-sort and be left out of the monthly views. The entry stays as typed, for
    // the user to mend the date; nothing is asked before.
    void unreadableDateIsRefused_data()
    {
        QTest::addColumn<int>("picked"); // -1: a new operation
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("amount"); // the debit changed too, else the info only
        // The rows cover a day or month out of range, an empty date, a day that February lacks and
        // a year of five digits. The last one changes no amount, so the date must be checked on
        // the text-only path as well.
        QTest::newRow("new, day 32") << -1 << "32/12/2026" << true;
        QTest::newRow("new, month 13") << -1 << "01/13/2026" << true;
        QTest::newRow("new, emptied") << -1 << "" << true;
        QTest::newRow("picked, amount") << 1 << "31/02/2024" << true;
        QTest::newRow("picked, info only") << 2 << "3/1/20245" << false;
    }
    void unreadableDateIsRefused()
    {
        QFETCH(int, picked);
        QFETCH(QString, date);
        QFETCH(bool, amount);
        EntryFixture f(fourLines());
        if (picked >= 0)
            f.pick(picked);
        f.edit(F::Date, date);
        f.entry().comboEdited(F::LabelCombo, QStringLiteral("Nouveau libellé"));
        if (amount)
            f.edit(F::Debit, QStringLiteral("12"));
        f.edit(F::Info, QStringLiteral("essai"));
        f.entry().commandSave();
        QCOMPARE(f.file(), fourLines());
        QCOMPARE(f.lines(), fourLines());
        // The date is quoted in the message exactly as typed, so the emptied row expects nothing
        // between the two quotation marks but the spaces around it.
        const auto *box = f.fakes.dialogs.last();
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("La date « ") + date +
                                QStringLiteral(" » n'est pas une date : tapez-la sous la "
                                               "forme jj/mm/aaaa."));
        QCOMPARE(box->title, QStringLiteral("Erreur de saisie"));
        QCOMPARE(f.fakes.dialogs.shown.size(), 1); // no question about the new label first
        QCOMPARE(f.entry().text(F::Date), date);
        QCOMPARE(f.entry().text(F::Info), QStringLiteral("essai"));
        // The refusal leaves the pick alone. Rows 1 and 2 are both middle lines of the four, hence
        // 4; a new entry stays at 10.
        QCOMPARE(f.entry().positionCode(), picked >= 0 ? 4 : 10);
        // Mended, it goes through.
        f.edit(F::Date, QStringLiteral("05/01/2024"));
        // With the date mended, the save goes on to the unknown label and asks about it. No keeps
        // it out of the list and the line is still written.
        f.fakes.dialogs.answer({Dialogs::Answer::No});
        f.entry().commandSave();
        QVERIFY(f.file() != fourLines());
        // A new operation is the fifth line, index 4. A picked one keeps its index even though
        // 05/01/2024 is later than the dates below it: saving does not move the line.
        QCOMPARE(LedgerLine::read(f.file().at(picked >= 0 ? picked : 4)).date,
                 QStringLiteral("05/01/2024"));
    }

    void textOnlyChangeOfANewEntryWritesNothing()
    {
        EntryFixture f(fourLines());
        f.edit(F::Info, QStringLiteral("rien"));
        f.entry().commandSave();
        QCOMPARE(f.file(), fourLines());
        // The typed info is given up with the save, since without an amount there is no operation
        // to record.
        QVERIFY(!f.entry().isTextChanged());
    }

    void consolidatedLineAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("markRetyped");
        QTest::newRow("no") << false << false;
        QTest::newRow("yes") << true << false;
        QTest::newRow("no, mark typed over the E") << false << true;
    }
    void consolidatedLineAsksFirst()
    {
        QFETCH(bool, yes);
        QFETCH(bool, markRetyped);
        // The fifth argument is the mark, and E is the one that makes a line ask before it is
        // changed. The third line has none and is there to show that its balance follows.
        SheetBuilder b;
        b.add("01/01/2024", "0", "100", "Report", "E").add("02/01/2024", "30", "0", "Loyer", "E");
        b.add("03/01/2024", "10", "0");
        EntryFixture f(b.lines);
        f.pick(1);
        QCOMPARE(f.entry().text(F::Mark), QStringLiteral("E"));
        // Typing P over the E must not avoid the question: what counts is the mark of the line in
        // the sheet, not the one in the field.
        if (markRetyped)
            f.edit(F::Mark, QStringLiteral("P"));
        f.edit(F::Debit, QStringLiteral("35"));
        f.fakes.dialogs.answer({yes ? Dialogs::Answer::Yes : Dialogs::Answer::No});
        f.entry().commandSave();
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        const auto &box = f.fakes.dialogs.shown[0];
        QCOMPARE(box.text, QStringLiteral(" Cette écriture a fait l'objet d'un contrôle, "
                                          "désirez-vous tout de même la modifier ?"));
        QCOMPARE(box.title, QStringLiteral("Modification"));
        QCOMPARE(box.icon, Dialogs::Icon::Question);
        // No drops the change instead of keeping it pending, so both answers leave the entry
        // unmarked.
        QVERIFY(!f.entry().isModified() && !f.entry().isTextChanged());
        if (yes) {
            // The debit goes from 30 to 35, so the balances become 100, 65 and 65 - 10 = 55,
            // against 100, 70 and 60 before.
            QCOMPARE(Ledger::debitOf(f.file()[1]).format(), QStringLiteral("35.00"));
            QCOMPARE(Ledger::balanceOf(f.file()[2]).format(), QStringLiteral("55.00"));
        } else {
            QCOMPARE(f.file(), b.lines);
            QCOMPARE(f.lines(), b.lines);
        }
    }

    void transferTargetShowsTheAdviceThenSaves()
    {
        EntryFixture f(fourLines());
        // A name typed, not picked: picking would run the transfer itself.
        f.entry().comboEdited(F::TransferCombo, QStringLiteral("B"));
        f.edit(F::Debit, QStringLiteral("3"));
        f.entry().commandSave();
        // The advice is a message, not a question, so no answer is queued, and it does not stop
        // the save: the operation becomes the fifth line of this sheet.
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QCOMPARE(f.fakes.dialogs.shown[0].text, EntryPanel::transferAdvice());
        QCOMPARE(f.fakes.dialogs.shown[0].icon, Dialogs::Icon::Exclamation);
        QCOMPARE(f.lines().size(), 5);
    }

    void pressOnTheSheetSavesThePendingEntry()
    {
        EntryFixture f(fourLines());
        f.edit(F::Debit, QStringLiteral("1"));
        // The pending entry is saved first, as a fifth line, and only then is row 2 remembered.
        // The code stays at 10, unlike after a plain pick, so the credit typed next is appended
        // and does not rewrite row 2.
        f.entry().sheetPressed(2);
        QCOMPARE(f.file().size(), 5);
        QCOMPARE(f.entry().pickedRow(), 2);
        QCOMPARE(f.entry().positionCode(), 10);
        // A click on a heading saves a pending change too; without one it does nothing.
        f.edit(F::Credit, QStringLiteral("2"));
        f.entry().panelClicked();
        QCOMPARE(f.file().size(), 6);
        f.entry().panelClicked();
        QCOMPARE(f.file().size(), 6);
    }

    void archiveLineCanBeLookedAtOnly()
    {
        EntryFixture f(fourLines());
        // Only the account name changes; the four lines stay loaded, so there is something to
        // pick.
        f.book.setAccount(Book::archivesMarker());
        f.pick(1);
        QCOMPARE(f.entry().label(), QStringLiteral("Loyer"));
        QVERIFY(!f.entry().isEnabled());
        QVERIFY(!f.gene->entry.isDeleteEnabled());
        // The typing, the save and the deletion are called directly, past the disabled panel. Each
        // must therefore hold back by itself, with no message and without creating a file named
        // after the marker.
        f.edit(F::Debit, QStringLiteral("99"));
        f.entry().commandSave();
        f.entry().deletePicked();
        QCOMPARE(f.lines(), fourLines());
        QVERIFY(!f.folder.exists(QStringLiteral("Dth/(Archives).dth")));
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    void nouvelleOperationEmptiesAndFocusesTheCheque()
    {
        EntryFixture f(fourLines());
        f.pick(1);
        f.gene->frame4.open();
        f.gene->currency.open();
        QStringList focused;
        // Connected after the pick and the opening of the panels, so the list holds only the
        // requests made by nouvelleOperation, and there must be exactly one.
        connect(f.gene.get(), &FrmGene::focusRequested, this,
                [&](const QString &name) { focused.append(name); });
        f.entry().nouvelleOperation();
        QCOMPARE(focused, QStringList{"TxtSaisie(1)"});
        QCOMPARE(f.entry().positionCode(), 10);
        QVERIFY(f.entry().label().isEmpty());
        QVERIFY(!f.gene->entry.isDeleteEnabled());
        // The sheet comes in front: the panels laid over it are put away.
        QVERIFY(!f.gene->frame4.visible);
        QVERIFY(!f.gene->currency.visible);
    }
};

// Starts a plain core application without the GUI part, so these tests need no display. The moc
// output is included below because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestEntrySave)
#include "tst_entrypanel_save.moc"
