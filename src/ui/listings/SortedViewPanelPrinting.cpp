// The printed listings: the whole sheet from the menu, the views from the menu and from the
// panel's "Imprimer". Each checks that what it prints is on the screen, then asks.
#include "ui/listings/SortedViewPanel.h"

#include "app/Book.h"
#include "core/Dialogs.h"
#include "listings/PrintedListings.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

// Creates the print menu under the file menu, then attaches the four listings to it by its
// identifier. Positions go by tens, which leaves room to insert an entry between two others.
void SortedViewPanel::registerPrintCommands()
{
    const QString imprimer = QStringLiteral("MnuImprimer");
    m_context.commands.addMenu(
        {imprimer, QStringLiteral("&Imprimer"), QStringLiteral("MnuFichiers"), 50});
    const struct
    {
        int position;
        const char16_t *id;
        const char16_t *caption;
        bool (SortedViewPanel::*print)();
    } listings[] = {
        {10, u"MnuImpListing", u"...Le Listing   d'un Compte", &SortedViewPanel::printAccount},
        {20, u"MnuImpEnCours", u"...Le listing des En_Cours", &SortedViewPanel::printOutstanding},
        {30, u"MnuImpMensuel", u"...Le listing Mensuel d'un compte",
         &SortedViewPanel::printMonthly},
        {40, u"MnuImpLibelle", u"...Le listing par Libellé", &SortedViewPanel::printByLabel},
    };
    for (const auto &l : listings) {
        Command c = Command::menuItem(imprimer, l.position, QString::fromUtf16(l.id),
                                      QString::fromUtf16(l.caption));
        // The command hands back the method's own result, unlike the view commands wrapped in
        // Command::always: false means nothing was printed, because of a refusal, a missing
        // printer or a "no" to the question.
        c.run = [this, print = l.print] { return (this->*print)(); };
        m_context.commands.add(c);
    }
}

// The printer is tested first, so without one no question is asked and the answer is false. The
// print methods dereference the printer only after this has returned true, and a new one must keep
// that order.
bool SortedViewPanel::confirm(const QString &question)
{
    return m_context.services.printer &&
           m_context.dialogs().askYesNo(question, QStringLiteral("Imprimer"));
}

void SortedViewPanel::imprimer()
{
    // A view of one line or none is ignored without a message, whereas the menu entries explain
    // their refusals.
    if (list6.size() <= 1)
        return;
    // checkOnly() leaves at most one mark set, so the order of these tests does not matter. With
    // no mark set nothing is printed.
    if (mnuEnCoursChecked)
        printOutstanding();
    else if (mnuParMoisChecked)
        printMonthly();
    else if (mnuParLibellesChecked)
        printByLabel();
}

bool SortedViewPanel::printAccount()
{
    const Book &book = m_context.book;
    // The sheet itself must be what the user sees: it has to be open and visible, with no sorted
    // view over it. This is the reverse of the three methods below, which require the panel to be
    // visible.
    if (!m_context.main.sheetVisible() || visible || !book.isSheetOpen()) {
        m_context.dialogs().inform(
            QStringLiteral("Imprimer quel compte ? ,Pas de listing à l'affiche ."),
            QStringLiteral("Print List"), Dialogs::Icon::Critical);
        return false;
    }
    if (!confirm(QStringLiteral("Cette fonction va Imprimer toutes les  opérations du compte à "
                                "l'écran. Continuer ? ")))
        return false;
    // Prints from the book's sheet and not from list6, with the result text as the main window
    // shows it at that moment.
    PrintedListings::account(*m_context.services.printer, book.sheet(), book.account(),
                             m_context.main.resultText(), today());
    return true;
}

bool SortedViewPanel::printMonthly()
{
    // Visibility alone would not do, since another view may occupy the panel; the mark confirms
    // that the monthly one was asked for.
    if (!visible || !mnuParMoisChecked) {
        m_context.dialogs().inform(QStringLiteral("Vous devez afficher le listing avant de "
                                                  "l'imprimer,'Barre de menus/Trier/Par Mois'."),
                                   QStringLiteral("Print Date"), Dialogs::Icon::Critical);
        return false;
    }
    if (!confirm(QStringLiteral("Imprimer le listing Mensuel du compte à l'écran. Continuer ?")))
        return false;
    // The snapshot is printed as displayed and is not built again, so a change made to the sheet
    // since then does not appear on paper.
    PrintedListings::monthly(*m_context.services.printer, list6, viewAccount(), today());
    return true;
}

bool SortedViewPanel::printByLabel()
{
    // The size test matters here because this view opens with an empty list: until a label is
    // picked the panel is visible and marked but has no lines to print.
    if (!visible || !mnuParLibellesChecked || list6.size() <= 1) {
        m_context.dialogs().inform(QStringLiteral("Vous devez afficher la liste à imprimer, "
                                                  "'Barre de menus/Tri/Par Libellé' ."),
                                   QStringLiteral("Print Libellé"), Dialogs::Icon::Critical);
        return false;
    }
    if (!confirm(QStringLiteral("Imprimer la liste présente à l'écran. Continuer ?")))
        return false;
    // The label goes along with the lines, as list6 is not asked for it; labelClicked() sets both
    // in the same call.
    PrintedListings::byLabel(*m_context.services.printer, list6, viewAccount(), chosenLabel,
                             today());
    return true;
}

bool SortedViewPanel::printOutstanding()
{
    // Same double condition as the monthly listing, with the mark of the outstanding view.
    if (!visible || !mnuEnCoursChecked) {
        m_context.dialogs().inform(QStringLiteral("Vous devez afficher la liste à imprimer, "
                                                  "'Barre de menus/Trier/En_Cours' ."),
                                   QStringLiteral("Print En_Cours"), Dialogs::Icon::Critical);
        return false;
    }
    if (!confirm(QStringLiteral("Imprimer la liste présente à l'écran. Continuer ?")))
        return false;
    // viewAccount() gives "Compte multiple" while the combined view is up, so the title fits lines
    // drawn from several accounts.
    PrintedListings::outstanding(*m_context.services.printer, list6, viewAccount(), today());
    return true;
}
