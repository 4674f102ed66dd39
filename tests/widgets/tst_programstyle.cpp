// The program's style: the images a menu bar builds but seldom shows are read at their first
// paint, so that building the main window maps no image-format plug-in, and they look the same.
#include "support/ProcessMaps.h"
#include "ui/widgets/ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

class TestProgramStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(new ProgramStyle); }

    // First: it needs a process that has read no image yet.
    void menuBarBuiltWithoutImagePlugins()
    {
        QVERIFY(!mappedInThisProcess("/imageformats/"));
        QMainWindow window;
        for (const char *title : {"&Fichiers", "&Comptes", "&Outils", "&Aide"})
            window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("x"));
        window.resize(640, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.grab();
        QVERIFY(!mappedInThisProcess("/imageformats/"));
    }

    // The extension button, once shown, has the desktop style's own image.
    void extensionButtonLooksTheSame_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    }
    void extensionButtonLooksTheSame()
    {
        QFETCH(int, which);
        const auto pixmap = QStyle::StandardPixmap(which);
        auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(style);
        const QIcon deferred = style->standardIcon(pixmap);
        const QIcon own = style->baseStyle()->standardIcon(pixmap);
        QVERIFY(!own.isNull());
        QVERIFY(!deferred.isNull());
        for (const int side : {8, 16, 32}) {
            QCOMPARE(deferred.actualSize(QSize(side, side)), own.actualSize(QSize(side, side)));
            QCOMPARE(deferred.pixmap(side, side).toImage(), own.pixmap(side, side).toImage());
            QCOMPARE(deferred.pixmap(QSize(side, side), 2.0).toImage(),
                     own.pixmap(QSize(side, side), 2.0).toImage());
        }
        QCOMPARE(deferred.availableSizes(), own.availableSizes());
    }

    // A menu bar too narrow for its menus shows the button, painted with that image.
    void narrowMenuBarShowsItsExtension()
    {
        QMainWindow window;
        for (int i = 0; i < 12; ++i)
            window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i));
        window.resize(160, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *extension =
            window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(extension);
        QTRY_VERIFY(extension->isVisible());
        QVERIFY(!extension->icon().isNull());
        const QImage shown = extension->grab().toImage();
        QVERIFY(!shown.isNull());
    }
};

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
