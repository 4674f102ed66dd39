#include "support/FuturFixture.h"
#include "ui/widgets/calendar/FrmCalendView.h"
#include "ui/widgets/calendar/MonthGridView.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

struct ViewFixture : FuturFixture
{
    FrmGeneView view{*gene};
    FrmCalendView *window = nullptr;

    ViewFixture()
    {
        planned({op("05/03/2026", "Mensuel", "Loyer", "10.00", "0.00", "CCP", {})});
        run(QStringLiteral("MnuCalendrier"));
        window = view.findChild<FrmCalendView *>(QStringLiteral("FrmCalend"));
    }
    template <typename T = QWidget> T *child(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    // The centre of the cell of a day of the year shown.
    QPoint centreOf(int month, const QDate &day) const
    {
        return window->month(month)->cellRect(MonthGrid::cellOf(day)).center();
    }
};

} // namespace

// The calendar window on screen: it shows and hides with the logic, its year list and its
// grids reach it, and a new year costs one render and one paint a month.
class TestFrmCalendView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void composition()
    {
        ViewFixture f;
        QVERIFY(f.window && f.window->isVisible());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Calendriers  de 1900 à 2040"));
        auto *list1 = f.child<QListWidget>(QStringLiteral("List1"));
        QCOMPARE(list1->count(), 141);
        QCOMPARE(list1->currentItem()->text(), QStringLiteral("2026"));

        // Three rows of four month panels, in calendar order, each over its grid.
        const QStringList grids{"janv", "Fevr", "Mar",  "Avr", "Iam",  "Jun",
                                "Jul",  "Aou",  "Sept", "Oct", "Nove", "Dec"};
        for (int m = 1; m <= 12; ++m) {
            auto *frame = f.child<QGroupBox>(QStringLiteral("Frame(%1)").arg(m));
            QCOMPARE(frame->title(), FrmCalend::monthCaption(m));
            QCOMPARE(f.window->month(m)->objectName(), grids[m - 1]);
            QCOMPARE(f.window->month(m)->parentWidget(), frame);
            if (m > 1) {
                auto *before = f.child<QGroupBox>(QStringLiteral("Frame(%1)").arg(m - 1));
                if ((m - 1) % 4 == 0)
                    QVERIFY(frame->y() > before->y());
                else
                    QVERIFY(frame->x() > before->x() && frame->y() == before->y());
            }
        }
        QStringList buttons;
        for (const char *name : {"CmdCalendFutur", "Command4", "Cmdfont", "Command1"})
            buttons.append(f.child<QPushButton>(QString::fromLatin1(name))->text());
        QCOMPARE(buttons, (QStringList{"Op.Futures", "Imprimer", "Aide", "Fermer"}));
        QVERIFY(!f.child(QStringLiteral("Frame1"))->isVisible());

        // Every control that takes the focus says what it is.
        for (QWidget *w : f.window->findChildren<QWidget *>())
            if (w->focusPolicy() != Qt::NoFocus && w->accessibleName().isEmpty())
                QFAIL(qPrintable(QStringLiteral("no accessible name: ") + w->objectName() +
                                 QStringLiteral(" (") + w->metaObject()->className() + u')'));
    }

    // Moving from one year to the next renders once and paints each month once.
    void newYearRepaintsOnce()
    {
        ViewFixture f;
        auto *list1 = f.child<QListWidget>(QStringLiteral("List1"));
        QTRY_VERIFY_WITH_TIMEOUT(f.window->month(12)->paintCount() > 0, 10000);
        QCoreApplication::processEvents();
        for (int year : {2008, 1900, 2040}) {
            const int renders = f.window->renderCount();
            QList<int> paints;
            for (int m = 1; m <= 12; ++m)
                paints.append(f.window->month(m)->paintCount());
            list1->setCurrentRow(year - 1900);
            QCOMPARE(f.gene->calendar.list1, QString::number(year));
            QCOMPARE(f.window->renderCount(), renders + 1);
            QTRY_VERIFY_WITH_TIMEOUT(f.window->month(12)->paintCount() > paints[11], 10000);
            QCoreApplication::processEvents();
            for (int m = 1; m <= 12; ++m)
                QCOMPARE(f.window->month(m)->paintCount(), paints[m - 1] + 1);
        }
    }

    // A double-click on the 5th of March lists its operation over the grids; the panel's
    // "&Fermer" puts it away.
    void listingADay()
    {
        ViewFixture f;
        MonthGridView *march = f.window->month(3);
        QTest::mouseDClick(march, Qt::LeftButton, {}, f.centreOf(3, QDate(2026, 3, 5)));
        auto *frame1 = f.child(QStringLiteral("Frame1"));
        QVERIFY(frame1->isVisible());
        QCOMPARE(f.child<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("05/03/2026"));
        auto *list2 = f.child<QListWidget>(QStringLiteral("List2"));
        QCOMPARE(list2->count(), 1);
        QCOMPARE(list2->item(0)->text(), QStringLiteral("05/03/2026   Loyer"));
        QTest::mouseClick(f.child<QLabel>(QStringLiteral("Label1")), Qt::LeftButton);
        QCOMPARE(list2->count(), 2);
        QTest::mouseClick(f.child<QPushButton>(QStringLiteral("CmdFermer")), Qt::LeftButton);
        QVERIFY(!frame1->isVisible());
        QCOMPARE(list2->count(), 0);

        // The keyboard reaches the days too: Enter on the cell the arrows moved to.
        march->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(march, Qt::Key_Right);
        QTest::keyClick(march, Qt::Key_Return);
        QVERIFY(frame1->isVisible());
        QCOMPARE(f.child<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("05/03/2026"));
        // A click on the window's background hides the panel.
        QTest::mouseClick(f.window, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!frame1->isVisible());
    }

    void closeBoxIsFermer()
    {
        ViewFixture f;
        f.child<QListWidget>(QStringLiteral("List1"))->setCurrentRow(0);
        QVERIFY(f.window->close() == false);
        QVERIFY(!f.window->isVisible());
        QVERIFY(!f.gene->calendar.loaded);
        f.run(QStringLiteral("CmdClas(0)"));
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.child<QListWidget>(QStringLiteral("List1"))->currentItem()->text(),
                 QStringLiteral("2026"));
    }
};

QTEST_MAIN(TestFrmCalendView)
#include "tst_frmcalendview.moc"
