// One gesture of the user, one repaint of each view and one sound: the windows' change
// notices and the cues are counted over whole gestures.
#include "support/EntryFixture.h"
#include "ui/Cues.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Counts, over one gesture, the change notices of the book and of every window of the main
// window, and the cues played.
class GestureCount
{
public:
    explicit GestureCount(GeneFixture &f) : m_f(f)
    {
        FrmGene &g = *f.gene;
        watch(QStringLiteral("FrmGene"), g);
        watch(QStringLiteral("entry"), g.entry);
        watch(QStringLiteral("accountPanel"), g.accountPanel);
        watch(QStringLiteral("frame4"), g.frame4);
        watch(QStringLiteral("frame3"), g.frame3);
        watch(QStringLiteral("currency"), g.currency);
        watch(QStringLiteral("toolbar"), g.toolbar);
        watch(QStringLiteral("frame12"), g.frame12);
        watch(QStringLiteral("frame9"), g.frame9);
        watch(QStringLiteral("frame11"), g.frame11);
        watch(QStringLiteral("futur"), g.futur);
        watch(QStringLiteral("pass"), g.pass);
        m_spies.push_back(
            {QStringLiteral("book"), std::make_unique<QSignalSpy>(&f.book, &Book::changed)});
        m_spies.push_back({QStringLiteral("selection"),
                           std::make_unique<QSignalSpy>(&g, &FrmGene::selectionChanged)});
        m_cuesBefore = f.fakes.sounds.played.size();
    }

    int notices(const QString &name) const
    {
        for (const auto &[n, spy] : m_spies)
            if (n == name)
                return int(spy->count());
        return -1;
    }
    // Every window and the book told at most once.
    QStringList toldTwice() const
    {
        QStringList out;
        for (const auto &[n, spy] : m_spies)
            if (spy->count() > 1)
                out.append(n + u' ' + QString::number(spy->count()));
        return out;
    }
    QStringList cues() const { return m_f.fakes.sounds.played.mid(m_cuesBefore); }

private:
    template <typename Window> void watch(const QString &name, Window &window)
    {
        m_spies.push_back({name, std::make_unique<QSignalSpy>(&window, &Window::changed)});
    }

    GeneFixture &m_f;
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
    qsizetype m_cuesBefore = 0;
};

} // namespace

class TestGestures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedEntry_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("chronological");
        QTest::newRow("button Enregistrer") << "button" << false;
        QTest::newRow("menu &Enregistrer") << "menu" << false;
        QTest::newRow("button, chronological order on") << "button" << true;
    }
    // A new operation typed and saved: the sheet, the result and the entry each repainted
    // once, and "save.wav" once.
    void savedEntry()
    {
        QFETCH(QString, how);
        QFETCH(bool, chronological);
        EntryFixture f(SheetBuilder().add("01/01/2024", "0", "100", "Report").lines);
        if (chronological)
            QVERIFY(f.run(QStringLiteral("MnuChrono")));
        f.edit(EntryPanel::Cheque, QStringLiteral("12"));
        f.entry().comboPicked(EntryPanel::LabelCombo, QStringLiteral("Loyer"));
        f.edit(EntryPanel::Debit, QStringLiteral("12.5"));
        GestureCount count(f);
        if (how == u"menu")
            QVERIFY(f.run(QStringLiteral("MnuEnregistrer")));
        else
            f.entry().commandSave();
        QCOMPARE(f.file().size(), 2);
        QVERIFY2(count.toldTwice().isEmpty(), qPrintable(count.toldTwice().join(u',')));
        QCOMPARE(count.notices(QStringLiteral("FrmGene")), 1);
        QCOMPARE(count.notices(QStringLiteral("entry")), 1);
        QCOMPARE(count.notices(QStringLiteral("book")), 1);
        QCOMPARE(count.cues(), QStringList{"save.wav"});
    }

    // A click on an account of the chooser: the account shown, each view repainted once,
    // one cue.
    void accountOpened()
    {
        GeneFixture f;
        f.accounts({"A", "B"}, "A");
        f.sheet("A", SheetBuilder().add("01/01/2024", "0", "100", "Report").lines);
        f.sheet("B", SheetBuilder().add("02/01/2024", "0", "50", "Report").lines);
        f.gene->load();
        GestureCount count(f);
        f.gene->accountChosen(QStringLiteral("B"));
        QCOMPARE(f.book.account(), QStringLiteral("B"));
        QCOMPARE(f.gene->labResultat, QStringLiteral("50.00"));
        QVERIFY2(count.toldTwice().isEmpty(), qPrintable(count.toldTwice().join(u',')));
        QCOMPARE(count.notices(QStringLiteral("FrmGene")), 1);
        QCOMPARE(count.notices(QStringLiteral("entry")), 1);
        QCOMPARE(count.notices(QStringLiteral("book")), 1);
        QCOMPARE(count.cues(), QStringList{"save.wav"});
    }

    // A box in the middle of a gesture stands over views that show where it stands: here the
    // account opened, its label list unreadable.
    void boxInTheMiddleOfAGesture()
    {
        GeneFixture f;
        f.accounts({"A", "B"}, "A");
        f.sheet("A", SheetBuilder().add("01/01/2024", "0", "100", "Report").lines);
        f.sheet("B", SheetBuilder().add("02/01/2024", "0", "50", "Report").lines);
        f.gene->load();
        QVERIFY(QDir(f.folder.dir.path(QString())).mkpath(QStringLiteral("Cfdat/Libell.dat")));
        GestureCount count(f);
        int bookAtBox = -1;
        qsizetype selectionAtBox = -2;
        f.fakes.dialogs.onShow = [&] {
            bookAtBox = count.notices(QStringLiteral("book"));
            selectionAtBox = count.notices(QStringLiteral("selection")) ? f.gene->selectedLine : -2;
        };
        f.gene->accountChosen(QStringLiteral("B"));
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Listes"));
        QCOMPARE(bookAtBox, 1);      // the sheet of B behind the box
        QCOMPARE(selectionAtBox, 0); // its line current
        // Once before the box and once at the end, at most.
        QVERIFY(count.notices(QStringLiteral("FrmGene")) <= 2);
        QCOMPARE(count.notices(QStringLiteral("book")), 1);
        QCOMPARE(count.cues(), QStringList{"save.wav"});
    }

    // Outside a gesture every cue plays; inside one, each cue once whatever its case, and the
    // next gesture plays it again.
    void cuesOnceAGesture()
    {
        TestFolder folder;
        Settings settings;
        Book book(folder.dir, settings);
        FakeSounds sounds;
        Cues cues(book, &sounds);
        cues.play(QStringLiteral("save.wav"));
        cues.play(QStringLiteral("save.wav"));
        QCOMPARE(sounds.played.size(), 2);
        sounds.played.clear();
        {
            Book::Batch gesture(book);
            cues.play(QStringLiteral("Save.wav"));
            {
                Book::Batch inner(book);
                cues.play(QStringLiteral("save.wav"));
                cues.play(QStringLiteral("Error.wav"));
            }
            cues.play(QStringLiteral("SAVE.WAV"));
        }
        QCOMPARE(sounds.played, (QStringList{"Save.wav", "Error.wav"}));
        {
            Book::Batch gesture(book);
            cues.play(QStringLiteral("save.wav"));
        }
        QCOMPARE(sounds.played.size(), 3);
    }

    // A tick in the multi-account panel: the panel repainted once, the cue once.
    void tick()
    {
        GeneFixture f;
        f.accounts({"Courant", "Visa(CO)"}, "Courant");
        f.sheet("Courant", SheetBuilder()
                               .add("01/01/2024", "0", "100", "Report", "E")
                               .add("02/01/2024", "10", "0", "Essence")
                               .lines);
        f.sheet("Visa(CO)", SheetBuilder().add("04/01/2024", "7", "0", "Cinema").lines);
        f.gene->load();
        QVERIFY(f.run(QStringLiteral("MnuSelMultiple")));
        f.gene->frame9.toggle(0);
        f.gene->frame9.toggle(1);
        f.gene->frame9.ok();
        f.gene->frame11.lineClicked(0);
        GestureCount count(f);
        QVERIFY(f.run(QStringLiteral("MnuPointer")));
        QVERIFY2(count.toldTwice().isEmpty(), qPrintable(count.toldTwice().join(u',')));
        QCOMPARE(count.notices(QStringLiteral("frame11")), 1);
        QCOMPARE(count.cues(), QStringList{"save.wav"});
    }
};

QTEST_GUILESS_MAIN(TestGestures)
#include "tst_gestures.moc"
