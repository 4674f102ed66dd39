/*
 * Checks the main window's menus, shortcuts, toolbar buttons and tip box against a fixture whose
 * dialogs, sounds, help and tools are fakes. Menus are turned into one string per item and
 * compared whole, while the other tests trigger actions by object name or send key and mouse
 * events, then read the widgets and the logic behind them. Tests that send keys first wait for the
 * window to be active, since shortcuts depend on it. Two text field tests share a fixture that
 * types into a field and makes it claim the keys, so that each must show who gets them.
 */
#include "support/GeneFixture.h"
#include "ui/widgets/main/FrmGeneView.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// One line of a menu as the user sees it: "-" is a separator, "›" leads into a submenu.
QString describe(const QAction *a)
{
    if (a->isSeparator())
        return QStringLiteral("-");
    // Text, shortcut and state are joined by bars, so an item with no shortcut shows two in a row,
    // as in "Comptes||E". PortableText keeps the key names the same on each platform and in each
    // language.
    QString line = a->text() + u'|' + a->shortcut().toString(QKeySequence::PortableText) + u'|' +
                   (a->isEnabled() ? u'E' : u'd');
    if (a->isCheckable())
        line += a->isChecked() ? QStringLiteral("|checked") : QStringLiteral("|unchecked");
    // Submenu items are described by the same method and put on their parent's line, so &Imprimer
    // and its four listings make one string.
    if (a->menu()) {
        for (const QAction *sub : a->menu()->actions())
            line += QStringLiteral(" › ") + describe(sub);
    }
    return line;
}

QAction *action(FrmGeneView &view, const QString &name)
{
    return view.findChild<QAction *>(name);
}

// A text field as the X11 platform makes it: it wants Ctrl+U, Ctrl+E, Shift+Del for itself.
struct ClaimsEveryKey : QObject
{
    // Qt sends ShortcutOverride to the focus widget before it looks for a shortcut. Once accepted,
    // the key is treated as wanted by the widget and goes on as an ordinary key press, so Qt alone
    // would no longer run the menu item.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        event->accept();
        return true;
    }
};

// The main window shown on one account of one line, "Loyer" typed in `field` and the focus
// there, the field claiming every key as X11's text fields do. A field that cannot be had
// fails the running test.
struct TypedInField
{
    // Members go in reverse order: first the filter, which Qt then drops from the field, next the
    // view, and last the gene that the view was given.
    GeneFixture f;
    std::unique_ptr<FrmGeneView> view;
    QWidget *focus = nullptr;
    ClaimsEveryKey claims;

    void open(const QString &field)
    {
        f.accounts({"A"}, "A");
        f.sheet("A", SheetBuilder().add("01/01/2024", "0", "100").lines);
        view = std::make_unique<FrmGeneView>(*f.gene);
        f.gene->load();
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        auto *target = view->findChild<QWidget *>(field);
        QVERIFY(target);
        target->setFocus();
        // Asked of the application because a field may pass its focus on, and the keys and the
        // filter must reach the widget that really has it.
        focus = QApplication::focusWidget();
        QTest::keyClicks(focus, "Loyer");
        // Installed after the typing, and in front of filters already on the widget, as Qt runs
        // the latest one first.
        focus->installEventFilter(&claims);
    }
};

} // namespace

class TestMainMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyMenuAsTheUserSeesIt_data()
    {
        // Each row gives the title and then the whole menu, so a changed shortcut, state or order
        // breaks it.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Fichiers")
            << "&Fichiers"
            << QStringList{"&Nouvelle Opération|Ctrl+N|E",
                           "&Revoir une Archive|Ctrl+R|E",
                           "&Enregistrer|Ctrl+E|E",
                           "&Sauvegarde en quittant|Ctrl+S|E|checked",
                           "&Imprimer||E › ...Le Listing   d'un Compte||E › ...Le listing des "
                           "En_Cours||E › ...Le listing Mensuel d'un compte||E › ...Le listing "
                           "par Libellé||E",
                           "-",
                           "I&mporter un relevé bancaire…||E",
                           "E&xporter…||E",
                           "-",
                           "&Quitter|Ctrl+Q|E"};
        QTest::newRow("Affichage") << "&Affichage"
                                   << QStringList{"Par ordre C&hronologique |Ctrl+H|E|unchecked",
                                                  "Et&at|Ctrl+A|E",
                                                  "&Opération Future|Ctrl+O|E",
                                                  "&Budget|Ctrl+B|E",
                                                  "-",
                                                  "&Rechercher…|Ctrl+F|E",
                                                  "Rechercher le suivant|F3|E",
                                                  "Rechercher le précédent|Shift+F3|E"};
        QTest::newRow("Listes") << "&Listes"
                                << QStringList{"Comptes||E", "Catégories||E", "Libellés||E"};
        // The fixture has no account and no operation open, so the items that delete or point an
        // operation, undo and redo are expected disabled ("d").
        QTest::newRow("Comptes") << "Comptes"
                                 << QStringList{"Nouveau ||E",
                                                "S&upprimer une Opération|Shift+Del|d",
                                                "Supprimer un Compte||E",
                                                "-",
                                                "Pointer/Annuler/&Multi-Compte|Ctrl+P|d",
                                                "Balan&ce||E",
                                                "-",
                                                "Sélection Compte Multiple ||E",
                                                "-",
                                                "Annuler|Ctrl+Z|d",
                                                "Rétablir|Ctrl+Y|d"};
        QTest::newRow("Outils") << "Outils"
                                << QStringList{"Code d'Accès||E",
                                               "Archiver||E",
                                               "Sauve&garde sur disquette|Ctrl+G|E",
                                               "Lecteurs…||E",
                                               "Calendrier|F9|E",
                                               "Notes|F11|E",
                                               "Calculatrice|F12|E",
                                               "-",
                                               "E&uro|Ctrl+U|E",
                                               "-",
                                               "Restaurer une copie…||E"};
        QTest::newRow("Sélection")
            << "Sélection"
            << QStringList{"Les Opérations En_Cours||E|unchecked", "Par Libellés||E|unchecked",
                           "Par mois||E|unchecked"};
        QTest::newRow("Aide") << "         Aide"
                              << QStringList{"&Sommaire||E", "Pointage/Rapprochement||E",
                                             "A Propos||E"};
    }

    void everyMenuAsTheUserSeesIt()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, lines);
        GeneFixture f;
        FrmGeneView view(*f.gene);
        QMenu *found = nullptr;
        // The title must match exactly; the row name is only for the test report, as with "Aide"
        // whose title starts with spaces.
        for (QAction *top : view.menuBar()->actions())
            if (top->text() == menu)
                found = top->menu();
        QVERIFY2(found, qPrintable(menu));
        QStringList seen;
        for (const QAction *a : found->actions())
            seen.append(describe(a));
        QCOMPARE(seen, lines);
    }

    void menusStandInTheirOrder()
    {
        GeneFixture f;
        FrmGeneView view(*f.gene);
        QStringList titles;
        for (QAction *top : view.menuBar()->actions())
            titles.append(top->text());
        QCOMPARE(titles, (QStringList{"&Fichiers", "&Affichage", "&Listes", "Comptes", "Outils",
                                      "Sélection", "         Aide"}));
    }

    void statesFollowTheWindow()
    {
        GeneFixture f;
        FrmGeneView view(*f.gene);
        QAction *supprimer = action(view, QStringLiteral("MnuSupprimer"));
        QAction *sauvegarde = action(view, QStringLiteral("MnuSauvegarde"));
        QVERIFY(!supprimer->isEnabled());
        f.sheet("A", SheetBuilder().add("01/01/2024", "0", "100").lines);
        f.open("A");
        f.gene->openOperation(0);
        QVERIFY(supprimer->isEnabled());
        // The item starts checked, so the first trigger clears it and the second sets it again;
        // the logic's flag and the tick must change together.
        sauvegarde->trigger();
        QVERIFY(!f.gene->mnuSauvegardeChecked);
        QVERIFY(!sauvegarde->isChecked());
        sauvegarde->trigger();
        QVERIFY(f.gene->mnuSauvegardeChecked);
        QVERIFY(sauvegarde->isChecked());
        // While an archive is reviewed every menu is disabled.
        f.gene->toolbar.menusEnabled = false;
        // The flag is set directly, so the change is announced by hand for the view to pick it up.
        f.gene->toolbar.notifyChanged();
        for (QAction *top : view.menuBar()->actions())
            QVERIFY(!top->isEnabled());
    }

    // The undo items say which gesture they take back, whichever way it was made, and Ctrl+Z
    // runs from a text field.
    void undoItemsNameTheirGesture()
    {
        GeneFixture f;
        f.accounts({"A"}, "A");
        // Written before load() so that the label is among the known ones when the combo is given
        // it.
        f.folder.writeLines(QStringLiteral("Cfdat/Libell.dat"), {"Loyer"});
        f.sheet("A", SheetBuilder().add("01/01/2024", "0", "100").lines);
        FrmGeneView view(*f.gene);
        f.gene->load();
        QAction *undo = action(view, QStringLiteral("MnuAnnuler"));
        QAction *redo = action(view, QStringLiteral("MnuRetablir"));
        QCOMPARE(undo->text(), QStringLiteral("Annuler"));
        QVERIFY(!undo->isEnabled());
        // Date and label are the parts that come back in the item's text, "saisie du 12/03/2026
        // Loyer"; the amount of 450 is not shown there.
        f.gene->entry.fieldEdited(EntryPanel::Date, QStringLiteral("12/03/2026"));
        f.gene->entry.comboEdited(EntryPanel::LabelCombo, QStringLiteral("Loyer"));
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("450"));
        f.gene->entry.commandSave(); // the entry panel's own save, not a menu item
        QCOMPARE(undo->text(), QStringLiteral("Annuler : saisie du 12/03/2026 Loyer"));
        QVERIFY(undo->isEnabled());
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        auto *field = view.findChild<QWidget *>(QStringLiteral("TxtSaisie(1)"));
        field->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        // The save had made two lines of one; undoing moves the gesture's name to the redo item
        // and leaves the undo item with its bare text.
        QCOMPARE(f.lines().size(), 1);
        QCOMPARE(redo->text(), QStringLiteral("Rétablir : saisie du 12/03/2026 Loyer"));
        QCOMPARE(undo->text(), QStringLiteral("Annuler"));
    }

    // Ctrl+Z in a field that has typing to take back takes back the typing, as in every text
    // field; once the field has nothing left to undo, the key undoes the last gesture.
    void undoKeyGoesToTheFieldFirst()
    {
        GeneFixture f;
        f.accounts({"A"}, "A");
        f.folder.writeLines(QStringLiteral("Cfdat/Libell.dat"), {"Loyer"});
        f.sheet("A", SheetBuilder().add("01/01/2024", "0", "100").lines);
        FrmGeneView view(*f.gene);
        f.gene->load();
        // A saved entry gives the window something to undo, which the key must leave alone while
        // the field has typing of its own.
        f.gene->entry.comboEdited(EntryPanel::LabelCombo, QStringLiteral("Loyer"));
        f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("450"));
        f.gene->entry.commandSave();
        QCOMPARE(f.lines().size(), 2);
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        auto *field = view.findChild<QLineEdit *>(QStringLiteral("TxtSaisie(1)"));
        QVERIFY(field);
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("12"));
        // Without typing to take back, the next key would go to the gesture and the test would
        // show nothing.
        QVERIFY(field->isUndoAvailable());
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.lines().size(), 2); // the saved entry stays
        QVERIFY(!field->text().contains(QStringLiteral("12")));
        // How many steps the field keeps is left open, so the key is repeated until none remain;
        // the file must still have two lines.
        while (field->isUndoAvailable())
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.lines().size(), 2);
        // The same key now reaches the gesture: the saved line goes and one is left.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.lines().size(), 1);
    }

    void itemsRunTheirActions()
    {
        GeneFixture f;
        FrmGeneView view(*f.gene);
        QSignalSpy about(f.gene.get(), &FrmGene::aboutRequested);
        action(view, QStringLiteral("MnuSommaire"))->trigger();
        action(view, QStringLiteral("MnuPointage"))->trigger();
        QCOMPARE(f.fakes.help.topics, (QList<int>{100, 160}));
        action(view, QStringLiteral("MnuAPropos"))->trigger();
        QCOMPARE(about.size(), 1);
        action(view, QStringLiteral("MnuNotes"))->trigger();
        action(view, QStringLiteral("MnuCalculatrice"))->trigger();
        QCOMPARE(f.fakes.tools.log.size(), 2);
        QCOMPARE(f.fakes.tools.log.at(1), QStringLiteral("calc"));
        action(view, QStringLiteral("MnuEuro"))->trigger();
        QVERIFY(f.gene->currency.visible);
        action(view, QStringLiteral("MnuLibelles"))->trigger();
        QVERIFY(f.gene->frame4.visible);
        // "Listes › Comptes" resets the panels first: the label editor goes away.
        action(view, QStringLiteral("MnuListComptes"))->trigger();
        QVERIFY(!f.gene->frame4.visible);
        QVERIFY(f.gene->accountPanel.visible);
    }

    void shortcutsWinOverTheTextFields_data()
    {
        // Text fields have their own bindings for some of these keys (Ctrl+U erases the line,
        // Ctrl+E moves to its end, Shift+Del cuts): in this window the menus come first.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QKeyCombination>("key");
        QTest::newRow("Ctrl+U in the cheque number") << "TxtSaisie(1)" << (Qt::CTRL | Qt::Key_U);
        QTest::newRow("Ctrl+U in the label") << "Combo1" << (Qt::CTRL | Qt::Key_U);
        QTest::newRow("Ctrl+E in the info") << "TxtSaisie(2)" << (Qt::CTRL | Qt::Key_E);
    }

    void shortcutsWinOverTheTextFields()
    {
        QFETCH(QString, field);
        QFETCH(QKeyCombination, key);
        // Under X11 the text fields claim these keys; the offscreen platform's fields do not.
        TypedInField t;
        t.open(field);
        // A QVERIFY that fails in open() leaves only open(), so the test must stop here before it
        // uses a focus that may be null.
        if (QTest::currentTestFailed())
            return;
        // The amount gives Ctrl+E an operation worth saving: the file goes from one line to two.
        // For Ctrl+U only the currency panel is looked at.
        t.f.gene->entry.fieldEdited(EntryPanel::Debit, QStringLiteral("5"));
        QTest::keyClick(t.focus, key.key(), key.keyboardModifiers());
        if (key.key() == Qt::Key_U)
            QVERIFY(t.f.gene->currency.visible);
        else
            QCOMPARE(t.f.lines().size(), 2); // Ctrl+E saved the operation
    }

    void selectAllKeyGoesToTheTextField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("cheque number") << "TxtSaisie(1)";
        QTest::newRow("label") << "Combo1";
        QTest::newRow("info") << "TxtSaisie(2)";
    }

    // Ctrl+A in a text field selects its text, as in every text field (X11's fields claim it
    // too); elsewhere in the window it opens the statements, as the menu says.
    void selectAllKeyGoesToTheTextField()
    {
        QFETCH(QString, field);
        TypedInField t;
        t.open(field);
        if (QTest::currentTestFailed())
            return;
        // Ctrl+A is also the shortcut of the statements item, so a key won by the menu would show
        // up as etat being visible.
        QTest::keyClick(t.focus, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!t.f.gene->etat.visible);
        // With Combo1 the focus may sit on the combo itself, whose line edit is then found among
        // its children.
        auto *edit = qobject_cast<QLineEdit *>(t.focus);
        if (!edit)
            edit = t.focus->findChild<QLineEdit *>();
        QVERIFY(edit);
        QCOMPARE(edit->selectedText(), edit->text());
        // Two empty strings would pass the comparison above; this makes sure there was text to
        // select.
        QVERIFY(edit->text().contains(QStringLiteral("Loyer")));
        // Away from the fields the key is the menu's again.
        t.focus->removeEventFilter(&t.claims);
        auto *sheet = t.view->findChild<QWidget *>(QStringLiteral("List1"));
        QVERIFY(sheet);
        sheet->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(t.f.gene->etat.visible);
    }

    void toolbarButtonsInOrderAndEnabled()
    {
        GeneFixture f;
        FrmGeneView view(*f.gene);
        auto *strip = view.findChild<QWidget *>(QStringLiteral("Picture1"));
        QStringList seen;
        QList<QLabel *> buttons;
        for (QLabel *l : strip->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l->objectName().startsWith(QStringLiteral("CmdClas(")))
                buttons.append(l);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Children come in the order they were made, not the order seen, so they are sorted by
        // position, which counts only once the window is laid out and shown.
        std::sort(buttons.begin(), buttons.end(),
                  [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
        // A disabled button would add " off" to its name, so one comparison covers order and
        // state.
        for (QLabel *b : buttons)
            seen.append(b->objectName() + (b->isEnabled() ? QString() : QStringLiteral(" off")));
        QCOMPARE(seen, (QStringList{"CmdClas(0)", "CmdClas(15)", "CmdClas(8)", "CmdClas(9)",
                                    "CmdClas(10)", "CmdClas(11)", "CmdClas(12)", "CmdClas(13)",
                                    "CmdClas(14)", "CmdClas(7)", "CmdClas(16)"}));
        // A button that does nothing yet looks it, whatever the colours of its image.
        auto opacity = [](QLabel *button) {
            // The alpha values of all pixels are summed, so fading lowers the total while a change
            // of colour alone does not.
            const QImage image = button->pixmap().toImage();
            qint64 alpha = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    alpha += qAlpha(image.pixel(x, y));
            return alpha;
        };
        for (QLabel *b : buttons) {
            if (b->isEnabled())
                continue;
            // The same button is measured enabled and then disabled, which leaves it as it was
            // found. The second sum must be under half the first: against 1000, 499 passes and 500
            // fails.
            b->setEnabled(true);
            const qint64 shown = opacity(b);
            b->setEnabled(false);
            QVERIFY2(opacity(b) * 2 < shown, qPrintable(b->objectName()));
        }
    }

    void clickingAButtonSinksItThenRunsIt()
    {
        GeneFixture f;
        FrmGeneView view(*f.gene);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *button = view.findChild<QLabel *>(QStringLiteral("CmdClas(7)"));
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(button->frameShadow(), QFrame::Sunken);
        // Nothing may run on the press; the command waits for the release.
        QVERIFY(f.fakes.dialogs.shown.isEmpty());
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(button->frameShape(), QFrame::NoFrame);
        // One message and no sound: with no operation open, the button only answers with a dialog.
        QCOMPARE(f.fakes.dialogs.shown.size(), 1);
        QCOMPARE(f.fakes.dialogs.last()->title, QStringLiteral("Suppression"));
        QVERIFY(f.fakes.sounds.played.isEmpty());
    }

    void tipBoxShowsOverAButtonAndGoesOverTheSheet()
    {
        GeneFixture f;
        FrmGeneView view(*f.gene);
        // A fixed width gives the tip a known edge to keep within: its right side may be at most
        // pixel 899.
        view.resize(900, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *button = view.findChild<QLabel *>(QStringLiteral("CmdClas(16)"));
        auto *tip = view.findChild<QLabel *>(QStringLiteral("Txttool1"));
        // The event wants the same point three times: in the button, in the window and on the
        // screen.
        QEnterEvent enter(QPointF(2, 2), button->mapTo(&view, QPointF(2, 2)),
                          button->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(button, &enter);
        QMouseEvent over(QEvent::MouseMove, QPointF(4, 4), button->mapToGlobal(QPointF(4, 4)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &over);
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->text(), QStringLiteral("Quitter"));
        // The button's own x() is relative to its parent, so it is mapped into the view before it
        // is set against the tip's.
        QCOMPARE(tip->x(), button->mapTo(&view, QPoint(0, 0)).x());
        // CmdClas(16) is the rightmost button of the strip, where a tip is most likely to run past
        // the window's edge.
        QVERIFY(tip->geometry().right() < view.width());
        auto *sheet = view.findChild<QWidget *>(QStringLiteral("Frame1"));
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), sheet->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(sheet, &move);
        QVERIFY(!tip->isVisible());
    }
};

QTEST_MAIN(TestMainMenus)
#include "tst_mainmenus.moc"
