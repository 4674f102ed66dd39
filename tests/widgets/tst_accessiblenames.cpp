#include "support/GeneFixture.h"
#include "ui/about/FrmAbout.h"
#include "ui/widgets/about/FrmAboutView.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Where a widget stands, for the failure message: its class and object names up to its window.
QString pathOf(const QWidget *widget)
{
    QStringList names;
    for (const QWidget *w = widget; w; w = w->parentWidget())
        names.prepend(QString::fromLatin1(w->metaObject()->className()) +
                      (w->objectName().isEmpty() ? QString() : u'#' + w->objectName()));
    return names.join(QStringLiteral(" > "));
}

// The name a screen reader says for the widget, as Qt's accessibility gives it (its own
// accessible name, a label's text whose buddy it is, a button's text …).
QString spokenName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// Every control of every window built so far that takes the focus, shown or not: a window
// built later joins the walk by being built, with no list to keep. What a combo box holds (its
// field when editable, its drop-down list) is the combo's, which is named itself.
QStringList unnamedControls()
{
    QStringList unnamed;
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget *widget : all) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
            continue;
        bool insideCombo = false;
        for (QWidget *up = widget->parentWidget(); up && !insideCombo; up = up->parentWidget())
            insideCombo = qobject_cast<QComboBox *>(up);
        if (insideCombo)
            continue;
        if (spokenName(widget).isEmpty())
            unnamed.append(pathOf(widget));
    }
    unnamed.sort();
    return unnamed;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What a screen reader reads of every control of the main window, its panels, the
    // windows it opens and the about window: a name for each, never "text box".
    void everyControlHasAName()
    {
        GeneFixture f;
        f.accounts({"Banque"}, "Banque");
        FrmGeneView view(*f.gene);
        // The windows of their own too, which are otherwise built at their first showing.
        view.buildEveryWindow();
        f.gene->load();
        FrmAbout about(f.book, f.fakes.services());
        FrmAboutView aboutView(about);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QStringList unnamed = unnamedControls();
        for (const QString &control : unnamed)
            qWarning("unnamed: %s", qPrintable(control));
        QCOMPARE(unnamed.size(), 0);
    }

    // A few names as read: a caption beside its field (through the buddy), a heading's part
    // over the entry fields, the currency named beside an amount.
    void namesAreTheCaptions_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("entry date") << "Frame5"
                                    << "TxtSaisie(0)"
                                    << "Date";
        QTest::newRow("entry label") << "Frame5"
                                     << "Combo1"
                                     << "Libellés";
        QTest::newRow("new account") << "Frame2"
                                     << "Text1"
                                     << "Compte";
        QTest::newRow("initial amount") << "Frame2"
                                        << "Text2"
                                        << "Montant initial en Frs.";
        QTest::newRow("second currency") << "Frame8"
                                         << "TxtVal(1)"
                                         << "Valeur de  1";
        QTest::newRow("access code") << "FrmPass"
                                     << "Text1"
                                     << "Code";
        QTest::newRow("planned date") << "FramFutur"
                                      << "Txtfutur(0)"
                                      << "Date";
        QTest::newRow("planned account") << "FramFutur"
                                         << "Combfutur(3)"
                                         << "Compte à débiter";
    }
    void namesAreTheCaptions()
    {
        QFETCH(QString, panel);
        QFETCH(QString, control);
        QFETCH(QString, name);
        GeneFixture f;
        f.accounts({"Banque"}, "Banque");
        FrmGeneView view(*f.gene);
        // The windows of their own too, which are otherwise built at their first showing.
        view.buildEveryWindow();
        f.gene->load();
        auto *holder = view.findChild<QWidget *>(panel);
        QVERIFY(holder);
        auto *widget = holder->findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(spokenName(widget), name);
    }

    // The walk itself finds an unnamed field, and one named through a label's buddy is read.
    void theWalkFindsAnUnnamedField()
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("&Montant"), &window);
        auto *named = new QLineEdit(&window);
        auto *unnamed = new QLineEdit(&window);
        unnamed->setObjectName(QStringLiteral("Anonyme"));
        label->setBuddy(named);
        QCOMPARE(spokenName(named), QStringLiteral("Montant"));
        QCOMPARE(unnamedControls(), QStringList{QStringLiteral("QWidget > QLineEdit#Anonyme")});
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
