/*
 * Checks that a toolbar click, dispatched by button index, plays the cue save.wav only if its
 * action went through. One table runs buttons with working and failing tools and compares sounds,
 * dialogs and the tool log, which the fakes record. The other tests cover quitting and the state
 * the toolbar keeps between mouse events: the tip box with its text, place and width, and the
 * index of the sunken button.
 */
#include "support/GeneFixture.h"

#include <QSignalSpy>
#include <QTest>

// The toolbar dispatch with its cue rule, and the tip box and pressed-button state.
class TestToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The cue is expected where the action succeeds, and not where the tool fails, nothing is
    // picked or the index has no button. toolLog is filled for failing tools as well, because the
    // attempt itself is logged.
    void dispatchAndCue_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<bool>("toolsWork");
        QTest::addColumn<QStringList>("toolLog");
        QTest::addColumn<bool>("cue");
        QTest::addColumn<QString>("messageTitle");

        const QStringList none;
        QTest::newRow("currency panel") << 9 << false << true << none << true << QString();
        QTest::newRow("calculator")
            << 15 << false << true << QStringList{"calc"} << true << QString();
        QTest::newRow("calculator missing")
            << 15 << false << false << QStringList{"calc"} << false << "Calculatrice";
        // The log entry is only a prefix here: the full path depends on the fixture's folder,
        // which does not exist yet when the rows are built, so the test appends it.
        QTest::newRow("notes") << 13 << false << true << QStringList{"notes:"} << true << QString();
        QTest::newRow("no editor for the notes")
            << 13 << false << false << QStringList{"notes:"} << false << "Notes";
        QTest::newRow("delete the picked line")
            << 7 << true << true << none << true << "Suppression";
        QTest::newRow("delete with nothing picked")
            << 7 << false << true << none << false << "Suppression";
        QTest::newRow("index without a button") << 3 << false << true << none << false << QString();
    }

    void dispatchAndCue()
    {
        QFETCH(int, index);
        QFETCH(bool, picked);
        QFETCH(bool, toolsWork);
        QFETCH(QStringList, toolLog);
        QFETCH(bool, cue);
        QFETCH(QString, messageTitle);

        GeneFixture f;
        FrmGene &g = *f.gene;
        if (picked) {
            f.sheet("A",
                    SheetBuilder().add("01/01/2024", "0", "100").add("02/01/2024", "5", "0").lines);
            f.open("A");
            g.openOperation(1);
            f.fakes.dialogs.answer({Dialogs::Answer::Yes});
            f.fakes.sounds.played.clear();
        }
        f.fakes.tools.succeed = toolsWork;

        f.button(index);

        QCOMPARE(f.fakes.sounds.played, cue ? QStringList{"save.wav"} : QStringList());
        if (messageTitle.isEmpty()) {
            QVERIFY(f.fakes.dialogs.shown.isEmpty());
        } else {
            QCOMPARE(f.fakes.dialogs.shown.size(), 1);
            QCOMPARE(f.fakes.dialogs.last()->title, messageTitle);
            // The deletion asks first; a refusal is critical.
            QCOMPARE(f.fakes.dialogs.last()->icon,
                     picked ? Dialogs::Icon::Question : Dialogs::Icon::Critical);
        }
        if (picked)
            QCOMPARE(f.fileLines("A").size(), 1);
        // Notes are the notes file of the application directory.
        for (QString &entry : toolLog)
            if (entry == QStringLiteral("notes:"))
                entry += f.folder.dir.path(QStringLiteral("notes.txt"));
        QCOMPARE(f.fakes.tools.log, toolLog);
        QCOMPARE(g.currency.visible, index == 9);
    }

    void deleteWithNothingPickedSaysSo()
    {
        GeneFixture f;
        f.button(7);
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral(" Supprimer quelle opération ?.(sélection par un Dblclick) "));
    }

    void withoutToolsServiceTheUserIsTold()
    {
        TestFolder folder;
        FakeServices fakes;
        Settings settings;
        Services services = fakes.services();
        // The tools are taken out before the window is built, so both buttons meet a null service;
        // each must give one message and no cue. Locals are destroyed in reverse order, so gene
        // goes before the book and the services it was built from.
        services.tools = nullptr;
        Book book(folder.dir, settings);
        FrmGene gene(book, services);
        gene.commands().runButton(15);
        gene.commands().runButton(13);
        QCOMPARE(fakes.dialogs.shown.size(), 2);
        QVERIFY(fakes.sounds.played.isEmpty());
    }

    void quitEndsWithoutAToolbarCue()
    {
        GeneFixture f;
        f.accounts({"A"}, "A");
        f.gene->load();
        // Sounds from loading are dropped so that only what quitting plays is compared.
        f.fakes.sounds.played.clear();
        QSignalSpy quit(f.gene.get(), &FrmGene::quitRequested);
        f.button(16);
        QCOMPARE(quit.size(), 1);
        QVERIFY(f.folder.exists(QStringLiteral("REruz.ini")));
        // The one cue is the settings save's own; the toolbar adds none after quitting.
        QCOMPARE(f.fakes.sounds.played, QStringList{"save.wav"});
        // Closing the windows of the ending program runs the quit again: it does nothing.
        f.gene->quit();
        QCOMPARE(quit.size(), 1);
        QCOMPARE(f.fakes.sounds.played.size(), 1);
    }

    void tipBox_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("buttonLeft");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");

        // The width comes to 100 per character, blanks included: Notes gives 500, the eight
        // characters of Etats with its blanks 800. The box starts at the button unless it would
        // pass the window's right edge: 8870 + 700 = 9570 still fits, while 8000 + 1900 = 9900 is
        // pulled back to 9570 - 1900 = 7670. Where that falls below 0, as 1500 - 1900 does, the
        // box starts at 0 and runs over the edge.
        QTest::newRow("room enough") << 13 << 1000 << 9570 << "Notes" << 1000 << 500;
        QTest::newRow("blanks count") << 8 << 2000 << 9570 << " Etats  " << 2000 << 800;
        QTest::newRow("ends exactly at the edge") << 16 << 8870 << 9570 << "Quitter" << 8870 << 700;
        QTest::newRow("pulled back to end at the edge")
            << 11 << 8000 << 9570 << "Copie sur disquette" << 7670 << 1900;
        QTest::newRow("wider than the window")
            << 11 << 300 << 1500 << "Copie sur disquette" << 0 << 1900;
    }

    void tipBox()
    {
        QFETCH(int, index);
        QFETCH(int, buttonLeft);
        QFETCH(int, windowWidth);
        QFETCH(QString, text);
        QFETCH(int, left);
        QFETCH(int, width);

        GeneFixture f;
        Toolbar &t = f.gene->toolbar;
        t.mouseOverButton(index, buttonLeft, windowWidth);
        QVERIFY(t.txttool1Visible);
        QCOMPARE(t.txttool1Text, text);
        QCOMPARE(t.txttool1Left, left);
        QCOMPARE(t.txttool1Width, width);
    }

    void tipBoxGoesAwayAndFollowsTheNextButton()
    {
        GeneFixture f;
        Toolbar &t = f.gene->toolbar;
        t.mouseOverButton(11, 500, 9570);
        // Leaving the buttons has to empty the text as well as hide the box; the next tip starts
        // from a blank one.
        t.mouseOverWindow();
        QVERIFY(!t.txttool1Visible);
        QVERIFY(t.txttool1Text.isEmpty());
        // The width is that of the new text, not of the emptied box.
        t.mouseOverButton(13, 900, 9570);
        QCOMPARE(t.txttool1Text, QStringLiteral("Notes"));
        QCOMPARE(t.txttool1Width, 500);
        QCOMPARE(t.txttool1Left, 900);
        // Straight from one button to the next.
        t.mouseOverButton(15, 100, 9570);
        QCOMPARE(t.txttool1Text, QStringLiteral("Calculatrice"));
        QCOMPARE(t.txttool1Width, 1200);
        QCOMPARE(t.txttool1Left, 100);
    }

    void pressedButtonIsSunkenUntilReleased()
    {
        GeneFixture f;
        Toolbar &t = f.gene->toolbar;
        // The value -1 means that no button is down. buttonReleased() takes no index, so one
        // pressed button at a time is all the state can hold.
        QCOMPARE(t.sunken, -1);
        t.buttonPressed(9);
        QCOMPARE(t.sunken, 9);
        t.buttonReleased();
        QCOMPARE(t.sunken, -1);
    }
};

QTEST_GUILESS_MAIN(TestToolbar)
#include "tst_toolbar.moc"
