/*
 * Registers small made-up entries in a command table and checks what the menus and the toolbar
 * would read back from it. Entries are added, looked up by menu, slot or id, and then run; running
 * one decides whether a sound cue is reported and how many change signals go out. A fresh fixture
 * per test supplies the book behind the table and records the cues, so no sound is played.
 */
#include "app/Book.h"
#include "app/Settings.h"
#include "support/TestFolder.h"
#include "ui/CommandTable.h"
#include "ui/WindowState.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Members are built in declaration order, so the folder and settings come before the book made
// from them, and the cue list before the table whose callback appends to it. The callback captures
// this, so a fixture must not be copied or moved.
struct TableFixture
{
    TestFolder folder;
    Settings settings;
    Book book{folder.dir, settings};
    QStringList cues;
    CommandTable table{book, [this](const QString &cue) { cues.append(cue); }};

    // Left without a run function, the entry is a placeholder: it is listed in its menu but
    // disabled.
    Command item(const QString &id, int position, std::function<bool()> run = {})
    {
        Command c;
        c.id = id;
        c.caption = id;
        c.menu = QStringLiteral("M");
        c.position = position;
        c.run = std::move(run);
        return c;
    }
    QStringList ids(const QList<const Command *> &commands) const
    {
        QStringList names;
        for (const Command *c : commands)
            names.append(c->id);
        return names;
    }
};

} // namespace

// The table that the menus, the toolbar and their dispatch are built from.
class TestCommandTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesStandInTheirOrderWhoeverRegistersThem()
    {
        TableFixture f;
        f.table.add(f.item(QStringLiteral("c"), 30));
        f.table.add(f.item(QStringLiteral("a"), 10));
        f.table.add(f.item(QStringLiteral("b"), 20));
        QCOMPARE(f.ids(f.table.items(QStringLiteral("M"))), (QStringList{"a", "b", "c"}));
        Command button = f.item(QStringLiteral("CmdClas(4)"), 0);
        // With no menu the entry stands on the toolbar alone, so menu M still counts three items
        // below.
        button.menu.clear();
        button.toolbarSlot = 4;
        button.toolbarPosition = 5;
        f.table.add(button);
        QCOMPARE(f.ids(f.table.toolbar()), QStringList{"CmdClas(4)"});
        QCOMPARE(f.table.button(4)->id, QStringLiteral("CmdClas(4)"));
        QCOMPARE(f.ids(f.table.items(QStringLiteral("M"))).size(), 3);
        // An item of the menu bar itself is in no menu, and no menu's item is on the bar.
        f.table.add(Command::menuBarItem(40, QStringLiteral("Aide"), QStringLiteral("     ?")));
        // The toolbar entry has an empty menu too, yet it is not taken for an item of the menu
        // bar.
        QCOMPARE(f.ids(f.table.items(QString())), QStringList{"Aide"});
        QCOMPARE(f.ids(f.table.items(QStringLiteral("M"))).size(), 3);
    }

    void aBuiltWindowTakesThePlaceOfItsPlaceholder()
    {
        TableFixture f;
        f.table.add(f.item(QStringLiteral("x"), 10));
        QVERIFY(!CommandTable::isEnabled(*f.table.find(QStringLiteral("x"))));
        QVERIFY(!f.table.hasBuiltItem(QStringLiteral("M")));
        QVERIFY(!f.table.run(QStringLiteral("x")));
        // The same id replaces the first entry instead of adding a second, so the menu still holds
        // one item.
        f.table.add(f.item(QStringLiteral("x"), 10, [] { return true; }));
        QCOMPARE(f.table.items(QStringLiteral("M")).size(), 1);
        QVERIFY(f.table.hasBuiltItem(QStringLiteral("M")));
        QVERIFY(f.table.run(QStringLiteral("x")));
    }

    // The toolbar's rule: "save.wav" when the action went through, and only then.
    void cueRule_data()
    {
        QTest::addColumn<bool>("cue");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QStringList>("cues");
        QTest::newRow("went through") << true << true << true << 1 << QStringList{"save.wav"};
        QTest::newRow("refused") << true << false << true << 1 << QStringList();
        QTest::newRow("no cue of its own") << false << true << true << 1 << QStringList();
        QTest::newRow("disabled") << true << true << false << 0 << QStringList();
    }
    void cueRule()
    {
        QFETCH(bool, cue);
        QFETCH(bool, done);
        QFETCH(bool, enabled);
        TableFixture f;
        int runs = 0;
        Command c = f.item(QStringLiteral("x"), 10, [&] {
            ++runs;
            return done;
        });
        c.cue = cue;
        c.enabled = [enabled] { return enabled; };
        f.table.add(c);
        // Running reports success only if the entry was enabled and its action returned true; a
        // disabled one is not even called, hence 0 runs in that row.
        QCOMPARE(f.table.run(QStringLiteral("x")), enabled && done);
        QTEST(runs, "runs");
        QTEST(f.cues, "cues");
    }

    void aCommandIsOneChangeOfTheBook()
    {
        TableFixture f;
        QSignalSpy changed(&f.book, &Book::changed);
        // Three separate edits of the book inside one action must reach listeners as a single
        // change.
        f.table.add(f.item(QStringLiteral("x"), 10, [&] {
            f.book.setAccount(QStringLiteral("A"));
            f.book.addLabel(QStringLiteral("L"));
            f.book.clearSheet();
            return true;
        }));
        // Created after the entry is added, so that only signals caused by the run are counted.
        QSignalSpy states(&f.table, &CommandTable::statesChanged);
        f.table.run(QStringLiteral("x"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(states.size(), 1);
    }

    void ownersChangesRepaintTheStates()
    {
        TableFixture f;
        WindowState window;
        Command c = f.item(QStringLiteral("x"), 10);
        c.owner = &window;
        f.table.add(c);
        f.table.add(c); // one connection per window, however many entries it has
        QSignalSpy states(&f.table, &CommandTable::statesChanged);
        window.notifyChanged();
        QCOMPARE(states.size(), 1);
    }

    // With true, a panel marked panelSurvivesReset is left alone; with false, both are hidden.
    void panelsAreHiddenWhenTheSheetComesInFront()
    {
        TableFixture f;
        QStringList hidden;
        Command a = f.item(QStringLiteral("a"), 10);
        a.hidePanel = [&] { hidden.append(QStringLiteral("a")); };
        Command b = f.item(QStringLiteral("b"), 20);
        b.hidePanel = [&] { hidden.append(QStringLiteral("b")); };
        b.panelSurvivesReset = true;
        f.table.add(a);
        f.table.add(b);
        f.table.hidePanels(true);
        QCOMPARE(hidden, QStringList{"a"});
        hidden.clear();
        f.table.hidePanels(false);
        QCOMPARE(hidden, (QStringList{"a", "b"}));
    }
};

// The tests need no display, so a core application is enough. The class declares Q_OBJECT in a
// .cpp file, which is why the generated moc code is included after it.
QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
