/*
 * Types, tabs and clicks in the account panel, the label and category editors and the amount
 * fields, then checks what reached the logic, the fake dialogs and the account and list files.
 * Some tests open their panel through the logic, others by running a menu command. Because focus
 * can arrive after the call that opens a panel, several wait for it with QTRY_COMPARE before they
 * go on. A field fixture serves the table-driven tests that need just one emptied field.
 */
#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

void typeText(QWidget *w, const QString &text)
{
    // Each character travels as the event's text with no real key behind it, so "É", "ő" and "€"
    // reach the field just as written.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void clickRow(QListWidget *list, int row)
{
    // Item views take the mouse on their viewport, and the item's rectangle is given in its
    // coordinates. The row must exist and be scrolled into view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// The main window shown, a command run, and one of its fields focused and emptied.
struct FieldFixture
{
    GeneFixture f;
    FrmGeneView view{*f.gene};
    // Stays null when the window never became active or the field was not found, so a test must
    // check it before use.
    QLineEdit *edit = nullptr;

    FieldFixture(const QString &command, const QString &field)
    {
        view.show();
        if (!QTest::qWaitForWindowActive(&view))
            return;
        f.run(command);
        edit = view.findChild<QLineEdit *>(field);
        if (!edit)
            return;
        edit->setEnabled(true); // the folder box opens only for a main account
        edit->setFocus();
        // Emptied so that the text compared later is just what the test typed.
        edit->clear();
    }
};

} // namespace

// The account panel and the list editors on screen: typing reaches the logic, Enter saves.
class TestPanelViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstAccountFromTheKeyboard()
    {
        GeneFixture f;
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // With no account in the fixture, loading opens the account panel by itself.
        f.gene->load();
        auto *panel = view.findChild<QWidget *>(QStringLiteral("Frame2"));
        QVERIFY(panel && panel->isVisible());
        auto *text1 = view.findChild<QLineEdit *>(QStringLiteral("Text1"));
        // The focus may come only after the event loop has run, hence the retrying comparison.
        QTRY_COMPARE(QApplication::focusWidget(), text1);
        QTest::keyClicks(text1, QStringLiteral("C.Agricole"));
        QTest::keyClick(text1, Qt::Key_Tab);
        auto *text2 = view.findChild<QLineEdit *>(QStringLiteral("Text2"));
        QCOMPARE(QApplication::focusWidget(), text2);
        text2->selectAll();
        QTest::keyClicks(text2, QStringLiteral("1x000")); // the letter is refused
        QCOMPARE(text2->text(), QStringLiteral("1000"));
        // Text2E already follows the amount typed in Text2, before anything is saved.
        QCOMPARE(view.findChild<QLineEdit *>(QStringLiteral("Text2E"))->text(),
                 QStringLiteral("152.84"));
        // Return saves: the panel closes, the account is listed and its file starts with one line
        // holding the amount as 1000.00.
        QTest::keyClick(text2, Qt::Key_Return);

        QVERIFY(!panel->isVisible());
        QCOMPARE(f.book.accounts().names, QStringList{"C.Agricole"});
        QCOMPARE(f.fileLines("C.Agricole").size(), 1);
        QVERIFY(f.fileLines("C.Agricole").first().contains(QStringLiteral("1000.00")));
    }

    void pickingAFolderDisablesItsFields()
    {
        GeneFixture f;
        f.accounts({"C.Agricole", "Visa(CA)"}, "C.Agricole");
        f.folder.writeLines(QStringLiteral("Cfdat/Compte1.dat"), {"C.Agricole", "C.Agricole"});
        FrmGeneView view(*f.gene);
        f.gene->load();
        f.gene->accountPanel.openForCreation();
        auto *list3 = view.findChild<QListWidget *>(QStringLiteral("List3"));
        QCOMPARE(list3->count(), 2);
        // Row 1 is "Visa(CA)": the folder field gets "Visa" without the bracketed part, and Text1
        // gets "C.Agricole" instead of the picked name.
        list3->setCurrentRow(1);
        auto *dossier = view.findChild<QLineEdit *>(QStringLiteral("TxtDossier"));
        QCOMPARE(dossier->text(), QStringLiteral("Visa"));
        QVERIFY(!dossier->isEnabled());
        QCOMPARE(view.findChild<QLineEdit *>(QStringLiteral("Text1"))->text(),
                 QStringLiteral("C.Agricole"));
    }

    // The focus that "Supprimer un Compte" gives the account list selects nothing: with no
    // account open, "Supprimer" asks for a choice first. A click or an arrow key chooses.
    void accountListSelectsOnlyOnTheUsersChoice()
    {
        GeneFixture f;
        // Two accounts, and none named as the open one, so a selection can only come from the
        // list.
        f.accounts({"A", "B"});
        f.sheet("A", {"x"});
        f.sheet("B", {"x"});
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        f.gene->load();
        QVERIFY(f.run(QStringLiteral("MnuSupCompte")));
        auto *list3 = view.findChild<QListWidget *>(QStringLiteral("List3"));
        auto *text1 = view.findChild<QLineEdit *>(QStringLiteral("Text1"));
        QTRY_COMPARE(QApplication::focusWidget(), list3);
        // Having the focus must leave the selection and the name empty, or the button below would
        // have an account to delete.
        QVERIFY(list3->selectedItems().isEmpty());
        QVERIFY(text1->text().isEmpty());
        view.findChild<QPushButton *>(QStringLiteral("CmdSupConte"))->click();
        QCOMPARE(f.fakes.dialogs.texts(), QStringList{" Sélectionnez le Compte à supprimer"});
        QCOMPARE(f.book.accounts().names, QStringList({"A", "B"}));

        clickRow(list3, 1);
        QCOMPARE(text1->text(), QStringLiteral("B"));
        // From row 1 the arrow goes up to row 0, which is "A".
        QTest::keyClick(list3, Qt::Key_Up);
        QCOMPARE(text1->text(), QStringLiteral("A"));
    }

    // Tabbing from the field into the list of an editor selects no entry, so "Supprimer"
    // deletes none; a click still fills the field.
    void editorListSelectsOnlyOnTheUsersChoice_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("remove");
        // Each row names the menu command, the file behind the editor, and the field, list and
        // delete button by object name.
        QTest::newRow("labels") << "MnuLibelles"
                                << "Cfdat/Libell.dat"
                                << "TxtLibell"
                                << "List4"
                                << "Command3";
        QTest::newRow("categories") << "MnuCategories"
                                    << "Cfdat/Categ.dat"
                                    << "TxtCateg(0)"
                                    << "List2"
                                    << "CmdSupCateg";
    }
    void editorListSelectsOnlyOnTheUsersChoice()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, field);
        QFETCH(QString, list);
        QFETCH(QString, remove);
        GeneFixture f;
        f.accounts({"A"}, "A");
        f.sheet("A", {"x"});
        // Two entries stand in the file before the load; they must both be there after the delete
        // button is pressed with nothing selected.
        f.folder.writeLines(file, {"Auto", "Loyer"});
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        f.gene->load();
        QVERIFY(f.run(command));
        auto *text = view.findChild<QLineEdit *>(field);
        auto *entries = view.findChild<QListWidget *>(list);
        QTRY_COMPARE(QApplication::focusWidget(), text);
        // Tab must lead straight from the field to the list, the step that could select its first
        // entry.
        QTest::keyClick(text, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), entries);
        QVERIFY(entries->selectedItems().isEmpty());
        QVERIFY(text->text().isEmpty());
        view.findChild<QPushButton *>(remove)->click();
        QCOMPARE(f.folder.readLines(file), QStringList({"Auto", "Loyer"}));

        // Row 1 is the second entry, "Loyer"; a first row picked by mistake would show "Auto".
        clickRow(entries, 1);
        QCOMPARE(text->text(), QStringLiteral("Loyer"));
    }

    void labelTypedAndEntered()
    {
        GeneFixture f;
        f.accounts({"A"}, "A");
        f.sheet("A", {"x"});
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        f.gene->load();
        f.gene->frame4.open();
        auto *panel = view.findChild<QWidget *>(QStringLiteral("Frame4"));
        QVERIFY(panel->isVisible());
        auto *field = view.findChild<QLineEdit *>(QStringLiteral("TxtLibell"));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        typeText(field, QStringLiteral("Épicerie"));
        // Key_Enter is the keypad's key, which has to save just as Return does in the account
        // panel.
        QTest::keyClick(field, Qt::Key_Enter);
        QCOMPARE(f.book.labels().items(), QStringList{"Épicerie"});
        auto *list4 = view.findChild<QListWidget *>(QStringLiteral("List4"));
        QCOMPARE(list4->count(), 1);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(f.folder.readLines(QStringLiteral("Cfdat/Libell.dat")), QStringList{"Épicerie"});

        // A click on the panel's background closes it.
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QVERIFY(!panel->isVisible());
        QVERIFY(!f.gene->frame4.visible);
    }

    // The names typed into the panels reach files: what those cannot hold is not taken.
    void namesKeepToWhatTheFilesHold_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("command");
        QTest::newRow("account name") << "Text1"
                                      << "MnuNouveau";
        QTest::newRow("folder") << "TxtDossier"
                                << "MnuNouveau";
        QTest::newRow("label") << "TxtLibell"
                               << "MnuLibelles";
        QTest::newRow("category") << "TxtCateg(0)"
                                  << "MnuCategories";
        QTest::newRow("second currency") << "TxtVal(1)"
                                         << "MnuEuro";
    }
    void namesKeepToWhatTheFilesHold()
    {
        QFETCH(QString, field);
        QFETCH(QString, command);
        FieldFixture at(command, field);
        QLineEdit *edit = at.edit;
        QVERIFY(edit && edit->isVisible());
        // The "ő" alone is refused; "ë", the space and "€" are kept.
        typeText(edit, QStringLiteral("Noël ő€"));
        QCOMPARE(edit->text(), QStringLiteral("Noël €"));
    }

    // The keypad's decimal key types the point in every amount field, whatever the layout
    // gives (a comma on some French layouts).
    void keypadDecimalTypesThePoint_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("command");
        QTest::newRow("debit") << "TxtSaisie(3)"
                               << "MnuNouvelle";
        QTest::newRow("credit") << "TxtSaisie(4)"
                                << "MnuNouvelle";
        QTest::newRow("second-currency debit") << "Txteuro(3)"
                                               << "MnuNouvelle";
        QTest::newRow("rate") << "TxtVal(0)"
                              << "MnuEuro";
        QTest::newRow("initial amount") << "Text2"
                                        << "MnuNouveau";
    }
    void keypadDecimalTypesThePoint()
    {
        QFETCH(QString, field);
        QFETCH(QString, command);
        FieldFixture at(command, field);
        QLineEdit *edit = at.edit;
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("12"));
        // The keypad modifier is what sets this comma apart from the one on the main keys.
        QTest::keyClick(edit, Qt::Key_Comma, Qt::KeypadModifier);
        QTest::keyClick(edit, Qt::Key_5);
        // The comma arrives as a point, so 12, the key and 5 make 12.5.
        QCOMPARE(edit->text(), QStringLiteral("12.5"));
        // The key must pass without a message being shown.
        QVERIFY(at.f.fakes.dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(TestPanelViews)
#include "tst_panelviews.moc"
