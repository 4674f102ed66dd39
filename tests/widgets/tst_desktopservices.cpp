#include "support/TestFolder.h"
#include "ui/widgets/QtFrench.h"
#include "ui/widgets/services/DesktopTools.h"
#include "ui/widgets/services/HelpWindow.h"

#include <QAbstractFileIconProvider>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

void makeProgram(const TestFolder &folder, const QString &name)
{
    folder.writeBytes(name, "#!/bin/sh\n");
    QFile::setPermissions(folder.path(name), QFile::ReadOwner | QFile::ExeOwner);
}

struct Recorder
{
    QList<QUrl> urls;
    QStringList started;
    void attach(DesktopTools &tools, bool answer = true)
    {
        tools.openUrl = [this, answer](const QUrl &url) {
            urls.append(url);
            return answer;
        };
        tools.startDetached = [this](const QString &program, const QStringList &args) {
            started.append(program + u'|' + args.join(u' '));
            return true;
        };
    }
};

} // namespace

// The real help and tools services, without starting anything on the machine.
class TestDesktopServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTopicHasItsSection()
    {
        QFile page(QStringLiteral(":/help/aide.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        for (int topic : {100, 120, 130, 140, 160, 180})
            QVERIFY2(html.contains(QStringLiteral("name=\"%1\"").arg(HelpWindow::anchor(topic))),
                     qPrintable(QString::number(topic)));
    }

    // The help says what the program does today: a paragraph that names a part still to be
    // built (its menus and buttons stand greyed) says that it is not there yet.
    void helpDescribesOnlyWhatIsBuilt_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("statements") << "états";
        QTest::newRow("budget") << "budget";
        QTest::newRow("graph") << "graphique";
        QTest::newRow("calendar") << "calendrier";
        QTest::newRow("archive") << "archiv";
        QTest::newRow("backup") << "copie de sauvegarde";
    }
    void helpDescribesOnlyWhatIsBuilt()
    {
        QFETCH(QString, word);
        QFile page(QStringLiteral(":/help/aide.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        static const QRegularExpression block(QStringLiteral("<(p|li)>(.*?)</\\1>"),
                                              QRegularExpression::DotMatchesEverythingOption);
        for (auto it = block.globalMatch(html); it.hasNext();) {
            const QString text = it.next().captured(2).simplified();
            if (text.contains(word, Qt::CaseInsensitive))
                QVERIFY2(text.contains(QStringLiteral("pas encore")), qPrintable(text));
        }
    }

    void helpOpensAtTheTopic()
    {
        HelpWindow help;
        help.show(Help::Reconciliation);
        QTextBrowser *browser = help.browser();
        QVERIFY(browser && browser->isVisible());
        QCOMPARE(browser->source().fragment(), QStringLiteral("t160"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Pointage et rapprochement")));
        help.show(Help::Sommaire);
        QCOMPARE(help.browser(), browser); // one window, reused
        QCOMPARE(browser->source().fragment(), QStringLiteral("t100"));
        // Inside the screen, and Escape puts it away.
        QVERIFY(browser->screen()->availableGeometry().contains(browser->frameGeometry()));
        QVERIFY(QTest::qWaitForWindowActive(browser));
        QTest::keyClick(browser, Qt::Key_Escape);
        QVERIFY(!browser->isVisible());
    }

    // Asked from a window that waits modally (the access code at start), the help still
    // takes the user's keys: Escape reaches it and puts it away, the waiting window stays.
    void helpOpenedFromAModalWindowTakesTheKeys()
    {
        HelpWindow help;
        QDialog waiting;
        bool closedByEscape = false;
        QTimer::singleShot(0, &waiting, [&] {
            help.show(Help::AccessCode);
            QTextBrowser *browser = help.browser();
            if (QTest::qWaitForWindowExposed(browser)) {
                QTest::keyClick(browser->windowHandle(), Qt::Key_Escape);
                closedByEscape = !browser->isVisible();
            }
            QVERIFY(waiting.isVisible());
            waiting.accept();
        });
        waiting.setModal(true);
        waiting.exec();
        QVERIFY(closedByEscape);
    }

    void calculatorIsTheFirstOfTheListFound()
    {
        TestFolder bin;
        makeProgram(bin, QStringLiteral("xcalc"));
        makeProgram(bin, QStringLiteral("kcalc"));
        DesktopTools tools({"gnome-calculator", "kcalc", "xcalc"}, {bin.temp.path()});
        Recorder r;
        r.attach(tools);
        QVERIFY(tools.startCalculator());
        QCOMPARE(r.started, QStringList{bin.path(QStringLiteral("kcalc")) + u'|'});
    }

    void noCalculatorStartsNothing()
    {
        TestFolder bin;
        bin.writeBytes(QStringLiteral("kcalc"), "not a program"); // not executable
        DesktopTools tools({"gnome-calculator", "kcalc"}, {bin.temp.path()});
        Recorder r;
        r.attach(tools);
        QVERIFY(tools.calculatorProgram().isEmpty());
        QVERIFY(!tools.startCalculator());
        QVERIFY(r.started.isEmpty());
    }

    void notesFileIsMadeWhenMissingAndKeptOtherwise()
    {
        TestFolder folder;
        DesktopTools tools;
        Recorder r;
        r.attach(tools);
        const QString notes = folder.path(QStringLiteral("notes.txt"));
        QVERIFY(tools.openNotes(notes));
        QVERIFY(folder.exists(QStringLiteral("notes.txt")));
        QVERIFY(folder.readBytes(QStringLiteral("notes.txt")).isEmpty());
        folder.writeBytes(QStringLiteral("notes.txt"), "appeler la banque\r\n");
        QVERIFY(tools.openNotes(notes));
        QCOMPARE(folder.readBytes(QStringLiteral("notes.txt")),
                 QByteArray("appeler la banque\r\n"));
        QCOMPARE(r.urls, (QList<QUrl>{QUrl::fromLocalFile(notes), QUrl::fromLocalFile(notes)}));
    }

    void notesFailWhenNothingOpensThem()
    {
        TestFolder folder;
        DesktopTools tools;
        Recorder r;
        r.attach(tools, false);
        QVERIFY(!tools.openNotes(folder.path(QStringLiteral("notes.txt"))));
        // The file made for the editor goes again when no editor took it.
        QVERIFY(!folder.exists(QStringLiteral("notes.txt")));
        // A folder that cannot hold the file: the desktop is not even asked.
        QVERIFY(!tools.openNotes(folder.path(QStringLiteral("absent/notes.txt"))));
        QCOMPARE(r.urls.size(), 1);
    }

    // With no program to open the notes, the box of the window says so; the desktop's own
    // warning is not printed beside it, and any other message still is.
    void noEditorSaysNothingOnStandardError()
    {
        TestFolder folder;
        TestFolder emptyPath;
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        const QByteArray defaultBrowser = qgetenv("DEFAULT_BROWSER");
        qputenv("PATH", QFile::encodeName(emptyPath.temp.path()));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        static QStringList messages;
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &m) { messages.append(m); });
        DesktopTools tools;
        const bool opened = tools.openNotes(folder.path(QStringLiteral("notes.txt")));
        DesktopTools::withoutLauncherWarning([] { qWarning("Une autre erreur"); });
        qInstallMessageHandler(previous);
        qputenv("PATH", path);
        if (!browser.isNull())
            qputenv("BROWSER", browser);
        if (!defaultBrowser.isNull())
            qputenv("DEFAULT_BROWSER", defaultBrowser);
        QVERIFY(!opened);
        for (const QString &m : std::as_const(messages))
            QVERIFY2(!m.contains(QStringLiteral("notes.txt")), qPrintable(m));
        QVERIFY(messages.contains(QStringLiteral("Une autre erreur")));
    }

    // Qt's own texts speak French: the standard buttons of its dialogs.
    void qtSpeaksFrench()
    {
        QVERIFY(installQtFrench(*qApp));
        QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Save)->text().remove(u'&'),
                 QStringLiteral("Enregistrer"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'),
                 QStringLiteral("Annuler"));
        // The file dialog's "Type" column, which the catalogue lacks.
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())),
                 QStringLiteral("Dossier"));
    }
};

QTEST_MAIN(TestDesktopServices)
#include "tst_desktopservices.moc"
