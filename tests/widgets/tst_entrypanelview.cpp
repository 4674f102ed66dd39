#include "ModalDialogs.h"
#include "core/TextFile.h"
#include "ledger/ListOffer.h"
#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// The real widgets over a main window opened on account "A"; its boxes take the focus while
// they are open, as real ones do.
struct ViewFixture : GeneFixture
{
    ModalDialogs boxes{fakes.dialogs};
    std::unique_ptr<FrmGeneView> view;

    explicit ViewFixture(const QStringList &lines, const QStringList &labels = {},
                         const QStringList &categories = {})
    {
        accounts({"A"}, "A");
        sheet("A", lines);
        if (!labels.isEmpty())
            folder.writeLines(QStringLiteral("Cfdat/Libell.dat"), labels);
        if (!categories.isEmpty())
            folder.writeLines(QStringLiteral("Cfdat/Categ.dat"), categories);
        Services services = fakes.services();
        services.dialogs = &boxes;
        gene = std::make_unique<FrmGene>(book, services);
        view = std::make_unique<FrmGeneView>(*gene);
        gene->load();
        view->resize(1200, 600);
        view->show();
    }
    QLineEdit *txt(int i) const
    {
        return view->findChild<QLineEdit *>(QStringLiteral("TxtSaisie(%1)").arg(i));
    }
    QComboBox *combo(int i) const
    {
        return view->findChild<QComboBox *>(QStringLiteral("Combo%1").arg(i));
    }
    void doubleClick(int row) const
    {
        QListView *list = view->sheetList();
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Selects the whole amount and types over it, as a field reached by Tab.
    void typeOver(int i, const QString &text) const
    {
        txt(i)->selectAll();
        QTest::keyClicks(txt(i), text);
    }
    QByteArray fileBytes() const { return folder.readBytes(QStringLiteral("Dth/A.dth")); }
    bool activate() const
    {
        QApplication::setActiveWindow(view.get());
        return QTest::qWaitForWindowActive(view.get());
    }
    LedgerLine fileLine(qsizetype row) const
    {
        return LedgerLine::read(fileLines(QStringLiteral("A")).value(row));
    }
};

class TestEntryPanelView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Type, save with Enter, pick with a double-click, change, delete: the sheet, the
    // balances and the file follow at every step.
    void enterPickChangeAndDelete()
    {
        SheetBuilder opening;
        opening.add("01/01/2024", "0", "1000", "Report", "E", "Divers");
        ViewFixture f(opening.lines);
        f.gene->entry.nouvelleOperation();
        QTest::keyClicks(f.txt(3), "12.5");
        QTest::keyClick(f.txt(3), Qt::Key_Return);
        QCOMPARE(Ledger::debitOf(f.lines()[1]).format(), QStringLiteral("12.50"));
        QCOMPARE(f.lines()[1].mid(46, 13), QStringLiteral("        12.50"));
        QCOMPARE(Ledger::balanceOf(f.lines()[1]).format(), QStringLiteral("987.50"));
        QCOMPARE(f.view->sheetList()->model()->rowCount(), 2);
        QCOMPARE(f.txt(3)->text(), QStringLiteral("0")); // the entry is empty again
        f.typeOver(3, "50");
        QTest::keyClick(f.txt(3), Qt::Key_Enter);
        QCOMPARE(Ledger::balanceOf(f.lines()[2]).format(), QStringLiteral("937.50"));

        f.doubleClick(1);
        QCOMPARE(f.txt(3)->text(), QStringLiteral("12.50"));
        QCOMPARE(f.txt(0)->text(), QStringLiteral("20/12/2026"));
        f.typeOver(3, "20");
        QTest::keyClick(f.txt(3), Qt::Key_Return);
        QCOMPARE(Ledger::balanceOf(f.lines()[1]).format(), QStringLiteral("980.00"));
        QCOMPARE(Ledger::balanceOf(f.lines()[2]).format(), QStringLiteral("930.00"));

        f.doubleClick(1);
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        f.gene->entry.deletePicked();
        SheetBuilder want = opening;
        want.add("20/12/2026", "50", "0", "", "", "");
        LedgerLine last = LedgerLine::read(want.lines[1]);
        last.info.clear();
        want.lines[1] = last.compose();
        QCOMPARE(f.lines(), want.lines);
        QCOMPARE(f.fileBytes(),
                 TextFile::encode(want.lines.join(QStringLiteral("\r\n"))) + QByteArray("\r\n"));
        QCOMPARE(f.view->sheetList()->model()->rowCount(), 2);
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    // A picked line's texts are shown from their start, however narrow their box.
    void pickedTextsShowTheirStart()
    {
        SheetBuilder opening;
        opening.add("01/01/2024", "0", "1000", "Report", "E", "Divers");
        LedgerLine first = LedgerLine::read(opening.lines[0]);
        first.info = QStringLiteral("Ouverture du compte");
        first.label = QStringLiteral("Report de l'ancien");
        ViewFixture f({first.compose()});
        f.doubleClick(0);
        QCOMPARE(f.txt(2)->text(), QStringLiteral("Ouverture du compte"));
        QCOMPARE(f.txt(2)->cursorPosition(), 0);
        QCOMPARE(f.combo(1)->currentText(), QStringLiteral("Report de l'ancien"));
        QCOMPARE(f.combo(1)->lineEdit()->cursorPosition(), 0);
    }

    void pointTypedOverASelectedAmountIsTaken()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("02/01/2024", "12.50", "0");
        ViewFixture f(b.lines);
        f.doubleClick(1);
        f.typeOver(3, "13.5");
        QCOMPARE(f.txt(3)->text(), QStringLiteral("13.5"));
        QTest::keyClicks(f.txt(3), ".");
        QCOMPARE(f.txt(3)->text(), QStringLiteral("13.5"));
        // This fixture has no label list: saving offers to add "Essai" to it.
        f.fakes.dialogs.answer({Dialogs::Answer::No});
        QTest::keyClick(f.txt(3), Qt::Key_Return);
        QCOMPARE(Ledger::balanceOf(f.lines()[1]).format(), QStringLiteral("86.50"));
    }

    void refusedInputLeavesTheFieldAsItWas()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        ViewFixture f(b.lines);
        f.typeOver(3, "12,");
        QCOMPARE(f.txt(3)->text(), QStringLiteral("12"));
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QCOMPARE(f.fakes.dialogs.shown[0].title, QStringLiteral("Erreur : Virgule"));
        // A paste that brings a refused character is refused whole.
        QApplication::clipboard()->setText(QStringLiteral("3a"));
        f.txt(0)->selectAll();
        QTest::keyClick(f.txt(0), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.txt(0)->text(), QStringLiteral("20/12/2026"));
        // The same from the context menu or a drop: the edit arrives whole and is put back.
        f.txt(0)->selectAll();
        f.txt(0)->insert(QStringLiteral("3a"));
        Q_EMIT f.txt(0)->textEdited(f.txt(0)->text());
        QCOMPARE(f.txt(0)->text(), QStringLiteral("20/12/2026"));
        QCOMPARE(f.gene->entry.text(EntryPanel::Date), QStringLiteral("20/12/2026"));
        // The mark takes E and P only; the space bar ticks and unticks.
        QTest::keyClicks(f.txt(6), "x");
        QVERIFY(f.txt(6)->text().isEmpty());
        QTest::keyClick(f.txt(6), Qt::Key_Space);
        QCOMPARE(f.txt(6)->text(), QStringLiteral("P"));
        QTest::keyClick(f.txt(6), Qt::Key_Backspace);
        QCOMPARE(f.txt(6)->text(), QStringLiteral("P"));
    }

    void tabFollowsTheFieldsLeftToRight()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        ViewFixture f(b.lines);
        QApplication::setActiveWindow(f.view.get());
        QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
        f.gene->entry.nouvelleOperation();
        QCOMPARE(QApplication::focusWidget(), f.txt(1));
        const QList<QWidget *> order = {f.combo(1), f.txt(3),   f.txt(4),  f.txt(6),
                                        f.txt(2),   f.combo(2), f.combo(3)};
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.txt(2));
        f.txt(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.txt(1), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.txt(0));
        // A zero amount reached by Tab is emptied, so what is typed replaces it.
        f.txt(3)->setFocus(Qt::TabFocusReason);
        QVERIFY(f.txt(3)->text().isEmpty());
        QTest::keyClicks(f.txt(3), "7");
        QTest::keyClick(f.txt(3), Qt::Key_Return);
        QCOMPARE(Ledger::balanceOf(f.lines().constLast()).format(), QStringLiteral("93.00"));
    }

    // A text typed in the label or category box is written as typed, case included: that an
    // entry of the list begins with it, or differs from it by case only, makes it no choice of
    // that entry. The question, the list and the line all hold the typed text.
    void typedListTextIsWrittenAsTyped_data()
    {
        QTest::addColumn<int>("combo"); // 1: label, 2: category
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key"); // what ends the typing
        QTest::newRow("a label in another case, Tab") << 1 << "loyer" << int(Qt::Key_Tab);
        QTest::newRow("the start of a label, Tab") << 1 << "cou" << int(Qt::Key_Tab);
        QTest::newRow("the start of a label, Enter") << 1 << "Rep" << int(Qt::Key_Return);
        QTest::newRow("the start of a category, Enter") << 2 << "Au" << int(Qt::Key_Return);
        QTest::newRow("an accented start, Tab") << 2 << "Épa" << int(Qt::Key_Tab);
    }
    void typedListTextIsWrittenAsTyped()
    {
        QFETCH(int, combo);
        QFETCH(QString, typed);
        QFETCH(int, key);
        SheetBuilder b;
        b.add("01/01/2024", "0", "100");
        ViewFixture f(b.lines, {"Courses", "Loyer", "Report"}, {"Auto", "Divers", "Épargne"});
        QVERIFY(f.activate());
        f.gene->entry.nouvelleOperation();
        f.txt(3)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.txt(3), "10");
        QComboBox *box = f.combo(combo);
        box->setFocus(Qt::TabFocusReason);
        typeText(box, typed);
        QCOMPARE(box->currentText(), typed);

        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        QTest::keyClick(box, Qt::Key(key));
        if (key == Qt::Key_Tab) {
            QCOMPARE(box->currentText(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(f.fakes.dialogs.texts(), QStringList{ListOffer::question(typed)});
        const LedgerLine written = f.fileLine(1);
        QCOMPARE(combo == 1 ? written.label : written.category, typed);
        const QString list = combo == 1 ? "Cfdat/Libell.dat" : "Cfdat/Categ.dat";
        QVERIFY(f.folder.readLines(list).contains(typed));
        QVERIFY(f.fakes.dialogs.unexpected.isEmpty());
    }

    // Moving through the fields of a picked line changes nothing: the next press on the
    // sheet neither rewrites the file nor asks about the consolidated line.
    void tabbingThroughAPickedLineChangesNothing()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100", "Report", "E", "Divers")
            .add("02/01/2024", "12.50", "0", "Loyer", "E", "Divers");
        ViewFixture f(b.lines, {"Courses", "Loyer", "Report"}, {"Auto", "Divers"});
        QVERIFY(f.activate());
        f.doubleClick(1);
        const QByteArray before = f.fileBytes();
        f.txt(1)->setFocus(Qt::TabFocusReason);
        // Label, debit, credit, mark, info, category, transfer.
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(f.combo(1)->currentText(), QStringLiteral("Loyer"));
        QVERIFY(!f.gene->entry.isModified());
        QVERIFY(!f.gene->entry.isTextChanged());
        QListView *list = f.view->sheetList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
        QCOMPARE(f.fileBytes(), before);
    }

    // A choice in the drop-down list is a pick: it changes the operation.
    void aChoiceInTheListChangesThePickedLine()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100", "Report", "E", "Divers")
            .add("02/01/2024", "12.50", "0", "Loyer", "", "Divers");
        ViewFixture f(b.lines, {"Courses", "Loyer", "Report"}, {"Auto", "Divers"});
        QVERIFY(f.activate());
        f.doubleClick(1);
        QComboBox *box = f.combo(2);
        box->setFocus(Qt::TabFocusReason);
        box->showPopup();
        QAbstractItemView *popup = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
        popup->setCurrentIndex(popup->model()->index(0, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(box->currentText(), QStringLiteral("Auto"));
        QVERIFY(f.gene->entry.isModified());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.fileLine(1).category, QStringLiteral("Auto"));
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
    }

    // Picking the receiving account in "Virement / sur" runs the transfer at once.
    void pickingATargetRunsTheTransfer()
    {
        SheetBuilder opening;
        opening.add("01/01/2024", "0", "1000", "Report", "E", "Divers");
        ViewFixture f(opening.lines);
        f.folder.writeLines(QStringLiteral("Cfdat/Compte.dat"), {"A", "B"});
        f.folder.writeLines(QStringLiteral("Cfdat/Libell.dat"), {"Report", "Vir.Interne"});
        f.folder.writeLines(QStringLiteral("Cfdat/Compte1.dat"), {"A", "B"});
        f.book.loadAccounts();
        f.open(QStringLiteral("A"));
        f.typeOver(3, QStringLiteral("250"));
        QComboBox *target = f.combo(3);
        QCOMPARE(target->count(), 2);
        f.fakes.dialogs.answer({Dialogs::Answer::Yes});
        target->setCurrentIndex(1);
        Q_EMIT target->activated(1);
        QCOMPARE(f.book.account(), QStringLiteral("B"));
        QCOMPARE(f.fileLines(QStringLiteral("A")).size(), 2);
        QCOMPARE(f.fileLines(QStringLiteral("B")).size(), 1);
        QVERIFY(f.fileLines(QStringLiteral("B")).at(0).contains(QStringLiteral("Vir.de:A")));
    }
};

QTEST_MAIN(TestEntryPanelView)
#include "tst_entrypanelview.moc"
