/*
 * Drives the entry panel through picking, editing, saving and deleting lines of an account sheet,
 * without real widgets. A picked line fills the fields, key filters judge each insertion before it
 * is stored, and edits raise one of two flags: modified for amounts and picked list items,
 * textChanged for other text. Saving or deleting then recomputes the balances of the lines that
 * follow and writes the sheet to its file. Dialog answers are queued on the fake before the call
 * that asks the question, because the call does not return until it has one.
 */
#include "ledger/LedgerLine.h"
#include "support/EntryFixture.h"

#include <QTest>

using F = EntryPanel;
using Answer = Dialogs::Answer;

namespace {

// The balances run 100, 70, 50. The first line is marked E, and the middle mark can be set to E as
// well to get a consolidated line that is not the first.
SheetBuilder threeLines(const QString &middleMark = {})
{
    SheetBuilder b;
    b.add("01/01/2024", "0", "100", "Report", "E", "Divers")
        .add("02/01/2024", "30", "0", "Loyer", middleMark, "Maison")
        .add("03/01/2024", "20", "0", "Courses", "P");
    return b;
}

} // namespace

class TestEntryEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Filling the fields from a line must not look like an edit, so both change flags are still
    // clear at the end.
    void pickFillsTheEntry()
    {
        SheetBuilder b = threeLines();
        b.add("04/01/2024", "90", "0", "Voiture");
        EntryFixture f(b.lines);
        f.pick(1);
        const EntryPanel &e = f.entry();
        QCOMPARE(e.txtSaisie[F::Date], QStringLiteral("02/01/2024"));
        QCOMPARE(e.combo1, QStringLiteral("Loyer"));
        QCOMPARE(e.txtSaisie[F::Debit], QStringLiteral("30.00"));
        QCOMPARE(e.txtSaisie[F::Credit], QStringLiteral("0.00"));
        QCOMPARE(e.txtSaisie[F::Balance], QStringLiteral("70.00"));
        QCOMPARE(e.txtSaisie[F::Info], QStringLiteral("info Loyer"));
        QCOMPARE(e.combo2, QStringLiteral("Maison"));
        QVERIFY(!e.balanceNegative);
        // The value depends on where the line stands: 4 for this middle line, 1 for the last one
        // below.
        QCOMPARE(e.numOpt, 4);
        // The fourth line takes the balance below zero: 70 - 20 - 90 = -40.
        f.pick(3);
        QCOMPARE(e.txtSaisie[F::Balance], QStringLiteral("-40.00"));
        QVERIFY(e.balanceNegative);
        QCOMPARE(e.numOpt, 1);
        QVERIFY(!e.modified && !e.textChanged);
    }

    void deleteRecomputesTheLinesAfter_data()
    {
        QTest::addColumn<int>("row");
        // Without the opening 100 the two remaining debits count from 0 and give -30 and -50.
        QTest::newRow("first: from 0") << 0;
        // Without the debit of 30 the last balance goes from 50 to 80, while the line before stays
        // at 100.
        QTest::newRow("middle: later balances rise by its debit") << 1;
        QTest::newRow("last: nothing else changes") << 2;
    }
    void deleteRecomputesTheLinesAfter()
    {
        QFETCH(int, row);
        EntryFixture f(threeLines().lines);
        f.pick(row);
        f.fakes.dialogs.answer({Answer::Yes});
        f.entry().deletePicked();
        // The remaining lines, balances counted from 0, every other column as it was.
        struct Op
        {
            const char *date, *debit, *credit, *label, *mark, *category;
        };
        const Op ops[] = {{"01/01/2024", "0", "100", "Report", "E", "Divers"},
                          {"02/01/2024", "30", "0", "Loyer", "", "Maison"},
                          {"03/01/2024", "20", "0", "Courses", "P", ""}};
        // The expected sheet is built afresh from the lines that remain, so its balances come from
        // the builder and not from the code under test.
        SheetBuilder rest;
        for (int i = 0; i < 3; ++i)
            if (i != row)
                rest.add(ops[i].date, ops[i].debit, ops[i].credit, ops[i].label, ops[i].mark,
                         ops[i].category);
        QCOMPARE(f.lines(), rest.lines);
        // The file is compared as well as the lines in memory, because a deletion is written at
        // once.
        QCOMPARE(f.file(), rest.lines);
        QCOMPARE(f.gene->labResultat, rest.balance.format());
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        // The opening line is consolidated: it asks the "control" question.
        QCOMPARE(f.fakes.dialogs.shown[0].text.startsWith(QStringLiteral(" Cette écriture")),
                 row == 0);
        QCOMPARE(f.fakes.dialogs.shown[0].title, QStringLiteral("Suppression"));
        // After the deletion no line is picked any more, and the delete button is disabled until
        // the next pick.
        QCOMPARE(f.entry().numOpt, 10);
        QVERIFY(!f.gene->entry.deleteEnabled);
    }

    // Whatever the reason for refusing, neither the lines nor the file may change. The last dialog
    // tells the cases apart: a question answered with No, or the message that the only line cannot
    // go.
    void deleteRefusals_data()
    {
        QTest::addColumn<QStringList>("sheet");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QString>("lastText");
        QTest::addColumn<QString>("lastTitle");
        const QString ordinary =
            QStringLiteral("Attention suppression de l'opération sélectionnée, continuer ? ");
        const QString control = QStringLiteral(" Cette écriture a fait l'objet d'un control,"
                                               "désirez-vous tout de même la supprimer ?");
        QTest::newRow("no") << threeLines().lines << 1 << QList<Answer>{Answer::No} << ordinary
                            << "Suppression";
        QTest::newRow("consolidated line, no")
            << threeLines("E").lines << 1 << QList<Answer>{Answer::No} << control << "Suppression";
        SheetBuilder only;
        only.add("01/01/2024", "0", "100", "Report", "E");
        // Yes is not enough here. The sole line of a sheet stays until the account itself is
        // deleted.
        QTest::newRow("only line")
            << only.lines << 0 << QList<Answer>{Answer::Yes}
            << "Désolé, cette Opération ne peut être supprimée qu'en Supprimant le compte"
            << "Invalide";
    }
    void deleteRefusals()
    {
        QFETCH(QStringList, sheet);
        QFETCH(int, row);
        QFETCH(QList<Answer>, answers);
        EntryFixture f(sheet);
        f.pick(row);
        f.fakes.dialogs.answers = answers;
        f.entry().deletePicked();
        QCOMPARE(f.lines(), sheet);
        QCOMPARE(f.file(), sheet);
        QFETCH(QString, lastText);
        QFETCH(QString, lastTitle);
        QCOMPARE(f.fakes.dialogs.last()->text, lastText);
        QCOMPARE(f.fakes.dialogs.last()->title, lastTitle);
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    void deleteWithoutPickDoesNothing()
    {
        EntryFixture f(threeLines().lines);
        // Pressing a row is not yet a pick, so there is nothing to delete and no question is
        // asked.
        f.entry().sheetPressed(1); // pressed, not picked
        f.entry().deletePicked();
        QCOMPARE(f.lines().size(), 3);
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    // Lines written by hand or by older programs: short, amounts that are not numbers,
    // columns missing. They are read by the column rules and never crash the entry; such a
    // line can be rewritten with its amounts, which repairs it.
    void malformedLinesCanBeEditedAndDeleted_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("unknownLabel"); // saving offers to add it to the list
        QTest::newRow("date only") << "05/01/2024" << false;
        QTest::newRow("cut in the credit")
            << "05/01/2024  12        Pain              3.5     1" << true;
        QTest::newRow("amounts not numbers")
            << "05/01/2024            Pain                          abc          x.y     ??"
            << true;
        QTest::newRow("empty-looking") << " " << false;
    }
    void malformedLinesCanBeEditedAndDeleted()
    {
        QFETCH(QString, line);
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        // The bad line stands between two good ones. The last is a copy of the first and carries a
        // balance of 100 that is wrong in this place, so a recompute after the save is visible.
        const QStringList sheet{b.lines[0], line, b.lines[0]};
        EntryFixture f(sheet);
        // Named when the sheet opens; rewritten with its amounts, or removed, it is repaired.
        QVERIFY(f.fakes.dialogs.shown.value(0).text.startsWith(
            QStringLiteral("Le compte A : la ligne 2 ne peut pas être lue")));
        f.pick(1);
        QCOMPARE(f.entry().numOpt, 4);
        // Pressing the debit sets the credit to 0, so whatever was read from the bad line's credit
        // column cannot enter the balance.
        f.entry().fieldPressed(F::Debit);
        f.edit(F::Debit, QStringLiteral("10"));
        QFETCH(bool, unknownLabel);
        // Only lines with a label bring up the question. An answer queued for the others would be
        // left over and fail the check after the save.
        if (unknownLabel)
            f.fakes.dialogs.answer({Answer::No});
        f.entry().commandSave();
        QVERIFY(f.fakes.dialogs.answers.isEmpty());
        // 100 - 10 = 90 on the repaired line, then 90 + 100 = 190 on the one after it.
        QCOMPARE(Ledger::balanceOf(f.lines()[1]).format(), QStringLiteral("90.00"));
        QCOMPARE(Ledger::balanceOf(f.lines()[2]).format(), QStringLiteral("190.00"));
        f.pick(1);
        f.fakes.dialogs.answer({Answer::Yes});
        f.entry().deletePicked();
        QCOMPARE(f.file().size(), 2);
        // With the middle line gone the two credits add up: 100 + 100 = 200.
        QCOMPARE(Ledger::balanceOf(f.file()[1]).format(), QStringLiteral("200.00"));
    }

    // Each row gives the text the field would hold after the insertion and the part being
    // inserted. The filter needs both: the characters are checked in the inserted part, the length
    // and the number of points in the whole.
    void keyFilters_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("other"); // the other amount field
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("date digit") << int(F::Date) << ""
                                    << "1"
                                    << "1" << true;
        QTest::newRow("date slash") << int(F::Date) << ""
                                    << "12/"
                                    << "/" << true;
        QTest::newRow("date letter") << int(F::Date) << ""
                                     << "1a"
                                     << "a" << false;
        QTest::newRow("date backspace") << int(F::Date) << ""
                                        << "1"
                                        << "" << true;
        // A date has at most ten characters, as in 01/01/2024; this would be the eleventh.
        QTest::newRow("date too long") << int(F::Date) << ""
                                       << "01/01/20245"
                                       << "5" << false;
        QTest::newRow("debit digits") << int(F::Debit) << "0"
                                      << "12"
                                      << "2" << true;
        QTest::newRow("debit minus") << int(F::Debit) << "0"
                                     << "-"
                                     << "-" << false;
        // A Unicode digit is still not one of 0 to 9, so a general digit test would be too wide
        // here.
        QTest::newRow("debit arabic digit") << int(F::Debit) << "0"
                                            << "\u0663"
                                            << "\u0663" << false;
        QTest::newRow("debit first point") << int(F::Debit) << "0"
                                           << "12."
                                           << "." << true;
        QTest::newRow("debit second point") << int(F::Debit) << "0"
                                            << "1.2."
                                            << "." << false;
        // Debit and credit share one decimal point, as only one of them holds an amount at a time.
        QTest::newRow("point while the credit has one") << int(F::Credit) << "3.5"
                                                        << "."
                                                        << "." << false;
        QTest::newRow("point over a selected amount") << int(F::Debit) << "0"
                                                      << "13."
                                                      << "." << true;
        // The point in 0.00 does not count against the other field. Otherwise a line picked from
        // the sheet, which shows its empty side as 0.00, could not be given decimals.
        QTest::newRow("point beside a zero 0.00 of a picked line") << int(F::Debit) << "0.00"
                                                                   << "13."
                                                                   << "." << true;
        // Both fields hold a point here, but nothing is inserted. Deleting has to stay possible in
        // that state, or the user could not correct it.
        QTest::newRow("debit backspace") << int(F::Debit) << "3.5"
                                         << "1.5"
                                         << "" << true;
        QTest::newRow("debit paste digits") << int(F::Debit) << "0"
                                            << "125.40"
                                            << "125.40" << true;
        QTest::newRow("debit paste with a letter") << int(F::Debit) << "0"
                                                   << "12e3"
                                                   << "2e3" << false;
        QTest::newRow("mark E") << int(F::Mark) << ""
                                << "E"
                                << "E" << true;
        QTest::newRow("mark P") << int(F::Mark) << ""
                                << "P"
                                << "P" << true;
        QTest::newRow("mark small p") << int(F::Mark) << ""
                                      << "p"
                                      << "p" << false;
        // Unlike the amounts and the date, the mark refuses a deletion from the keyboard; pressing
        // the field is what clears a P.
        QTest::newRow("mark backspace") << int(F::Mark) << ""
                                        << ""
                                        << "" << false;
        QTest::newRow("mark paste EP") << int(F::Mark) << ""
                                       << "EP"
                                       << "EP" << false;
        QTest::newRow("cheque anything") << int(F::Cheque) << ""
                                         << "N°12"
                                         << "°" << true;
        QTest::newRow("info anything") << int(F::Info) << ""
                                       << "a,b"
                                       << "," << true;
    }
    void keyFilters()
    {
        QFETCH(int, field);
        QFETCH(QString, other);
        QFETCH(QString, after);
        QFETCH(QString, typed);
        EntryFixture f;
        // The amount field opposite the tested one gets the other value. For fields that are not
        // amounts it goes to the credit, where it has no bearing on the result.
        f.entry().txtSaisie[field == F::Credit ? F::Debit : F::Credit] = other;
        QTEST(f.entry().acceptText(F::Field(field), after, typed), "taken");
        // These refusals are silent. The comma, which does bring up a message, has its own test.
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    void commaInAnAmountIsExplained_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("typed in the debit") << int(F::Debit) << ",";
        QTest::newRow("pasted in the credit") << int(F::Credit) << "12,50";
    }
    void commaInAnAmountIsExplained()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        EntryFixture f;
        QVERIFY(!f.entry().acceptText(F::Field(field), typed, typed));
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QCOMPARE(f.fakes.dialogs.shown[0].text,
                 QStringLiteral("Désolé, Seul le point est admis comme séparateur décimal."));
        QCOMPARE(f.fakes.dialogs.shown[0].title, QStringLiteral("Erreur : Virgule"));
        QCOMPARE(f.fakes.dialogs.shown[0].icon, Dialogs::Icon::Critical);
        // The filter only judges; it stores nothing, so both amounts still hold their starting 0.
        QCOMPARE(f.entry().txtSaisie[F::Debit], QStringLiteral("0"));
        QCOMPARE(f.entry().txtSaisie[F::Credit], QStringLiteral("0"));
    }

    void clickRules()
    {
        EntryFixture f;
        EntryPanel &e = f.entry();
        // The mark: empty → P → empty; a consolidated E stays.
        e.fieldPressed(F::Mark);
        QCOMPARE(e.txtSaisie[F::Mark], QStringLiteral("P"));
        // Changing the mark counts as a text change. It leaves modified clear, which is checked
        // further down before any amount is touched.
        QVERIFY(e.textChanged);
        e.fieldPressed(F::Mark);
        QVERIFY(e.txtSaisie[F::Mark].isEmpty());
        e.txtSaisie[F::Mark] = QStringLiteral("E");
        e.fieldPressed(F::Mark);
        QCOMPARE(e.txtSaisie[F::Mark], QStringLiteral("E"));
        // An amount field pressed sets the other one to 0, which is a change of amount.
        QVERIFY(!e.modified);
        // Assigned directly, not through the edit handler, so that modified can only have been set
        // by the press that follows.
        e.txtSaisie[F::Credit] = QStringLiteral("5");
        e.fieldPressed(F::Debit);
        QCOMPARE(e.txtSaisie[F::Credit], QStringLiteral("0"));
        QVERIFY(e.modified);
        QVERIFY(e.txtSaisie5Enabled);
        // The balance cannot be typed: pressing it disables the field, which was still enabled
        // after the press on the debit.
        e.fieldPressed(F::Balance);
        QVERIFY(!e.txtSaisie5Enabled);
    }

    void focusEmptiesAZeroAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("0.00 of a picked line") << "0.00"
                                               << "";
        QTest::newRow("an amount stays") << "12.50"
                                         << "12.50";
    }
    void focusEmptiesAZeroAmount()
    {
        QFETCH(QString, text);
        EntryFixture f;
        f.entry().txtSaisie[F::Credit] = text;
        f.entry().fieldFocused(F::Credit);
        QTEST(f.entry().txtSaisie[F::Credit], "after");
        // Focus alone is not an edit. Emptying the zero must raise no flag, or tabbing through the
        // fields would leave the entry looking changed.
        QVERIFY(!f.entry().modified && !f.entry().textChanged);
    }

    // Amounts affect the balances of the following lines and raise modified; the other fields
    // raise textChanged. Exactly one of the two is expected per edit.
    void editsSetTheRightFlag_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("modified");
        QTest::newRow("debit") << int(F::Debit) << true;
        QTest::newRow("credit") << int(F::Credit) << true;
        QTest::newRow("date") << int(F::Date) << false;
        QTest::newRow("cheque") << int(F::Cheque) << false;
        QTest::newRow("info") << int(F::Info) << false;
        QTest::newRow("mark") << int(F::Mark) << false;
    }
    void editsSetTheRightFlag()
    {
        QFETCH(int, field);
        QFETCH(bool, modified);
        EntryFixture f;
        f.edit(F::Field(field), QStringLiteral("1"));
        QCOMPARE(f.entry().modified, modified);
        QCOMPARE(f.entry().textChanged, !modified);
    }

    void comboTypingAndPicking()
    {
        EntryFixture f;
        // Typing in a list is a text change only, while choosing an item from it raises modified,
        // as an amount does.
        f.entry().comboEdited(F::LabelCombo, QStringLiteral("Pai"));
        QVERIFY(f.entry().textChanged && !f.entry().modified);
        f.entry().comboPicked(F::CategoryCombo, QStringLiteral("Auto"));
        QVERIFY(f.entry().modified);
        QCOMPARE(f.entry().combo2, QStringLiteral("Auto"));
    }
};

QTEST_GUILESS_MAIN(TestEntryEdit)
#include "tst_entrypanel_edit.moc"
