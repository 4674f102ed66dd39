#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

QRect inWindow(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// The least size a layout gives a widget: its minimum size where one is set, else its minimum
// size hint.
QSize leastSize(const QWidget *w)
{
    const QSize hint = w->minimumSizeHint();
    return {w->minimumWidth() > 0 ? w->minimumWidth() : hint.width(),
            w->minimumHeight() > 0 ? w->minimumHeight() : hint.height()};
}

QScreen *screenOfSize(QSize size)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->size() == size)
            return screen;
    return nullptr;
}

void placeOn(FrmGeneView &view, QScreen *screen)
{
    view.setScreen(screen);
    view.move(screen->availableGeometry().topLeft());
    view.placeOnScreen();
}

// A main window on account "A" with a sheet longer than the list, its second-currency
// fields shown: every row of the entry panel is there.
struct ScreenFixture : GeneFixture
{
    std::unique_ptr<FrmGeneView> view;

    // `loaded`: the sheet is read before the window is placed; otherwise the caller loads it
    // afterwards, as the start-up does.
    explicit ScreenFixture(bool loaded = true,
                           const QString &category = QStringLiteral("Alimentation"))
    {
        SheetBuilder b;
        for (int i = 0; i < 40; ++i)
            b.add("01/01/2024", "1", "0", "Alimentation", "P", category);
        accounts({"A"}, "A");
        sheet("A", b.lines);
        settings.setLine(Settings::DualEntry, QStringLiteral("1"));
        view = std::make_unique<FrmGeneView>(*gene);
        if (loaded)
            gene->load();
    }
    QWidget *child(const QString &name) const { return view->findChild<QWidget *>(name); }
};

} // namespace

// The main window on the screens it is laid out for, from 640 x 480 up: the platform of this
// test has four screens side by side (see main).
class TestScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window fits the screen it starts on and every control of it can be seen and
    // reached; on a small screen the entry panel wraps into two rows, each heading still over
    // its field.
    void everyControlFitsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("640 x 480") << QSize(640, 480) << true;
        QTest::newRow("800 x 600") << QSize(800, 600) << true;
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << false;
    }
    void everyControlFitsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, wrapped);
        QScreen *target = screenOfSize(screen);
        QVERIFY(target);
        ScreenFixture f;
        FrmGeneView &view = *f.view;
        placeOn(view, target);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(target->availableGeometry().contains(view.frameGeometry()));
        // The test platform lets a window be smaller than its layout needs; a desktop does not.
        const QSize frame = view.frameGeometry().size() - view.size();
        const QSize room = target->availableGeometry().size() - frame;
        QVERIFY(view.minimumSizeHint().boundedTo(room) == view.minimumSizeHint());
        view.centralWidget()->layout()->activate();

        QList<QWidget *> controls = f.child("Frame5")->findChildren<QWidget *>();
        controls << f.child("LabResultat") << f.child("Txteuro(2)") << f.child("List1");
        controls << f.child("Picture1")->findChildren<QWidget *>();
        for (const QWidget *w : std::as_const(controls)) {
            if (w->isVisible()) {
                QVERIFY2(view.rect().contains(inWindow(w)), qPrintable(w->objectName()));
                QVERIFY2(w->size().expandedTo(leastSize(w)) == w->size(),
                         qPrintable(w->objectName()));
            }
        }
        QVERIFY(f.child("Txteuro(3)")->isVisible());

        const QList<QPair<QString, QString>> headingOverField = {
            {"Heading(0)", "TxtSaisie(0)"}, {"Heading(1)", "TxtSaisie(3)"},
            {"Heading(2)", "TxtSaisie(4)"}, {"Heading(3)", "TxtSaisie(2)"},
            {"Heading(4)", "Combo2"},       {"Heading(5)", "Combo3"}};
        for (const auto &[heading, field] : headingOverField) {
            const QRect h = inWindow(f.child(heading));
            const QRect w = inWindow(f.child(field));
            QVERIFY2(h.left() == w.left() && h.bottom() < w.top() && w.top() - h.bottom() < 6,
                     qPrintable(heading));
        }
        const bool infoBelowDebit =
            inWindow(f.child("TxtSaisie(2)")).top() > inWindow(f.child("TxtSaisie(3)")).top();
        QCOMPARE(infoBelowDebit, wrapped);
    }

    // The entry panel stands whole at the bottom of the window, its frame and every control
    // inside it; below it there is only the window's margin.
    void entryPanelStandsWholeAtTheBottom_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("dualEntry");
        for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
            const QByteArray name =
                QByteArray::number(screen.width()) + " x " + QByteArray::number(screen.height());
            QTest::newRow(name) << screen << false;
            QTest::newRow(name + ", second currency") << screen << true;
        }
    }
    void entryPanelStandsWholeAtTheBottom()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, dualEntry);
        ScreenFixture f(false);
        f.settings.setLine(Settings::DualEntry,
                           dualEntry ? QStringLiteral("1") : QStringLiteral("0"));
        FrmGeneView &view = *f.view;
        placeOn(view, screenOfSize(screen));
        f.gene->load();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.centralWidget()->layout()->activate();
        QCOMPARE(f.child("Txteuro(3)")->isVisible(), dualEntry);

        auto *panel = static_cast<QFrame *>(f.child("Frame5"));
        const QRect frame = inWindow(panel);
        QVERIFY(view.rect().contains(frame));
        const int margin = view.centralWidget()->layout()->contentsMargins().bottom();
        QCOMPARE(view.rect().bottom() - frame.bottom(), margin);
        const QRect inside = panel->contentsRect();
        for (const QWidget *w : panel->findChildren<QWidget *>()) {
            if (w->isVisible() && w->parentWidget() == panel)
                QVERIFY2(inside.contains(w->geometry()), qPrintable(w->objectName()));
        }
    }

    // The panels laid over the sheet lie whole in the window, even on the smallest screen.
    void panelsFitTheWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("panel");
        QTest::newRow("accounts") << "MnuSupCompte"
                                  << "Frame2";
        QTest::newRow("labels") << "MnuLibelles"
                                << "Frame4";
        QTest::newRow("categories") << "MnuCategories"
                                    << "Frame3";
        QTest::newRow("currency") << "MnuEuro"
                                  << "Frame8";
    }
    void panelsFitTheWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, panel);
        ScreenFixture f;
        FrmGeneView &view = *f.view;
        placeOn(view, screenOfSize(QSize(640, 480)));
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(f.run(command));
        QWidget *shown = f.child(panel);
        QTRY_VERIFY(shown->isVisible());
        QVERIFY(view.centralWidget()->rect().contains(shown->geometry()));
        for (const QWidget *w : shown->findChildren<QWidget *>()) {
            if (w->isVisible())
                QVERIFY2(w->size().expandedTo(leastSize(w)) == w->size(),
                         qPrintable(w->objectName()));
        }
    }

    // The windows opened from the main window stand whole on the smallest screen a user of
    // this program has, their frame included, whatever size they are designed at.
    void windowsFitTheSmallScreen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("statements") << "MnuEtat"
                                    << "FrmEtat";
        QTest::newRow("budget") << "MnuBudget"
                                << "FrmEtat";
        QTest::newRow("calendar") << "MnuCalendrier"
                                  << "FrmCalend";
        QTest::newRow("statement preview") << "MnuImporter"
                                           << "FrmImport";
    }
    void windowsFitTheSmallScreen()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        ScreenFixture f;
        FrmGeneView &view = *f.view;
        QScreen *target = screenOfSize(QSize(800, 600));
        placeOn(view, target);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTemporaryDir outside;
        const QString statement = outside.filePath(QStringLiteral("releve.csv"));
        TestFolder::writeAt(statement,
                            "Date;Libelle;Debit;Credit\r\n03/12/2026;Boulangerie;4,50;\r\n");
        f.fakes.dialogs.files.append(statement);
        QVERIFY(f.run(command));
        auto *shown = view.findChild<QWidget *>(window);
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QRect area = target->availableGeometry();
        QTRY_VERIFY2(area.contains(shown->frameGeometry()),
                     qPrintable(QStringLiteral("%1 in %2")
                                    .arg(QString::number(shown->frameGeometry().width()),
                                         QString::number(area.width()))));
        const QSize frame = shown->frameGeometry().size() - shown->size();
        QVERIFY(shown->minimumSizeHint().boundedTo(area.size() - frame) ==
                shown->minimumSizeHint());
    }

    // On a screen wide enough, a sheet line shows whole, its longest category included, and
    // the headings span it, whether the sheet was read before the window was placed or after.
    void sheetLinesShowWholeOnAWideScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("loadedFirst");
        for (const QSize screen : {QSize(1280, 1024), QSize(1920, 1080)}) {
            const QByteArray name =
                QByteArray::number(screen.width()) + " x " + QByteArray::number(screen.height());
            QTest::newRow(name + ", read then placed") << screen << true;
            QTest::newRow(name + ", placed then read") << screen << false;
        }
    }
    void sheetLinesShowWholeOnAWideScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, loadedFirst);
        const QString longest = QStringLiteral("Alimentation familiale"); // 22 characters
        ScreenFixture f(loadedFirst, longest);
        FrmGeneView &view = *f.view;
        placeOn(view, screenOfSize(screen));
        if (!loadedFirst)
            f.gene->load();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.centralWidget()->layout()->activate();
        QListView *list = view.sheetList();
        const QString line = f.lines().first();
        QVERIFY(line.endsWith(longest));
        const int needed = list->fontMetrics().horizontalAdvance(line);
        QTRY_COMPARE(list->horizontalScrollBar()->maximum(), 0);
        QVERIFY(list->viewport()->width() > needed);
        QVERIFY(list->visualRect(list->model()->index(0, 0)).width() > needed);
        QWidget *headings = f.child("LabHeadings");
        QVERIFY(headings->width() > needed);
    }

    // The headings over the sheet move with its columns when a narrow window scrolls them.
    void sheetHeadingsScrollWithTheColumns()
    {
        ScreenFixture f;
        FrmGeneView &view = *f.view;
        placeOn(view, screenOfSize(QSize(800, 600)));
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QListView *list = view.sheetList();
        QScrollBar *bar = list->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QWidget *headings = f.child("LabHeadings");
        auto headingsInSheet = [&] {
            return inWindow(headings).left() - inWindow(list->viewport()).left() + bar->value();
        };
        const int before = headingsInSheet();
        bar->setValue(bar->maximum());
        QCOMPARE(headingsInSheet(), before);
    }
};

int main(int argc, char **argv)
{
    // Three screens at 96 dpi, whatever the machine running the test has.
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(R"({"windowFrameMargins": true, "screens": [
        {"name": "small", "x": 0, "y": 0, "width": 640, "height": 480, "logicalDpi": 96},
        {"name": "medium", "x": 640, "y": 0, "width": 800, "height": 600, "logicalDpi": 96},
        {"name": "large", "x": 1440, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96},
        {"name": "wide", "x": 2720, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    TestScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screens.moc"
