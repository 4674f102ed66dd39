// The statement's preview window and the search bar on screen: the wiring to their logic.
#include "core/TextFile.h"
#include "support/EntryFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Three operations dated one day apart, amounts with a decimal comma: row 0 and row 2 are debits,
// row 1 the only credit. Kiosque stands last, which is what the tests count on when they tick or
// look for row 2.
QByteArray csv()
{
    return TextFile::encode(QString::fromUtf8("Date;Libellé;Débit;Crédit\r\n"
                                              "03/12/2026;Boulangerie;4,50;\r\n"
                                              "04/12/2026;Salaire;;1500,00\r\n"
                                              "05/12/2026;Kiosque;2,00;\r\n"));
}

struct ViewFixture : EntryFixture
{
    // gene belongs to the base, so it is built before the view that takes it and outlives it.
    FrmGeneView view{*gene};
    QWidget *preview() { return view.findChild<QWidget *>(QStringLiteral("FrmImport")); }
    void openCsv()
    {
        const QString path = outsidePath(QStringLiteral("vue.csv"));
        TestFolder::writeAt(path, csv());
        // The path is queued before the command runs, so the fake file dialog has it to hand back.
        fakes.dialogs.files.append(path);
        // A failing QVERIFY marks the running test failed but returns from this helper only.
        QVERIFY(run(QStringLiteral("MnuImporter")));
    }
};

} // namespace

class TestImportViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void previewFollowsTheLogic()
    {
        ViewFixture f;
        f.view.show();
        f.openCsv();
        QWidget *preview = f.preview();
        QVERIFY(preview && preview->isVisible());
        auto *table = preview->findChild<QTableView *>(QStringLiteral("LstOperations"));
        QCOMPARE(table->model()->rowCount(), 3);
        // The credit 1500,00 of row 1 comes out with a decimal point.
        QCOMPARE(table->model()->index(1, 5).data().toString(), QStringLiteral("1500.00"));
        // A tick taken off in the table is the logic's; with none left, nothing to import.
        auto *importer = preview->findChild<QPushButton *>(QStringLiteral("CmdImporter"));
        // Column 0 carries the tick, and each setData has to report success before the count is
        // read from the logic itself.
        for (int row = 0; row < 3; ++row)
            QVERIFY(table->model()->setData(table->model()->index(row, 0), Qt::Unchecked,
                                            Qt::CheckStateRole));
        QCOMPARE(f.gene->import.tickedCount(), 0);
        QVERIFY(!importer->isEnabled());
        QVERIFY(
            table->model()->setData(table->model()->index(2, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(importer->isEnabled());
        // The CSV's columns are offered by their names, and a choice reads the file again.
        auto *debit = preview->findChild<QComboBox *>(QStringLiteral("CboDebit"));
        // The number is the column's place counted from 1: Date, Libellé, then Débit is 3.
        QCOMPARE(debit->currentText(), QString::fromUtf8("3. Débit"));
        f.fakes.dialogs.answer({Dialogs::Answer::No});
        importer->click();
        QVERIFY(!preview->isVisible());
        // Of the three rows only row 2 was ticked again, so one line reaches the file.
        QCOMPARE(f.file().size(), 1);
        QVERIFY(f.file().last().contains(QStringLiteral("Kiosque")));
    }

    void everyControlHasAName()
    {
        ViewFixture f;
        f.view.show();
        f.openCsv();
        // Opened before the loop, which skips hidden widgets: a closed search bar would go
        // unchecked. Widgets that live in another window than their part are skipped too.
        f.gene->search.open();
        // The preview's controls, and the search bar's in the main window.
        for (QWidget *part :
             {f.preview(), f.view.findChild<QWidget *>(QStringLiteral("BarreRecherche"))})
            for (QWidget *w : part->findChildren<QWidget *>())
                if (w->focusPolicy() != Qt::NoFocus && w->isVisible() &&
                    w->window() == part->window())
                    QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        QTest::keyClick(f.preview(), Qt::Key_Escape);
        QVERIFY(!f.preview()->isVisible());
        QVERIFY(!f.gene->import.visible);
    }

    void searchBarKeys()
    {
        ViewFixture f;
        f.view.show();
        // The menu shortcut pressed below is only served in the active window.
        QApplication::setActiveWindow(&f.view);
        QVERIFY(QTest::qWaitForWindowActive(&f.view));
        f.openCsv();
        f.fakes.dialogs.answer({Dialogs::Answer::No});
        // Imports straight through the logic with all three rows still ticked, which puts Kiosque
        // at row 2 of the list.
        QVERIFY(f.gene->import.importer());
        QTest::keyClick(&f.view, Qt::Key_F, Qt::ControlModifier);
        auto *field = f.view.findChild<QLineEdit *>(QStringLiteral("TxtRecherche"));
        QVERIFY(field->isVisible());
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, QStringLiteral("kiosque"));
        QTest::keyClick(field, Qt::Key_Return);
        auto *list = f.view.findChild<QListView *>(QStringLiteral("List1"));
        QCOMPARE(list->currentIndex().row(), 2);
        QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier); // round the start: itself
        QCOMPARE(f.gene->selectedLine, 2);
        // Added to what is already typed, this makes "kiosquezz", which no line contains.
        QTest::keyClicks(field, QStringLiteral("zz"));
        QTest::keyClick(field, Qt::Key_F3);
        QCOMPARE(f.view.findChild<QLabel *>(QStringLiteral("LabRecherche"))->text(),
                 QStringLiteral("Introuvable"));
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!field->isVisible());
    }
};

QTEST_MAIN(TestImportViews)
#include "tst_importviews.moc"
