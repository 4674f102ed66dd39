/*
 * Drives the chooser that picks several accounts and turns them into one combined view. The
 * constructor registers commands that call open, which takes a fresh copy of the book's account
 * names with one unselected flag per name. Clicks then change the flags and the record kept in
 * m_selection, and ok builds the view from both and hands it to the main window. Changes of state
 * end in notifyChanged.
 */
#include "ui/reconcile/MultiSelection.h"

#include "app/Book.h"
#include "core/Dialogs.h"
#include "core/Help.h"
#include "reconcile/CombinedView.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

QString MultiSelection::caption()
{
    return QStringLiteral(" MultiSélection");
}

QString MultiSelection::instruction()
{
    return QStringLiteral("Sélectionnez le ,ou les comptes concernés . La liste obtenue est triée "
                          "en fonction des opérations pointées.");
}

QString MultiSelection::remark()
{
    return QStringLiteral("( Les opérations déjà enregistrées , (E) ,ne sont pas listées ,)");
}

MultiSelection::MultiSelection(const WindowContext &context)
    : WindowState(context.book), m_context(context)
{
    registerCommands();
}

// The commands capture this, so the object has to outlive any run of them from the context's
// table. Three entries share openIt, but hidePanel is set on one alone, since they all show the
// same chooser.
void MultiSelection::registerCommands()
{
    const auto openIt = Command::always([this] { open(); });
    const QString comptes = QStringLiteral("MnuComptes");
    Command balance =
        Command::menuItem(comptes, 50, QStringLiteral("MnuBalance"), QStringLiteral("Balan&ce"));
    balance.run = openIt;
    m_context.commands.add(balance);

    Command multiple = Command::menuItem(comptes, 60, QStringLiteral("MnuSelMultiple"),
                                         QStringLiteral("Sélection Compte Multiple "));
    multiple.separatorBefore = true;
    multiple.run = openIt;
    // Another panel laid over the sheet puts the chooser away: they would stand one on the
    // other.
    multiple.hidePanel = [this] { fermer(); };
    m_context.commands.add(multiple);

    Command button =
        Command::button(10, 50, QStringLiteral("Rapproch.compte"), QStringLiteral("rapprochement"));
    button.run = openIt;
    m_context.commands.add(button);
}

// Reopening starts from nothing: earlier picks are dropped and the names copied again. visible is
// set after resetPanels, so a fermer run during that reset cannot hide the chooser being opened.
void MultiSelection::open()
{
    m_context.main.resetPanels();
    m_selection.clear();
    m_context.main.setSheetVisible(false);
    listMulti = m_context.book.accounts().names;
    selected = QList<bool>(listMulti.size(), false);
    visible = true;
    notifyChanged();
}

void MultiSelection::toggle(qsizetype row)
{
    // selected has the length of listMulti, so one check covers both: with three accounts, rows 0
    // to 2 pass, while -1 and 3 are ignored.
    if (row < 0 || row >= listMulti.size())
        return;
    selected[row] = !selected[row];
    // Told of every flip, whether it selects or unselects the account.
    m_selection.click(listMulti.at(row));
    notifyChanged();
}

// Sets the flags alone; the clicks already recorded in m_selection stay as they are.
void MultiSelection::tous()
{
    selected.fill(true);
    notifyChanged();
}

void MultiSelection::annulerSelection()
{
    selected.fill(false);
    m_selection.clear();
    notifyChanged();
}

void MultiSelection::ok()
{
    const QStringList accounts = m_selection.chosen(listMulti, selected);
    if (accounts.isEmpty()) {
        m_context.dialogs().inform(
            QStringLiteral("veuillez sélectioner les comptes que vous désirez joindre , "),
            QStringLiteral("Pas de Sélection"), Dialogs::Icon::Exclamation);
        return;
    }
    CombinedView view;
    const Result built = view.build(m_context.book, accounts);
    if (!built) {
        // The chooser stays, so the user can leave that account out.
        m_context.dialogs().inform(built.error(), QStringLiteral("Sélection multiple"),
                                   Dialogs::Icon::Critical);
        return;
    }
    // Hidden only once the build has succeeded, and before the main window receives the view,
    // which is moved because this function has no more use for it.
    visible = false;
    notifyChanged();
    m_context.main.showCombinedView(std::move(view));
}

void MultiSelection::fermer()
{
    if (!visible)
        return;
    visible = false;
    notifyChanged();
}

void MultiSelection::aide()
{
    if (Help *help = m_context.services.help)
        help->show(Help::Reconciliation);
}
