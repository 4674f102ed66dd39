#include "ui/widgets/services/WidgetDialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// The boxes on screen answer from the keyboard: Enter takes the default button ("Oui" for
// a question, "OK" for a message), Escape answers "Non".
class TestWidgetDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyboardAnswers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("captions");
        const QStringList yesNo{"Oui", "Non"};
        QTest::newRow("question, Enter") << int(Dialogs::Buttons::YesNo) << int(Qt::Key_Return)
                                         << int(Dialogs::Answer::Yes) << yesNo;
        QTest::newRow("question, Escape") << int(Dialogs::Buttons::YesNo) << int(Qt::Key_Escape)
                                          << int(Dialogs::Answer::No) << yesNo;
        QTest::newRow("message, Enter") << int(Dialogs::Buttons::Ok) << int(Qt::Key_Return)
                                        << int(Dialogs::Answer::Ok) << QStringList{"OK"};
        QTest::newRow("ok or cancel, Escape")
            << int(Dialogs::Buttons::OkCancel) << int(Qt::Key_Escape)
            << int(Dialogs::Answer::Cancel) << QStringList{"OK", "Annuler"};
    }
    void keyboardAnswers()
    {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(int, answer);
        QFETCH(QStringList, captions);
        WidgetDialogs dialogs;
        QStringList seen;
        QString title;
        QTimer::singleShot(50, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            for (QAbstractButton *b : box->buttons())
                seen.append(b->text());
            QTest::keyClick(box, Qt::Key(key));
        });
        const auto got = dialogs.message(QStringLiteral("Continuer ?"), QString(),
                                         Dialogs::Icon::Question, Dialogs::Buttons(buttons));
        QCOMPARE(int(got), answer);
        seen.sort();
        captions.sort();
        QCOMPARE(seen, captions);
        QCOMPARE(title, QStringLiteral("Tirelyx"));
    }

    // A box goes over the window the user is in, but never over the about window, which it
    // would bring back in front of the main window when it closes.
    void boxesStandOverTheWindowInUse_data()
    {
        QTest::addColumn<QString>("activeName");
        QTest::addColumn<bool>("overMain");
        QTest::newRow("another window of the program") << "frmfutur" << false;
        QTest::newRow("the about window") << "frmAbout" << true;
    }
    void boxesStandOverTheWindowInUse()
    {
        QFETCH(QString, activeName);
        QFETCH(bool, overMain);
        QWidget main;
        QWidget other;
        other.setObjectName(activeName);
        main.show();
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        WidgetDialogs dialogs(&main);
        QWidget *owner = nullptr;
        QTimer::singleShot(50, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            owner = box->parentWidget();
            QTest::keyClick(box, Qt::Key_Return);
        });
        dialogs.inform(QStringLiteral("Bonjour"));
        QCOMPARE(owner, overMain ? &main : &other);
    }

    // Before the main window is up (the questions of the start), a box stands in the middle
    // of the screen, not where the main window lies hidden.
    void aBoxBeforeTheMainWindowIsUpIsCentred()
    {
        QWidget main;
        main.setGeometry(0, 0, 300, 200);
        QWidget about;
        about.setObjectName(QStringLiteral("frmAbout"));
        about.show();
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        WidgetDialogs dialogs(&main);
        QWidget *owner = &main;
        QRect where;
        QTimer::singleShot(50, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            owner = box->parentWidget();
            where = box->frameGeometry();
            QTest::keyClick(box, Qt::Key_Return);
        });
        dialogs.inform(QStringLiteral("Bonjour"));
        QCOMPARE(owner, nullptr);
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((where.center() - centre).manhattanLength() < 20,
                 qPrintable(QStringLiteral("box at %1,%2").arg(where.x()).arg(where.y())));
    }

    // A box sized to a short text is narrower than its title: the window manager then cuts
    // the title ("Abse…tion"). The box is made as wide as its title in the bold font of title
    // bars, with room left for the icon and the buttons of the bar.
    void aShortTextLeavesTheTitleWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("a question of three words") << "Imprimer quoi ? "
                                                   << "Absence de sélection";
        QTest::newRow("a one-word text, a long title") << "Non."
                                                       << "Opération non enregistrée du compte";
    }
    void aShortTextLeavesTheTitleWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        WidgetDialogs dialogs;
        int width = 0;
        QTimer::singleShot(50, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            width = box->width();
            QTest::keyClick(box, Qt::Key_Return);
        });
        dialogs.inform(text, title, Dialogs::Icon::Critical);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(title) + 120;
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }
};

QTEST_MAIN(TestWidgetDialogs)
#include "tst_widgetdialogs.moc"
