#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"
#include "ui/widgets/services/DrivesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

struct ViewFixture : GeneFixture
{
    QTemporaryDir volume;
    std::unique_ptr<FrmGeneView> view;

    ViewFixture()
    {
        accounts({"CCP", "Livret", "Epargne"}, "CCP");
        for (const char *name : {"CCP", "Livret", "Epargne"})
            sheet(QString::fromLatin1(name), SheetBuilder()
                                                 .add("01/03/2023", "0", "500", "Ouverture", "E")
                                                 .add("10/02/2024", "0", "40", "Salaire")
                                                 .lines);
        fakes.drives.folders.insert(QStringLiteral("A"), volume.path());
        view = std::make_unique<FrmGeneView>(*gene);
        view->show();
        gene->load();
    }
};

} // namespace

// The archive, backup and review windows on screen: the clicks reach their logic.
class TestArchiveViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Accounts clicked in ListArchive(0), the date typed, "O.K": the picked ones purged.
    void archivePanelPicksAndArchives()
    {
        ViewFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        f.run(QStringLiteral("MnuArchiver"));
        auto *panel = f.view->findChild<QWidget *>(QStringLiteral("Frame10"));
        QVERIFY(panel && panel->isVisible());
        auto *list = panel->findChild<QListWidget *>(QStringLiteral("ListArchive(0)"));
        clickRow(list, 0);
        clickRow(list, 2);
        QCOMPARE(f.gene->frame10.selection(), (QStringList{"CCP", "Epargne"}));
        auto *date = panel->findChild<QLineEdit *>(QStringLiteral("TxtDatArchive"));
        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("01/01/2024"));
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("CmdOkArchive")),
                          Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QCOMPARE(f.fileLines(QStringLiteral("Epargne")).size(), 1);
        QCOMPARE(f.fileLines(QStringLiteral("Livret")).size(), 2);
    }

    // The backup window: the reminder box writes the settings, its close box ends.
    void backupWindowReminderAndCloseBox()
    {
        ViewFixture f;
        f.run(QStringLiteral("MnuDisquette"));
        auto *window = f.view->findChild<QDialog *>(QStringLiteral("FrmCopy"));
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        auto *reminder = window->findChild<QCheckBox *>(QStringLiteral("Check3"));
        QCOMPARE(reminder->isChecked(), f.gene->mnuSauvegardeChecked);
        reminder->click();
        QCOMPARE(f.gene->mnuSauvegardeChecked, reminder->isChecked());
        QCOMPARE(f.folder.readLines(QStringLiteral("REruz.ini")).value(1),
                 reminder->isChecked() ? QStringLiteral("Vrai") : QStringLiteral("Faux"));
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        window->close();
        QCOMPARE(ended.size(), 1);
    }

    // A review hides the strip and shows "Retour  feuille de Comptes", whose click ends it.
    void reviewShowsTheReturnButton()
    {
        ViewFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        auto *back = f.view->findChild<QPushButton *>(QStringLiteral("CmdRetour"));
        auto *strip = f.view->findChild<QWidget *>(QStringLiteral("Picture1"));
        QVERIFY(!back->isVisible());
        QVERIFY(f.gene->revoir.openArchive(f.folder.path(QStringLiteral("Dth/Livret.dth"))));
        QVERIFY(back->isVisible());
        QVERIFY(!strip->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(!back->isVisible());
        QVERIFY(strip->isVisible());
        QCOMPARE(f.book.account(), QStringLiteral("CCP"));
    }

    // A folder is a path the user types letter by letter: a volume offered that differs only
    // by case, or that merely starts with the typing, is not the folder meant. Enter saves
    // what was typed.
    void drivesDialogKeepsTheFolderTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("same name but for case") << "/media/moi/usb";
        QTest::newRow("start of a longer name") << "/media/moi/US";
    }
    void drivesDialogKeepsTheFolderTyped()
    {
        QFETCH(QString, typed);
        GeneFixture f;
        DriveMap drives(f.book);
        DrivesDialog dialog(drives, nullptr);
        auto *folder = dialog.findChild<QComboBox *>(QStringLiteral("CboDossier"));
        QVERIFY(folder);
        folder->addItem(QStringLiteral("/media/moi/USB"));
        folder->setCurrentText(QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        folder->setFocus();
        QTest::keyClicks(folder, typed);
        QCOMPARE(folder->currentText(), typed);
        // Leaving the field keeps the typing too.
        dialog.findChild<QComboBox *>(QStringLiteral("CboLettre"))->setFocus();
        QCOMPARE(folder->currentText(), typed);
        folder->setFocus();
        // Enter is for "Enregistrer", not for the folder chooser beside the field.
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("CmdParcourir"))->isDefault());
        QTest::keyClick(folder, Qt::Key_Return);
        QCOMPARE(drives.folder(QStringLiteral("A")), typed);
        QCOMPARE(folder->currentText(), typed);
    }

    // Tabbing into the list of drives set makes one of its rows current without the user
    // choosing it: the letter and folder being typed stay; a row clicked brings its letter.
    void drivesDialogListTakesTheFocusWithoutChoosing()
    {
        GeneFixture f;
        DriveMap drives(f.book);
        QVERIFY(drives.map(QStringLiteral("A"), QStringLiteral("/media/moi/USB")));
        DrivesDialog dialog(drives, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *letter = dialog.findChild<QComboBox *>(QStringLiteral("CboLettre"));
        auto *folder = dialog.findChild<QComboBox *>(QStringLiteral("CboDossier"));
        auto *mapped = dialog.findChild<QListWidget *>(QStringLiteral("ListLecteurs"));
        letter->setCurrentText(QStringLiteral("C"));
        folder->setFocus();
        QTest::keyClicks(folder, QStringLiteral("/media/moi/disque"));
        mapped->setFocus(Qt::TabFocusReason);
        QCOMPARE(letter->currentText(), QStringLiteral("C"));
        QCOMPARE(folder->currentText(), QStringLiteral("/media/moi/disque"));
        clickRow(mapped, 0);
        QCOMPARE(letter->currentText(), QStringLiteral("A"));
        QCOMPARE(folder->currentText(), QStringLiteral("/media/moi/USB"));
    }
};

QTEST_MAIN(TestArchiveViews)
#include "tst_archiveviews.moc"
