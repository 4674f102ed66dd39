#include "Toolbar.h"

#include "FrmGene.h"
#include "core/Dialogs.h"
#include "core/Tools.h"

namespace {

const QString NotesFile = QStringLiteral("notes.txt");

} // namespace

Toolbar::Toolbar(FrmGene &gene) : m_gene(gene) {}

const QList<Toolbar::Button> &Toolbar::buttons()
{
    static const QList<Button> all = {
        {0, QStringLiteral("Calendrier "), QStringLiteral("calendrier"), false},
        {15, QStringLiteral("Calculatrice"), QStringLiteral("calculatrice"), true},
        {8, QStringLiteral(" Etats  "), QStringLiteral("etats"), false},
        {9, QStringLiteral("Equiv. Valeurs"), QStringLiteral("equivalence"), true},
        {10, QStringLiteral("Rapproch.compte"), QStringLiteral("rapprochement"), false},
        {11, QStringLiteral("Copie sur disquette"), QStringLiteral("disquette"), false},
        {12, QStringLiteral("Code d'accès"), QStringLiteral("code"), false},
        {13, QStringLiteral("Notes"), QStringLiteral("notes"), true},
        {14, QStringLiteral("Opérations.futures"), QStringLiteral("futures"), false},
        {7, QStringLiteral("Suppr.Opération"), QStringLiteral("supprimer"), true},
        {16, QStringLiteral("Quitter"), QStringLiteral("quitter"), true},
    };
    return all;
}

const Toolbar::Button *Toolbar::button(int index)
{
    for (const Button &b : buttons())
        if (b.index == index)
            return &b;
    return nullptr;
}

void Toolbar::action(int index)
{
    m_gene.list5.clear();
    m_gene.list6.clear();
    m_gene.frame12Visible = false;
    bool done = false;
    switch (index) {
    case Calculator:
        done = startCalculator();
        break;
    case Currency:
        m_gene.currency.open();
        done = true;
        break;
    case Notes:
        done = openNotes();
        break;
    case DeleteOperation:
        done = deleteOperation();
        break;
    case Quit:
        // The program ends here, or the backup window takes over: no cue.
        m_gene.quit();
        return;
    default:
        // The calendar, statements, reconciliation, backup, access code and planned
        // operations have no window yet; their buttons stay disabled.
        break;
    }
    if (done)
        m_gene.playCue(QStringLiteral("save.wav"));
    m_gene.notifyChanged();
}

void Toolbar::savePendingEntry()
{
    if (m_gene.entry.modified)
        m_gene.commandSave();
}

bool Toolbar::deleteOperation()
{
    if (!m_gene.mnuSupprimerEnabled) {
        m_gene.services().dialogs->inform(
            QStringLiteral(" Supprimer quelle opération ?.(sélection par un Dblclick) "),
            QStringLiteral("Suppression"), Dialogs::Icon::Critical);
        return false;
    }
    m_gene.entry.deletePicked();
    return true;
}

bool Toolbar::openNotes()
{
    savePendingEntry();
    const QString path = m_gene.appDir().path(NotesFile);
    Tools *tools = m_gene.services().tools;
    if (tools && tools->openNotes(path))
        return true;
    m_gene.services().dialogs->inform(
        QStringLiteral("Les notes n'ont pas pu être ouvertes : aucun éditeur de texte ne "
                       "répond pour les fichiers texte sur ce poste.\nFichier des notes : ") +
            path,
        QStringLiteral("Notes"), Dialogs::Icon::Critical);
    return false;
}

bool Toolbar::startCalculator()
{
    savePendingEntry();
    Tools *tools = m_gene.services().tools;
    if (tools && tools->startCalculator())
        return true;
    m_gene.services().dialogs->inform(
        QStringLiteral("Aucune calculatrice n'a pu être lancée sur ce poste.\nInstallez par "
                       "exemple gnome-calculator, kcalc ou galculator, puis réessayez."),
        QStringLiteral("Calculatrice"), Dialogs::Icon::Critical);
    return false;
}

// ---------------------------------------------------------------- tip box and pressed state

void Toolbar::mouseOverButton(int index, int buttonLeft, int windowWidth)
{
    const Button *b = button(index);
    if (!b)
        return;
    // The width follows the text about to be shown, not the one the box held before.
    const int width = static_cast<int>(b->tip.size()) * TwipsPerCharacter;
    int left = buttonLeft;
    if (left + width > windowWidth)
        left = qMax(0, windowWidth - width);
    if (txttool1Visible && txttool1Text == b->tip && txttool1Left == left)
        return; // every mouse move over the button lands here
    txttool1Text = b->tip;
    txttool1Width = width;
    txttool1Left = left;
    txttool1Visible = true;
    m_gene.notifyChanged();
}

void Toolbar::mouseOverWindow()
{
    if (!txttool1Visible && txttool1Text.isEmpty())
        return;
    txttool1Text.clear();
    txttool1Visible = false;
    m_gene.notifyChanged();
}

void Toolbar::buttonPressed(int index)
{
    sunken = index;
    m_gene.notifyChanged();
}

void Toolbar::buttonReleased()
{
    sunken = -1;
    m_gene.notifyChanged();
}
