#include "ui/widgets/Application.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

// The window icon is the program's SVG drawn at build time: each size a window manager is
// given must be that SVG as Qt draws it, so that a stale drawing, a size missing or pixels
// read in the wrong byte order show here rather than as a broken icon on the desktop.
class TestWindowIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSizesGivenForAScalableIcon()
    {
        const QList<QSize> sizes = Application::windowIcon().availableSizes();
        QCOMPARE(sizes.size(), 4);
        for (int side : {16, 32, 64, 128})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }

    void eachSizeIsTheSvgAsDrawn_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {16, 32, 64, 128})
            QTest::newRow(qPrintable(QString::number(side))) << side;
    }
    void eachSizeIsTheSvgAsDrawn()
    {
        QFETCH(int, side);
        QImage expected(side, side, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        QSvgRenderer(QStringLiteral(":/icons/tirelyx.svg")).render(&painter);
        painter.end();
        const QImage shown = Application::windowIcon()
                                 .pixmap(QSize(side, side))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.size(), QSize(side, side));
        // Not blank: a drawing that failed would match nothing but an empty SVG.
        QVERIFY(qAlpha(shown.pixel(side / 2, side / 2)) > 0);
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
