#include "app/Book.h"
#include "support/GeneFixture.h"
#include "ui/about/FrmAbout.h"

#include "core/FilePlan.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

QString Labels()
{
    return QStringLiteral("Cfdat/Libell.dat");
}

// Every file of the data folder with a hash of its bytes (special files by their kind), to
// show that nothing was written but what the user saved.
QMap<QString, QByteArray> hashes(const TestFolder &folder)
{
    QMap<QString, QByteArray> all;
    QDirIterator it(folder.temp.path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = path.mid(folder.temp.path().size() + 1);
        // The lock and the journal of the gesture under way, with its undo images: the
        // program's own, no data file.
        if (name == u".tirelyx.lock" || name.startsWith(FilePlan::folderName()))
            continue;
        if (info.isSymLink() || !info.isFile()) {
            all.insert(name, info.isSymLink() ? "link:" + info.symLinkTarget().toUtf8()
                                              : QByteArray("special"));
            continue;
        }
        all.insert(name,
                   QCryptographicHash::hash(folder.readBytes(name), QCryptographicHash::Sha256));
    }
    return all;
}

// A folder as the program leaves it: settings, one account "A" with its sheet and lists.
struct Hostile : GeneFixture
{
    Hostile()
    {
        accounts({"A"}, "A");
        folder.writeLines(QStringLiteral("Cfdat/Libell.dat"), {"Essai", "Report"});
        folder.writeLines(QStringLiteral("Cfdat/Categ.dat"), {"Divers"});
        sheet("A", SheetBuilder().add("01/01/2024", "0", "100").lines);
    }
    // Puts something hostile in place of a file of the folder.
    void replace(const QString &relative, const QString &kind)
    {
        const QString path = folder.path(relative);
        QFile::remove(path);
        if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == u"pipe")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"endless")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    }
    // What a user does first: the start, an operation typed and saved, the quit.
    void startTypeAndQuit()
    {
        Book aboutBook(folder.dir, settings);
        FrmAbout about(aboutBook, fakes.services());
        about.start();
        gene->load();
        gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("5"));
        gene->commandSave();
        gene->quit();
    }
};

} // namespace

// Data folders damaged or made hostile: a file that cannot be read is never written over,
// the program neither hangs nor runs out of memory, and the user is told which file and why.
class TestHostileFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unreadableFilesAreNeverWrittenOver_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString sheet = QStringLiteral("Dth/A.dth");
        const QString names = QStringLiteral("Cfdat/Compte.dat");
        const QString labels = QStringLiteral("Cfdat/Libell.dat");
        const QString settings = QStringLiteral("REruz.ini");
        QTest::newRow("sheet is a folder") << sheet << "folder"
                                           << "c'est un dossier";
        QTest::newRow("sheet is a pipe") << sheet << "pipe"
                                         << "ce n'est pas un fichier ordinaire";
        QTest::newRow("sheet is a link to an endless device") << sheet << "endless"
                                                              << "hors du dossier de données";
        QTest::newRow("account list is a folder") << names << "folder"
                                                  << "c'est un dossier";
        QTest::newRow("account list is a pipe") << names << "pipe"
                                                << "ce n'est pas un fichier ordinaire";
        QTest::newRow("label list is a pipe") << labels << "pipe"
                                              << "ce n'est pas un fichier ordinaire";
        QTest::newRow("settings are a pipe") << settings << "pipe"
                                             << "ce n'est pas un fichier ordinaire";
        QTest::newRow("settings are a folder") << settings << "folder"
                                               << "c'est un dossier";
    }
    void unreadableFilesAreNeverWrittenOver()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Hostile f;
        f.settings.save(f.folder.dir);
        // The record as the quit writes it, so that an unchanged one is written back the same.
        f.settings.setLine(Settings::Header, Settings::rewrittenHeader());
        f.settings.setLine(Settings::SaveOnExit, QStringLiteral("Vrai"));
        f.settings.setLine(Settings::LastAccount, QStringLiteral("A"));
        f.settings.save(f.folder.dir);
        f.replace(file, kind);
        const auto before = hashes(f.folder);
        f.startTypeAndQuit();
        const QString shown = f.fakes.dialogs.texts().join(u'\n');
        QVERIFY2(shown.contains(f.folder.dir.path(file)) && shown.contains(message),
                 qPrintable(shown));
        auto after = hashes(f.folder);
        // The one file the user changed is the sheet, when it could be read and opened
        // (unread settings name no last account: nothing opens).
        if (file == Labels()) {
            QCOMPARE(f.fileLines(QStringLiteral("A")).size(), 2);
            after.remove(QStringLiteral("Dth/A.dth"));
            auto expected = before;
            expected.remove(QStringLiteral("Dth/A.dth"));
            QCOMPARE(after, expected);
        } else {
            QCOMPARE(after, before);
        }
    }

    // The list folder made a link to a folder elsewhere: nothing there is read or written.
    void listFolderLinkedOutIsNotUsed()
    {
        Hostile f;
        QTemporaryDir elsewhere;
        const QString cfdat = f.folder.path(QStringLiteral("Cfdat"));
        QVERIFY(QDir().rename(cfdat, elsewhere.path() + QStringLiteral("/Cfdat")));
        QVERIFY(QFile::link(elsewhere.path() + QStringLiteral("/Cfdat"), cfdat));
        const QByteArray names =
            TestFolder::readAt(elsewhere.path() + QStringLiteral("/Cfdat/Compte.dat"));
        f.startTypeAndQuit();
        QVERIFY(f.fakes.dialogs.texts().join(u'\n').contains(
            QStringLiteral("hors du dossier de données")));
        QVERIFY(f.book.accounts().names.isEmpty());
        f.gene->accountPanel.openForCreation();
        f.gene->accountPanel.text1 = QStringLiteral("Nouveau");
        f.gene->accountPanel.command1();
        QCOMPARE(TestFolder::readAt(elsewhere.path() + QStringLiteral("/Cfdat/Compte.dat")), names);
        QCOMPARE(f.fileLines(QStringLiteral("A")).size(), 1);
    }

    void tooLargeAFileIsRefusedBeforeItIsRead()
    {
        Hostile f;
        f.folder.writeBytes(QStringLiteral("Cfdat/Libell.dat"),
                            QByteArray(TextFile::SmallFileLimit + 1, 'a'));
        const auto before = hashes(f.folder);
        f.startTypeAndQuit();
        QVERIFY(f.fakes.dialogs.texts().join(u'\n').contains(QStringLiteral("trop grand")));
        QCOMPARE(hashes(f.folder).value(QStringLiteral("Cfdat/Libell.dat")),
                 before.value(QStringLiteral("Cfdat/Libell.dat")));
    }
};

QTEST_GUILESS_MAIN(TestHostileFolder)
#include "tst_hostilefolder.moc"
