#include "MainMenus.h"

#include "core/Help.h"
#include "ui/FrmGene.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>

MainMenus::MainMenus(FrmGene &gene, QMainWindow &window)
    : QObject(&window), m_gene(gene), m_window(window)
{
    buildFichiers();
    buildAffichage();
    buildListes();
    buildComptes();
    buildOutils();
    buildSelection();
    buildAide();
    // Seen before the focused widget's own handling of the key, wherever the focus is.
    qApp->installEventFilter(this);
}

bool MainMenus::eventFilter(QObject *watched, QEvent *event)
{
    // Text fields keep some of the menus' keys for editing (under X11 Ctrl+U erases the line,
    // Ctrl+E goes to its end, Shift+Del cuts). In this window the menu item comes first, as
    // its caption promises: the field is not asked, so the shortcut runs.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    for (const QAction *a : m_window.findChildren<QAction *>()) {
        if (a->isEnabled() && a->shortcut() == pressed)
            return true;
    }
    return false;
}

QMenu *MainMenus::menu(const QString &name, const QString &caption)
{
    QMenu *m = m_window.menuBar()->addMenu(caption);
    m->setObjectName(name);
    return m;
}

QAction *MainMenus::item(QMenu *menu, const QString &name, const QString &caption,
                         const QString &shortcut, Run run)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut));
    if (!run) {
        a->setEnabled(false);
        return a;
    }
    connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
        run();
        m_gene.notifyChanged();
    });
    return a;
}

void MainMenus::buildFichiers()
{
    FrmGene &g = m_gene;
    QMenu *m = menu(QStringLiteral("MnuFichiers"), QStringLiteral("&Fichiers"));
    item(m, QStringLiteral("MnuNouvelle"), QStringLiteral("&Nouvelle Opération"),
         QStringLiteral("Ctrl+N"), [&g] { g.entry.nouvelleOperation(); });
    item(m, QStringLiteral("MnuRevoir"), QStringLiteral("&Revoir une Archive"),
         QStringLiteral("Ctrl+R"));
    item(m, QStringLiteral("MnuEnregistrer"), QStringLiteral("&Enregistrer"),
         QStringLiteral("Ctrl+E"), [&g] { g.commandSave(); });
    m_mnuSauvegarde =
        item(m, QStringLiteral("MnuSauvegarde"), QStringLiteral("&Sauvegarde en quittant"),
             QStringLiteral("Ctrl+S"), [&g] { g.mnuSauvegardeChecked = !g.mnuSauvegardeChecked; });
    m_mnuSauvegarde->setCheckable(true);
    QMenu *imprimer = m->addMenu(QStringLiteral("&Imprimer"));
    imprimer->setObjectName(QStringLiteral("MnuImprimer"));
    item(imprimer, QStringLiteral("MnuImpListing"), QStringLiteral("...Le Listing   d'un Compte"));
    item(imprimer, QStringLiteral("MnuImpEnCours"), QStringLiteral("...Le listing des En_Cours"));
    item(imprimer, QStringLiteral("MnuImpMensuel"),
         QStringLiteral("...Le listing Mensuel d'un compte"));
    item(imprimer, QStringLiteral("MnuImpLibelle"), QStringLiteral("...Le listing par Libellé"));
    imprimer->menuAction()->setEnabled(false);
    m->addSeparator();
    item(m, QStringLiteral("MnuQuitter"), QStringLiteral("&Quitter"), QStringLiteral("Ctrl+Q"),
         [&g] { g.toolbar.action(Toolbar::Quit); });
}

void MainMenus::buildAffichage()
{
    FrmGene &g = m_gene;
    QMenu *m = menu(QStringLiteral("MnuAffichage"), QStringLiteral("&Affichage"));
    m_mnuChrono = item(m, QStringLiteral("MnuChrono"), QStringLiteral("Par ordre C&hronologique "),
                       QStringLiteral("Ctrl+H"), [&g] { g.toggleChronologicalOrder(); });
    m_mnuChrono->setCheckable(true);
    item(m, QStringLiteral("MnuEtat"), QStringLiteral("Et&at"), QStringLiteral("Ctrl+A"));
    item(m, QStringLiteral("MnuFutur"), QStringLiteral("&Opération Future"),
         QStringLiteral("Ctrl+O"));
    item(m, QStringLiteral("MnuBudget"), QStringLiteral("&Budget"), QStringLiteral("Ctrl+B"));
}

void MainMenus::buildListes()
{
    FrmGene &g = m_gene;
    QMenu *m = menu(QStringLiteral("MnuListes"), QStringLiteral("&Listes"));
    item(m, QStringLiteral("MnuListComptes"), QStringLiteral("Comptes"), {}, [&g] {
        g.resetPanels();
        g.accountPanel.openForCreation();
    });
    item(m, QStringLiteral("MnuCategories"), QStringLiteral("Catégories"), {},
         [&g] { g.frame3.open(); });
    item(m, QStringLiteral("MnuLibelles"), QStringLiteral("Libellés"), {},
         [&g] { g.frame4.open(); });
}

void MainMenus::buildComptes()
{
    FrmGene &g = m_gene;
    QMenu *m = menu(QStringLiteral("MnuComptes"), QStringLiteral("Comptes"));
    item(m, QStringLiteral("MnuNouveau"), QStringLiteral("Nouveau "), {},
         [&g] { g.accountPanel.openForCreation(); });
    m_mnuSupprimer =
        item(m, QStringLiteral("MnuSupprimer"), QStringLiteral("S&upprimer une Opération"),
             QStringLiteral("Shift+Del"), [&g] { g.entry.deletePicked(); });
    item(m, QStringLiteral("MnuSupCompte"), QStringLiteral("Supprimer un Compte"), {},
         [&g] { g.accountPanel.openForDeletion(); });
    m->addSeparator();
    item(m, QStringLiteral("MnuPointer"), QStringLiteral("Pointer/Annuler/&Multi-Compte"),
         QStringLiteral("Ctrl+P"));
    item(m, QStringLiteral("MnuBalance"), QStringLiteral("Balan&ce"));
    m->addSeparator();
    item(m, QStringLiteral("MnuSelMultiple"), QStringLiteral("Sélection Compte Multiple "));
}

void MainMenus::buildOutils()
{
    FrmGene &g = m_gene;
    QMenu *m = menu(QStringLiteral("MnuOutils"), QStringLiteral("Outils"));
    item(m, QStringLiteral("MnuCode"), QStringLiteral("Code d'Accès"));
    item(m, QStringLiteral("MnuArchiver"), QStringLiteral("Archiver"));
    item(m, QStringLiteral("MnuDisquette"), QStringLiteral("Sauve&garde sur disquette"),
         QStringLiteral("Ctrl+G"));
    item(m, QStringLiteral("MnuCalendrier"), QStringLiteral("Calendrier"), QStringLiteral("F9"));
    item(m, QStringLiteral("MnuNotes"), QStringLiteral("Notes"), QStringLiteral("F11"),
         [&g] { g.toolbar.action(Toolbar::Notes); });
    item(m, QStringLiteral("MnuCalculatrice"), QStringLiteral("Calculatrice"),
         QStringLiteral("F12"), [&g] { g.toolbar.action(Toolbar::Calculator); });
    m->addSeparator();
    item(m, QStringLiteral("MnuEuro"), QStringLiteral("E&uro"), QStringLiteral("Ctrl+U"),
         [&g] { g.currency.open(); });
}

void MainMenus::buildSelection()
{
    QMenu *m = menu(QStringLiteral("MnuSelection"), QStringLiteral("Sélection"));
    m_mnuEnCours = item(m, QStringLiteral("MnuEnCours"), QStringLiteral("Les Opérations En_Cours"));
    m_mnuParLibelles = item(m, QStringLiteral("MnuParLibelles"), QStringLiteral("Par Libellés"));
    m_mnuParMois = item(m, QStringLiteral("MnuParMois"), QStringLiteral("Par mois"));
    for (QAction *a : {m_mnuEnCours, m_mnuParLibelles, m_mnuParMois})
        a->setCheckable(true);
}

void MainMenus::buildAide()
{
    FrmGene &g = m_gene;
    QMenu *m = menu(QStringLiteral("MnuAide"), QStringLiteral("         Aide"));
    item(m, QStringLiteral("MnuSommaire"), QStringLiteral("&Sommaire"), {},
         [&g] { g.showHelp(Help::Sommaire); });
    item(m, QStringLiteral("MnuPointage"), QStringLiteral("Pointage/Rapprochement"), {},
         [&g] { g.showHelp(Help::Reconciliation); });
    item(m, QStringLiteral("MnuAPropos"), QStringLiteral("A Propos"), {}, [&g] { g.showAbout(); });
}

void MainMenus::render()
{
    for (QAction *a : m_window.menuBar()->actions())
        a->setEnabled(m_gene.toolbar.menusEnabled);
    m_mnuSauvegarde->setChecked(m_gene.mnuSauvegardeChecked);
    m_mnuChrono->setChecked(m_gene.mnuChronoChecked);
    m_mnuSupprimer->setEnabled(m_gene.mnuSupprimerEnabled);
    m_mnuEnCours->setChecked(m_gene.mnuEnCoursChecked);
    m_mnuParLibelles->setChecked(m_gene.mnuParLibellesChecked);
    m_mnuParMois->setChecked(m_gene.mnuParMoisChecked);
}
