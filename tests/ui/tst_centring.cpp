/*
 * Checks the centring arithmetic as plain functions from sizes to positions, with no window on
 * screen. Half of the leftover width and height places a window on the screen or a panel in a
 * window, and data rows feed those two cases. The last test goes through formatScreen, which
 * centres the panels in the room inside the window, not in the window's own size.
 */
#include "ui/Centring.h"

#include <QTest>

class TestCentring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centreWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("at");
        // 1024 x 768 pixels at 15 twips a pixel, the designed window.
        QTest::newRow("designed window, twips")
            << QSize(15360, 11520) << QSize(9570, 6615) << QPoint(2895, 2452);
        QTest::newRow("same size") << QSize(800, 600) << QSize(800, 600) << QPoint(0, 0);
        // (801 - 100) / 2 is 350.5 and (601 - 100) / 2 is 250.5; both halves are dropped.
        QTest::newRow("odd difference rounds down")
            << QSize(801, 601) << QSize(100, 100) << QPoint(350, 250);
    }
    void centreWindow()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(QPoint, at);
        QCOMPARE(Centring::centreWindow(screen, window), at);
    }

    void centrePanel_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("inside") << QSize(9570, 6615) << QSize(6000, 4000) << QPoint(1785, 1307);
        QTest::newRow("panel as wide as the window")
            << QSize(9975, 6615) << QSize(9975, 3000) << QPoint(0, 1807);
        // A panel larger than the window would lose its caption above the window's top.
        QTest::newRow("panel taller than the window")
            << QSize(640, 400) << QSize(500, 600) << QPoint(70, 0);
    }
    void centrePanel()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, panel);
        QFETCH(QPoint, at);
        QCOMPARE(Centring::centrePanel(window, panel), at);
    }

    void formatScreenCentresWindowThenPanelsInTheirRoom()
    {
        // The third size is the panels' room: (600 - 200) / 2 = 200 and (400 - 100) / 2 = 150.
        // Measured against the 640 x 480 window the first panel would stand at (220, 190).
        const auto placement = Centring::formatScreen(
            QSize(1280, 1024), QSize(640, 480), QSize(600, 400), {QSize(200, 100), QSize(600, 50)});
        QCOMPARE(placement.window, QPoint(320, 272));
        QCOMPARE(placement.panels, (QList<QPoint>{QPoint(200, 150), QPoint(0, 175)}));
    }
};

QTEST_GUILESS_MAIN(TestCentring)
#include "tst_centring.moc"
