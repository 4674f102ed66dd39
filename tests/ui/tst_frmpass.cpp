/*
 * Tests of the access code window, driven without a screen through the public methods its buttons
 * and keys would call. A fixture puts a stored code in the settings, opens the window from the
 * main window or as at start-up, types into its box and presses a button. The tests then look at
 * what that leaves behind: the boxes shown, the sounds played, the stored line, the access granted
 * and any request to quit. The window either asks for the current code or takes a new one typed
 * twice, so each test must bring it to the right state before typing.
 */
#include "app/AccessCode.h"
#include "app/Book.h"
#include "support/EntryFixture.h"
#include "ui/about/FrmAbout.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Icon = Dialogs::Icon;

// A main window whose settings hold `stored` on line 14, and the user at its access window.
struct PassFixture : GeneFixture
{
    // With no argument the stored line is empty, which means no code is set: the window then goes
    // straight to asking for a new one.
    explicit PassFixture(const QString &stored = {})
    {
        settings.setLine(Settings::AccessCode, stored);
    }
    FrmPass &pass() { return gene->pass; }
    QString line14() const { return settings.line(Settings::AccessCode); }
    // Types a code and runs one button, as the user would.
    void give(const QString &code, void (FrmPass::*button)())
    {
        // Each call replaces the text of the box before the button runs, so nothing of an earlier
        // entry is carried over. The text goes through the box's own filter, as
        // onlyLettersAndDigitsUpToTen shows.
        pass().setText1(code);
        (pass().*button)();
    }
    // The first entry and its confirmation of a new code.
    void setCode(const QString &code)
    {
        // Works only once the window asks for a new code: none is stored, or the current one has
        // just been accepted. The first "Validez" keeps the entry and asks for it again, the
        // second compares the two and stores the code.
        give(code, &FrmPass::validezClicked);
        give(code, &FrmPass::validezClicked);
    }
    // The record as the next start-up reads it.
    QString lineWritten()
    {
        // The settings must be saved before the file is read, or the test would see an older
        // state. value() gives an empty string when the file is too short, so a missing line reads
        // like a line with no code.
        gene->quitSaveParam();
        return folder.readLines(QStringLiteral("REruz.ini")).value(Settings::AccessCode);
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data gives the rows of the one
// it is named after. The fixtures are local to the test functions, so each row starts from a new
// folder, window and set of fakes.
class TestFrmPass : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aNewCodeIsStoredHashedAndOpensOnlyWithItself_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the code") << "abc" << true;
        // Shares its length, first and last letters with "abc". The earlier form accepts such a
        // lookalike, the hashed one must refuse it.
        QTest::newRow("same length and ends") << "a1c" << false;
        QTest::newRow("other case") << "ABC" << false;
    }
    void aNewCodeIsStoredHashedAndOpensOnlyWithItself()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        PassFixture f;
        f.run(QStringLiteral("MnuCode"));
        // The buttons shown tell which state the window is in: "Validez" for a new code, the key
        // and "Changer" when a code is already stored.
        QVERIFY(f.pass().visible && f.pass().validezVisible && f.pass().annulerVisible);
        QVERIFY(!f.pass().cleVisible && !f.pass().changerVisible);
        QCOMPARE(f.pass().label1, FrmPass::newCodeText());
        f.setCode(QStringLiteral("abc"));
        QCOMPARE(f.fakes.dialogs.texts(), (QStringList{"SVP ,Veuillez confirmer votre code",
                                                       "Votre nouveau code est enregistré"}));
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Code"));
        QCOMPARE(f.fakes.sounds.played, QStringList{"Save.wav"});
        QVERIFY(!f.pass().visible);
        QVERIFY(f.line14().startsWith(QStringLiteral("$argon2id$")));
        // The main window keeps its own copy of the line. It must follow the settings, and the
        // file saved next must hold the same string.
        QCOMPARE(f.gene->labKod, f.line14());
        QCOMPARE(f.lineWritten(), f.line14());

        // Created after the code is set, so that it counts only what the start-up check below asks
        // for.
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.pass().askAtStartup();
        QVERIFY(f.pass().visible && f.pass().cleVisible && !f.pass().annulerVisible);
        QCOMPARE(f.pass().label1, FrmPass::instruction());
        f.give(typed, &FrmPass::keyClicked);
        QCOMPARE(f.pass().accessGranted(), opens);
        QCOMPARE(ended.size(), opens ? 0 : 1);
        QVERIFY(!f.pass().visible);
        // Only the last sound counts here, as setting the code has already played "Save.wav".
        QCOMPARE(f.fakes.sounds.played.last(), opens ? "Save.wav" : "MisImpos.wav");
    }

    // The earlier form cannot tell a code from its lookalikes ("aZc" opens "abc"): the code
    // typed is never stored in its place, or the owner could be locked out by a lookalike.
    // The user is told and asked for a new code, and may keep the old form for now.
    void anEarlierFormIsNeverReplacedByTheCodeTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the code") << "abc";
        QTest::newRow("a lookalike") << "aZc";
    }
    void anEarlierFormIsNeverReplacedByTheCodeTyped()
    {
        QFETCH(QString, typed);
        PassFixture f(QStringLiteral("a588"));
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.pass().askAtStartup();
        f.give(typed, &FrmPass::keyClicked);
        QVERIFY(f.pass().accessGranted());
        QCOMPARE(ended.size(), 0);
        // Exactly one box: being told about the earlier form replaces neither the access nor the
        // line, and no second message follows.
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QVERIFY(f.fakes.dialogs.last()->text.contains(QStringLiteral("forme ancienne")));
        QCOMPARE(f.fakes.dialogs.last()->icon, Icon::Exclamation);
        // Still open, now asking for the new code, and "Annuler" keeps the old one.
        QVERIFY(f.pass().visible && f.pass().validezVisible && f.pass().annulerVisible);
        QVERIFY(!f.pass().cleVisible && !f.pass().changerVisible);
        // The key just accepted must not stay in the box, or "Validez" would take it as the first
        // entry of the new code.
        QVERIFY(f.pass().text1().isEmpty());
        QCOMPARE(f.line14(), QStringLiteral("a588"));
        f.pass().annulerClicked();
        // Access was granted when the key was accepted, so giving up the new code does not take it
        // back.
        QVERIFY(!f.pass().visible && f.pass().accessGranted());
        // Lets the start-up go on after the access check, so the line read next has been through
        // both a start and a save.
        f.gene->startTimerFired();
        QCOMPARE(f.lineWritten(), QStringLiteral("a588"));
        QVERIFY(AccessCode::matches(f.lineWritten(), QStringLiteral("abc")));

        // Through "Changer de code" too, only the new code chosen replaces it.
        PassFixture g(QStringLiteral("a588"));
        g.pass().askAtStartup();
        // A lookalike passes this check as well, since the stored line is still in the earlier
        // form. Being accepted only opens the way to a new code and writes nothing.
        g.give(typed, &FrmPass::changerClicked);
        QCOMPARE(g.line14(), QStringLiteral("a588"));
        g.setCode(QStringLiteral("neuf"));
        QVERIFY(AccessCode::matches(g.line14(), QStringLiteral("neuf")));
        QVERIFY(!AccessCode::matches(g.line14(), typed));
    }

    void theNewCodeChosenAfterAnEarlierFormReplacesIt()
    {
        PassFixture f(QStringLiteral("a588"));
        f.pass().askAtStartup();
        f.give(QStringLiteral("abc"), &FrmPass::keyClicked);
        // No "Changer" is needed first: accepting a key on an earlier form leaves the window
        // waiting for the new code.
        f.setCode(QStringLiteral("Neuf42"));
        QVERIFY(!f.pass().visible && f.pass().accessGranted());
        QCOMPARE(f.fakes.dialogs.last()->text, QStringLiteral("Votre nouveau code est enregistré"));
        f.gene->startTimerFired();
        QVERIFY(AccessCode::matches(f.lineWritten(), QStringLiteral("Neuf42")));
        QVERIFY(!AccessCode::matches(f.lineWritten(), QStringLiteral("abc")));
    }

    // A line 14 that no code can open says so, and how to take it away, rather than asking
    // for a code at every start; nothing opens all the same.
    void anUnreadableStoredCodeIsSaidAndOpensNothing_data()
    {
        QTest::addColumn<QString>("stored");
        QString cut = AccessCode::store(QStringLiteral("abc"));
        // Takes off the last 20 characters, so the line still begins like an Argon2id string but
        // its hash is incomplete.
        cut.chop(20);
        QTest::newRow("an Argon2id string cut short") << cut;
        QTest::newRow("40,000 characters") << QString(40000, u'x');
        QTest::newRow("bytes that are not text") << QString::fromLatin1("\x01\x9d\xfe\x7f", 4);
        // One digit away from "a588", which "abc" opens: the line has the look of an earlier form,
        // yet is reported as unreadable.
        QTest::newRow("an earlier form no code gives") << "a587";
    }
    void anUnreadableStoredCodeIsSaidAndOpensNothing()
    {
        QFETCH(QString, stored);
        PassFixture f(stored);
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.pass().askAtStartup();
        // Nothing has been typed: askAtStartup itself shows the message and asks to quit.
        QCOMPARE(ended.size(), 1);
        QVERIFY(!f.pass().visible && !f.pass().accessGranted());
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        const QString said = f.fakes.dialogs.last()->text;
        QVERIFY2(said.contains(QStringLiteral("ne peut pas être lu")), qPrintable(said));
        QVERIFY2(said.contains(f.folder.dir.path(QStringLiteral("REruz.ini"))), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("15e ligne")), qPrintable(said));
        QCOMPARE(f.fakes.dialogs.last()->icon, Icon::Critical);
        // The line is left as it was found; taking it away is up to the user, who is told the file
        // and the line.
        QCOMPARE(f.line14(), stored);
    }

    void aWrongCodeAtStartUpEndsTheProgram_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("right") << "abc" << true;
        QTest::newRow("wrong") << "abd" << false;
        QTest::newRow("nothing typed") << "" << false;
    }
    void aWrongCodeAtStartUpEndsTheProgram()
    {
        QFETCH(QString, typed);
        QFETCH(bool, goesOn);
        PassFixture f;
        QStringList lines = Settings::defaultLines();
        // The code goes into the file while the fixture's settings still hold none. The file must
        // be written before start(), and the pass window sees the code because aboutBook shares
        // those settings.
        lines[Settings::AccessCode] = AccessCode::store(QStringLiteral("abc"));
        f.folder.writeLines(QStringLiteral("REruz.ini"), lines);
        Book aboutBook(f.folder.dir, f.settings);
        FrmAbout about(aboutBook, f.fakes.services());
        // Stands for the user at the access window: the check asks, types and answers in one go,
        // so start() has its result at once.
        about.setAccessCheck([&] {
            f.pass().askAtStartup();
            f.give(typed, &FrmPass::keyClicked);
            return f.pass().accessGranted();
        });
        // Starts at -1 so that a quit never requested cannot be taken for one requested with no
        // box shown.
        qsizetype boxesBeforeTheEnd = -1;
        // The slot runs while the signal is emitted, so it counts the boxes at that moment. A
        // count of 1 proves the refusal was shown before the end was requested; a count taken
        // afterwards could not tell the order.
        connect(f.gene.get(), &FrmGene::quitRequested, this,
                [&] { boxesBeforeTheEnd = f.fakes.dialogs.shown.size(); });
        QCOMPARE(about.start(), goesOn);
        QCOMPARE(about.timer().isActive(), goesOn);
        if (goesOn) {
            QVERIFY(f.fakes.dialogs.shown.isEmpty());
            return;
        }
        QCOMPARE(boxesBeforeTheEnd, 1);
        const auto *box = f.fakes.dialogs.last();
        QCOMPARE(box->text, QStringLiteral("Erreur de code, accès interdit"));
        QCOMPARE(box->title, QStringLiteral("Accès refusé"));
        QCOMPARE(box->icon, Icon::Critical);
        QCOMPARE(f.fakes.sounds.played, QStringList{"MisImpos.wav"});
        QVERIFY(!about.visible);
    }

    void noCodeStoredAsksNothing()
    {
        PassFixture f;
        f.folder.writeLines(QStringLiteral("REruz.ini"), Settings::defaultLines());
        Book aboutBook(f.folder.dir, f.settings);
        FrmAbout about(aboutBook, f.fakes.services());
        bool asked = false;
        // Assigns and returns true, so start() would succeed even if it asked; only the flag shows
        // whether it did.
        about.setAccessCheck([&] { return asked = true; });
        QVERIFY(about.start());
        QVERIFY(!asked);
    }

    void validezOnAnEmptyBoxRemovesTheCode()
    {
        PassFixture f(AccessCode::store(QStringLiteral("abc")));
        f.gene->startTimerFired();
        f.button(12);
        QVERIFY(f.pass().changerVisible && f.pass().cleVisible && !f.pass().validezVisible);
        f.give(QStringLiteral("abc"), &FrmPass::changerClicked);
        QVERIFY(f.pass().validezVisible && !f.pass().changerVisible);
        QVERIFY(f.pass().text1().isEmpty());
        // An empty first entry removes the code at once, with no confirmation asked.
        f.give({}, &FrmPass::validezClicked);
        QCOMPARE(f.fakes.dialogs.texts(),
                 (QStringList{"Rentrez le nouveau code ,(ou laisser le en blanc pour le "
                              "supprimer),et  Validez",
                              "Attention ,Vos Comptes ne sont plus protègés."}));
        QCOMPARE(f.fakes.dialogs.last()->icon, Icon::Exclamation);
        QCOMPARE(f.fakes.sounds.played.last(), QStringLiteral("Save.wav"));
        QVERIFY(!f.pass().visible);
        QVERIFY(f.line14().isEmpty());
        // The main window's copy must be emptied along with the settings.
        QVERIFY(f.gene->labKod.isEmpty());
        QVERIFY(f.lineWritten().isEmpty());
    }

    void changingTheCodeNeedsTheCurrentOne()
    {
        // Kept in a variable so that the line can be compared character for character after the
        // refusals.
        const QString before = AccessCode::store(QStringLiteral("abc"));
        PassFixture f(before);
        f.run(QStringLiteral("MnuCode"));
        f.give({}, &FrmPass::changerClicked);
        f.give(QStringLiteral("a1c"), &FrmPass::changerClicked);
        QCOMPARE(f.fakes.dialogs.texts(),
                 (QStringList{" Veuillez  rentrer le code actuel SVP.", "code erronné"}));
        QCOMPARE(f.fakes.dialogs.shown.at(0).icon, Icon::Exclamation);
        QCOMPARE(f.fakes.dialogs.shown.at(1).icon, Icon::Critical);
        // One sound for two refusals: an empty box only gets a reminder, a wrong code gets the
        // error sound too.
        QCOMPARE(f.fakes.sounds.played, QStringList{"MisImpos.wav"});
        // Refused, and still open on the same code.
        QVERIFY(f.pass().visible && f.pass().changerVisible && !f.pass().validezVisible);
        QCOMPARE(f.line14(), before);

        f.give(QStringLiteral("abc"), &FrmPass::changerClicked);
        f.setCode(QStringLiteral("xyz9"));
        QVERIFY(AccessCode::matches(f.line14(), QStringLiteral("xyz9")));
        QVERIFY(!AccessCode::matches(f.line14(), QStringLiteral("abc")));
    }

    void theCodeChangedAtStartUpLetsTheProgramOpen()
    {
        PassFixture f(QStringLiteral("a588"));
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.pass().askAtStartup();
        f.give(QStringLiteral("abc"), &FrmPass::changerClicked);
        f.setCode(QStringLiteral("neuf"));
        QVERIFY(!f.pass().visible);
        // At start-up, choosing the new code also grants the access; the key is not asked for
        // again.
        QVERIFY(f.pass().accessGranted());
        QCOMPARE(ended.size(), 0);
        f.gene->startTimerFired();
        QVERIFY(AccessCode::matches(f.lineWritten(), QStringLiteral("neuf")));
    }

    void aDifferentConfirmationStartsOver()
    {
        PassFixture f;
        f.pass().openFromMain();
        f.give(QStringLiteral("abc"), &FrmPass::validezClicked);
        // Differs from the first entry by its last letter, so nothing is stored and the window
        // stays open.
        f.give(QStringLiteral("abd"), &FrmPass::validezClicked);
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("Ce code est différent du premier, veuillez recommencer ."));
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Erreur"));
        QVERIFY(f.pass().visible && f.line14().isEmpty());
        // Both entries are gone: "abd" is now a first entry, asked to be confirmed.
        f.give(QStringLiteral("abd"), &FrmPass::validezClicked);
        QCOMPARE(f.fakes.dialogs.last()->text,
                 QStringLiteral("SVP ,Veuillez confirmer votre code"));
        f.give(QStringLiteral("abd"), &FrmPass::validezClicked);
        QVERIFY(AccessCode::matches(f.line14(), QStringLiteral("abd")));
    }

    void enterGivesWhatTheWindowAsksFor()
    {
        // With a code: the key. Wrong, and the program ends, from the main window too.
        PassFixture f(QStringLiteral("a588"));
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.pass().openFromMain();
        f.give(QStringLiteral("abd"), &FrmPass::enterPressed);
        QCOMPARE(f.fakes.dialogs.last()->text, QStringLiteral("Erreur de code, accès interdit"));
        QCOMPARE(ended.size(), 1);

        // Setting a code: Enter is "Validez", never a refused key.
        PassFixture g;
        // A wrong key would request the end, so this spy staying at 0 shows that Enter did not act
        // as the key.
        QSignalSpy notEnded(g.gene.get(), &FrmGene::quitRequested);
        g.pass().openFromMain();
        g.give(QStringLiteral("abc"), &FrmPass::enterPressed);
        g.give(QStringLiteral("abc"), &FrmPass::enterPressed);
        QVERIFY(AccessCode::matches(g.line14(), QStringLiteral("abc")));
        QCOMPARE(notEnded.size(), 0);
    }

    void quitterAnnulerEscapeAndHelp()
    {
        PassFixture f(QStringLiteral("a588"));
        QSignalSpy ended(f.gene.get(), &FrmGene::quitRequested);
        f.pass().openFromMain();
        f.pass().escapePressed(); // "Annuler" is there: the window closes
        QVERIFY(!f.pass().visible);
        QCOMPARE(ended.size(), 0);
        // The same window is opened again as at start-up, this time without "Annuler", which
        // changes what Escape does below.
        f.pass().askAtStartup();
        f.pass().aideClicked();
        QCOMPARE(f.fakes.help.topics, QList<int>{120});
        f.pass().escapePressed(); // no "Annuler" at start-up: "Quitter"
        QCOMPARE(ended.size(), 1);
        QVERIFY(!f.pass().accessGranted());
        QCOMPARE(f.line14(), QStringLiteral("a588"));
    }

    void theToolbarSavesAPendingEntryTheMenuDoesNot_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("linesAfter");
        // The sheet starts with one line and a debit of 40 is typed but not saved. The toolbar
        // saves it before opening the window, giving 2 lines; the menu leaves the sheet at 1.
        QTest::newRow("toolbar") << "CmdClas(12)" << 2;
        QTest::newRow("menu") << "MnuCode" << 1;
    }
    void theToolbarSavesAPendingEntryTheMenuDoesNot()
    {
        QFETCH(QString, command);
        QFETCH(int, linesAfter);
        EntryFixture f(SheetBuilder().add("01/01/2024", "0", "100").lines);
        f.edit(EntryPanel::Debit, QStringLiteral("40"));
        // The toolbar row goes through the button itself, the menu row through its command name.
        if (command == u"CmdClas(12)")
            f.button(12);
        else
            f.run(command);
        QCOMPARE(f.file().size(), linesAfter);
        QVERIFY(f.gene->pass.visible && f.gene->pass.annulerVisible);
    }

    void onlyLettersAndDigitsUpToTen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("keysPass"); // the filter of the box's keys
        QTest::newRow("letters and digits") << "aZ09"
                                            << "aZ09" << true;
        // The blank, the sign, the accented letter and the exclamation mark are dropped, the rest
        // closes up into "abc". Only unaccented letters count.
        QTest::newRow("blank, sign, accent") << "a b-é!c"
                                             << "abc" << false;
        // Cut after the tenth character, yet the key filter accepts it: that filter judges the
        // characters, not the length.
        QTest::newRow("eleven") << "abcdefghijk"
                                << "abcdefghij" << true;
    }
    void onlyLettersAndDigitsUpToTen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, keysPass);
        PassFixture f;
        f.pass().openFromMain();
        f.pass().setText1(typed);
        QCOMPARE(f.pass().text1(), kept);
        QCOMPARE(FrmPass::acceptInput(typed), keysPass);
    }
};

// Runs with a core application only, so nothing here may create a widget. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestFrmPass)
#include "tst_frmpass.moc"
