/*
 * Runs the sorted-view commands on a four-line sheet and checks the panel's widgets against the
 * state behind them. The view is built on the fixture's own gene object, so commands run on the
 * fixture show in the panel and a double click there changes the fixture's selection.
 */
#include "support/EntryFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

// Days run from 01 to 28 and start again, so a long sheet keeps valid dates; even rows are Essai,
// odd ones Loyer.
QStringList sheetOf(int lines)
{
    SheetBuilder b;
    for (int i = 0; i < lines; ++i)
        b.add(QStringLiteral("%1/01/2024").arg(i % 28 + 1, 2, 10, QChar(u'0')), "1", "0",
              i % 2 ? QStringLiteral("Loyer") : QStringLiteral("Essai"));
    return b.lines;
}

} // namespace

// The sorted-view panel on screen.
class TestSortedViewPanelView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelShowsTheViewAndOpensALine()
    {
        EntryFixture f(sheetOf(4));
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *panel = view.findChild<QWidget *>(QStringLiteral("Frame12"));
        auto *list6 = panel->findChild<QListView *>(QStringLiteral("List6"));
        auto *combo4 = panel->findChild<QComboBox *>(QStringLiteral("Combo4"));
        f.run("MnuEnCours");
        QVERIFY(panel->isVisible() && !combo4->isVisible());
        QCOMPARE(list6->model()->rowCount(), f.gene->frame12.list6.size());
        QCOMPARE(list6->font().family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(list6->font().pointSizeF(), 8.25);

        const int row = int(f.gene->frame12.list6.positions.indexOf(3));
        const QRect at = list6->visualRect(list6->model()->index(row, 0));
        QTest::mouseClick(list6->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(list6->viewport(), Qt::LeftButton, {}, at.center());
        QVERIFY(!panel->isVisible());
        QCOMPARE(f.entry().pickedRow(), 3);
        QCOMPARE(f.gene->selectedLine, 3);

        f.run("MnuParLibelles");
        QVERIFY(combo4->isVisible());
        QCOMPARE(combo4->currentIndex(), -1);
        // Qt emits activated only for a user's choice, not for an index set from code, so the
        // signal is sent by hand.
        Q_EMIT combo4->activated(combo4->findText(QStringLiteral("Loyer")));
        QCOMPARE(list6->model()->rowCount(), 8);
        panel->findChild<QPushButton *>(QStringLiteral("CmdFermer"))->click();
        QVERIFY(!panel->isVisible());
    }
};

QTEST_MAIN(TestSortedViewPanelView)
#include "tst_sortedviewpanelview.moc"
