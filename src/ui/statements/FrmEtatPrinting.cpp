// The printouts of the statements window: what the visible panel shows, once confirmed.
#include "ui/statements/FrmEtat.h"

#include "core/Dialogs.h"
#include "statements/BudgetFile.h"
#include "statements/PrintedStatements.h"
#include "ui/WindowContext.h"

namespace {

QString Impression()
{
    return QStringLiteral("Impression");
}

} // namespace

bool FrmEtat::print()
{
    closeGraph();
    if (!budgetVisible && !totalsVisible) {
        m_context.dialogs().inform(QStringLiteral("Imprimer quoi ? "),
                                   QStringLiteral("Absence de sélection"), Dialogs::Icon::Critical);
        return false;
    }
    if (!m_context.services.printer)
        return false;
    // The preview comes over the main window: this window is in front again after it.
    struct Raise
    {
        FrmEtat &window;
        ~Raise() { Q_EMIT window.raiseRequested(); }
    } raise{*this};
    if (budgetVisible) {
        if (!m_context.dialogs().askYesNo(
                QStringLiteral("Vous allez imprimer les  Prévisions ' Dépenses et Revenus ' , il "
                               "est bien entendu que l'imprimante doit être active. Continuer ? "),
                Impression()))
            return false;
        return printForecasts();
    }
    if (!m_context.dialogs().askYesNo(
            QStringLiteral("Vous allez imprimer les résultats des calculs présents à l'écran ,il "
                           "est bien entendu que l'imprimante doit être active. Continuer ? "),
            Impression()))
        return false;
    return printTotals();
}

// No busy pointer around a printout: the printer service shows its preview at the end of the
// document, and the user works in it; laying out the lines themselves takes no time.
bool FrmEtat::printTotals()
{
    totalsVisible = false;
    notifyChanged();
    const Result printed =
        PrintedStatements::totals(*m_context.services.printer, columns, all, m_context.today());
    if (!printed)
        m_context.dialogs().inform(printed.error(), Impression(), Dialogs::Icon::Critical);
    return printed.ok();
}

bool FrmEtat::printForecasts()
{
    // The retained list shows the saved income forecast, as the review button leaves it.
    reviewIncomes();
    const QStringList expenses = BudgetFile::read(budgetBytes(BudgetFile::expenses()));
    const QStringList incomes = forecast.retained();
    const Result printed = PrintedStatements::forecasts(
        *m_context.services.printer, expenses, incomes, forecast.monthsText(), m_context.today());
    if (!printed)
        m_context.dialogs().inform(printed.error(), Impression(), Dialogs::Icon::Critical);
    return printed.ok();
}
