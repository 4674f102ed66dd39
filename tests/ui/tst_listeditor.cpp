/*
 * Drives the label and category editors through opening, saving, removing and closing, and
 * compares the editor's own list, the Book's list and the file on disk after a step. Each test
 * builds its own Lists, whose constructor writes the files before gene->load(), so nothing carries
 * over from one test to the next. An editor is opened first, then its text is set or a row
 * clicked, and only then does save() or remove() act on that state.
 */
#include "support/GeneFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString Labels = QStringLiteral("Cfdat/Libell.dat");
const QString Categories = QStringLiteral("Cfdat/Categ.dat");

// An open account with labels stored out of order and two categories.
struct Lists : GeneFixture
{
    Lists()
    {
        accounts({"A"}, "A");
        sheet("A", {"x"});
        folder.writeLines(Labels, {"edf", "Banque", "Auchan"});
        folder.writeLines(Categories, {"Maison", "Divers"});
        gene->load();
    }
    ListEditor &labels() { return gene->frame4; }
    ListEditor &categories() { return gene->frame3; }
};

} // namespace

class TestListEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingTakesAWorkingCopy()
    {
        Lists f;
        f.gene->accountPanel.visible = true;
        QSignalSpy focus(f.gene.get(), &FrmGene::focusRequested);
        f.labels().open();
        QVERIFY(f.labels().visible && !f.gene->accountPanel.visible);
        // The file holds edf, Banque, Auchan: labels are shown sorted, whereas the categories
        // further down keep their file order.
        QCOMPARE(f.labels().list, (QStringList{"Auchan", "Banque", "edf"}));
        QCOMPARE(focus.last().at(0).toString(), QStringLiteral("TxtLibell"));

        f.categories().open();
        // A second open() has to refill the list, not append to it: two entries, not four.
        f.categories().open();
        QVERIFY(f.categories().visible && !f.labels().visible);
        QCOMPARE(f.categories().list, (QStringList{"Maison", "Divers"}));
        QCOMPARE(focus.last().at(0).toString(), QStringLiteral("TxtCateg(0)"));
    }

    void addLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entryList");
        const QStringList sorted{"Auchan", "Banque", "edf"};
        // The bytes keep the stored order. A write would have put them in sorted order, as the
        // next row shows, so this proves the file was not touched.
        QTest::newRow("empty writes nothing")
            << "" << QByteArray("edf\r\nBanque\r\nAuchan\r\n") << sorted;
        QTest::newRow("present: file rewritten, nothing added")
            << "Banque" << QByteArray("Auchan\r\nBanque\r\nedf\r\n") << sorted;
        QTest::newRow("new: last in the file, in place in the combo")
            << "Cantine" << QByteArray("Auchan\r\nBanque\r\nedf\r\nCantine\r\n")
            << QStringList{"Auchan", "Banque", "Cantine", "edf"};
        // The text is not trimmed, so " Banque " differs from "Banque", and its leading blank
        // sorts it first.
        QTest::newRow("blanks are kept")
            << " Banque " << QByteArray("Auchan\r\nBanque\r\nedf\r\n Banque \r\n")
            << QStringList{" Banque ", "Auchan", "Banque", "edf"};
        // A plain comparison of character codes would put "EDF" before "edf"; here it comes after.
        QTest::newRow("case makes another label")
            << "EDF" << QByteArray("Auchan\r\nBanque\r\nedf\r\nEDF\r\n")
            << QStringList{"Auchan", "Banque", "edf", "EDF"};
    }
    void addLabel()
    {
        Lists f;
        f.labels().open();
        QFETCH(QString, text);
        f.labels().text = text;
        f.labels().save();
        // Raw bytes are compared, so the CRLF after each line, the last one included, is checked
        // too.
        QTEST(f.folder.readBytes(Labels), "file");
        QTEST(f.book.labels().items(), "entryList");
        QVERIFY(f.labels().text.isEmpty());
    }

    void addCategoryAppends()
    {
        Lists f;
        f.categories().open();
        f.categories().text = QStringLiteral("Auto");
        f.categories().save();
        QCOMPARE(f.book.categories(), (QStringList{"Maison", "Divers", "Auto"}));
        QCOMPARE(f.folder.readBytes(Categories), QByteArray("Maison\r\nDivers\r\nAuto\r\n"));
    }

    void removeLabelAddedWhileOpen()
    {
        Lists f;
        f.labels().open();
        f.labels().remove(); // nothing selected
        // Still the unsorted order, so remove() without a selection wrote nothing.
        QCOMPARE(f.folder.readBytes(Labels), QByteArray("edf\r\nBanque\r\nAuchan\r\n"));
        f.labels().text = QStringLiteral("Cantine");
        f.labels().save();
        // The working list appends: Auchan, Banque, edf, Cantine. Row 3 is therefore Cantine,
        // though the Book's sorted list has edf there.
        f.labels().itemClicked(3);
        QCOMPARE(f.labels().text, QStringLiteral("Cantine"));
        f.labels().remove();
        QCOMPARE(f.book.labels().items(), (QStringList{"Auchan", "Banque", "edf"}));
        QCOMPARE(f.labels().list, (QStringList{"Auchan", "Banque", "edf"}));
        QCOMPARE(f.folder.readBytes(Labels), QByteArray("Auchan\r\nBanque\r\nedf\r\n"));
        QVERIFY(f.labels().text.isEmpty());
    }

    // Removal needs both a selected row and a field that is not empty, but the text does not
    // choose the entry: with row 1 selected and "Maison" typed, Divers goes and Maison is left.
    void removeCategory_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("left");
        const QStringList all{"Maison", "Divers"};
        QTest::newRow("typed, nothing selected") << -1 << "Maison" << all;
        QTest::newRow("selected, field emptied") << 0 << "" << all;
        QTest::newRow("selected") << 0 << "Maison" << QStringList{"Divers"};
        QTest::newRow("the selection decides") << 1 << "Maison" << QStringList{"Maison"};
    }
    void removeCategory()
    {
        Lists f;
        f.categories().open();
        QFETCH(int, row);
        // The click comes first because it fills the field itself; the row's text then replaces
        // what it put there.
        f.categories().itemClicked(row);
        QFETCH(QString, text);
        f.categories().text = text;
        f.categories().remove();
        QTEST(f.book.categories(), "left");
        QTEST(f.categories().list, "left");
        QTEST(f.folder.readLines(Categories), "left");
    }

    // A list whose file cannot be written stays as the file holds it, and the user is told.
    void failedWriteLeavesTheListAsOnDisk()
    {
        Lists f;
        // The owner may still read, so open() and the last comparison work while the write fails.
        QFile::setPermissions(f.folder.path(Labels), QFileDevice::ReadOwner);
        f.labels().open();
        f.labels().text = QStringLiteral("Zoo");
        f.labels().save();
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Error save"));
        QVERIFY(!f.labels().list.contains(QStringLiteral("Zoo")));
        QVERIFY(!f.book.labels().contains(QStringLiteral("Zoo")));
        QCOMPARE(f.folder.readLines(Labels), (QStringList{"edf", "Banque", "Auchan"}));
    }

    void closeEmptiesTheField()
    {
        Lists f;
        f.labels().open();
        f.labels().text = QStringLiteral("Cantine");
        f.labels().close();
        QVERIFY(!f.labels().visible);
        QVERIFY(f.labels().text.isEmpty());
        // The typed text is dropped, not saved: still the three labels of the file.
        QCOMPARE(f.book.labels().items().size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestListEditor)
#include "tst_listeditor.moc"
