// The statements window: loading and closing, the toolbar dispatch, the totals and the graph.
// The budget panel is in FrmEtatBudget.cpp, the printouts in FrmEtatPrinting.cpp, the menu
// and toolbar entries in FrmEtatCommands.cpp.
#include "ui/statements/FrmEtat.h"

#include "app/Book.h"
#include "core/Dialogs.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

QString FrmEtat::title()
{
    return QStringLiteral("Etats");
}

FrmEtat::FrmEtat(const WindowContext &context)
    : WindowState(context.book), m_context(context),
      m_commands(context.book, [this](const QString &cue) { m_context.playCue(cue); }),
      m_toolbar(m_commands, TipDelayMs)
{
    registerEntries();
    registerMenu();
    registerTools();
}

// ---------------------------------------------------------------- loading and closing

void FrmEtat::load()
{
    totalsVisible = budgetVisible = graphVisible = false;
    columns = TotalsColumns();
    selected.clear();
    all = partial = TotalsFigures();
    partialEnabled = false;
    forecast = BudgetForecast();
    selection.clear();
    selectionRow = -1;
    graph = BalancesGraph();
    m_toolbar.mouseOverWindow();
}

void FrmEtat::open()
{
    if (visible) {
        Q_EMIT raiseRequested();
        return;
    }
    load();
    visible = true;
    notifyChanged();
}

void FrmEtat::openBudget()
{
    m_context.main.resetPanels();
    open();
    // The budget panel alone, as the toolbar's budget shows it: panels share one place.
    totalsVisible = false;
    closeGraph();
    budgetVisible = true;
    selectLibelle();
    notifyChanged();
}

void FrmEtat::close()
{
    visible = false;
    load();
    notifyChanged();
}

void FrmEtat::retour()
{
    m_context.main.raiseWindow();
    close();
}

void FrmEtat::runTool(Tool tool)
{
    if (tool != PrintTool)
        totalsVisible = budgetVisible = graphVisible = false;
    closeGraph();
    switch (tool) {
    case CloseTool:
    case ReturnButton:
        retour();
        break;
    case BudgetTool:
        budgetVisible = true;
        selectLibelle();
        break;
    case TotalsTool:
        totalsVisible = true;
        totauxAvoir();
        cmdTotaux();
        break;
    case PrintTool:
        print();
        break;
    case GraphTool: {
        graphVisible = true;
        totauxAvoir();
        cmdTotaux();
        drawGraph();
        break;
    }
    case NotesTool:
        m_context.main.runCommand(QStringLiteral("MnuNotes"));
        break;
    case ToolCount:
        break;
    }
    notifyChanged();
}

// ---------------------------------------------------------------- totals

void FrmEtat::totauxAvoir()
{
    Busy busy(*this);
    // What the main window holds typed and not saved goes into its sheet first, so that the
    // totals count it and the opening of the last account below cannot lose it.
    m_context.main.savePendingEntry();
    const Book &book = m_context.book;
    QList<std::optional<Amount>> balances;
    QStringList unread;
    for (const Book::AccountBalance &b : book.balances()) {
        balances.append(b.balance.amount);
        if (b.balance.status == SheetFile::ReadResult::Status::Failed)
            unread.append(unreadSheet(b.account, b.balance.error));
    }
    columns = TotalsColumns::build(book.accounts(), balances, book.currency().rate,
                                   book.currency().secondCurrency);
    selected = QList<bool>(columns.size(), false);
    partial = TotalsFigures();
    partialEnabled = false;
    endOnLastAccount();
    tellUnread(unread);
    notifyChanged();
}

void FrmEtat::endOnLastAccount()
{
    const QStringList &names = m_context.book.accounts().names;
    if (names.isEmpty())
        return;
    m_context.main.savePendingEntry();
    m_context.main.openAccount(names.constLast());
}

QString FrmEtat::unreadSheet(const QString &account, const QString &why)
{
    return QStringLiteral("Le compte ") + account + QStringLiteral(" n'a pas pu être lu : ") + why +
           u'.';
}

void FrmEtat::tellUnread(const QStringList &errors)
{
    // A sheet that cannot be read counts as nothing in the figures: the user is told which,
    // rather than shown a total that silently leaves an account out.
    if (errors.isEmpty())
        return;
    m_context.dialogs().inform(errors.join(u'\n') +
                                   QStringLiteral("\nUn compte qui ne peut pas être lu compte "
                                                  "pour 0 dans les totaux."),
                               title(), Dialogs::Icon::Exclamation);
}

void FrmEtat::cmdTotaux()
{
    all = Totals::all(columns);
    notifyChanged();
}

void FrmEtat::cmdPartiel()
{
    if (!partialEnabled)
        return;
    partial = Totals::partial(columns, selected);
    partialEnabled = false;
    notifyChanged();
}

void FrmEtat::setRowSelected(qsizetype row, bool on)
{
    if (row < 0 || row >= selected.size())
        return;
    selected[row] = on;
    partialEnabled = true;
    notifyChanged();
}

void FrmEtat::hideTotals()
{
    totalsVisible = false;
    notifyChanged();
}

// ---------------------------------------------------------------- graph

void FrmEtat::drawGraph()
{
    Busy busy(*this);
    graph.draw(columns, all);
    notifyChanged();
}

void FrmEtat::closeGraph()
{
    graphVisible = false;
    graph.reset(columns.size());
    notifyChanged();
}
