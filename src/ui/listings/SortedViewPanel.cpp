/*
 * Builds the sorted views of the open account or of the combined accounts and holds the one on
 * display. Each view command sets its menu mark through checkOnly(), builds a ListingView and
 * hands it to showLines(), except the by-label view, which first offers the labels and waits for
 * labelClicked(). The lines in list6 are a snapshot that does not follow the sheet, so a
 * double-click compares the line with the sheet before opening it. The marks also tell the
 * printing methods which view list6 holds, so marks and lines have to change together.
 */
#include "ui/listings/SortedViewPanel.h"

#include "app/Book.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/FreedMemory.h"
#include "reconcile/CombinedView.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

// The answer to the month question that is no month: a type mismatch, as everywhere.
constexpr int BadMonth = 13;

} // namespace

QString SortedViewPanel::monthPrompt()
{
    return QStringLiteral("Indiquez quel est le mois et l'année concernés (ex.pour Mai 1998 : "
                          "(05/1998)");
}

QString SortedViewPanel::multiAccountRefusal()
{
    return QStringLiteral("SVP.,Sélectionnez le compte concerné,(cette fonction ne peut utiliser "
                          "le Compte multiple.)");
}

SortedViewPanel::SortedViewPanel(const WindowContext &context)
    : WindowState(context.book), m_context(context)
{
    registerCommands();
    registerPrintCommands();
}

void SortedViewPanel::registerCommands()
{
    // Each row ties a menu entry to the member holding its mark and the method opening its view,
    // so a new view needs a row here and a line in checkOnly().
    const struct
    {
        int position;
        const char16_t *id;
        const char16_t *caption;
        bool *checked;
        void (SortedViewPanel::*open)();
    } views[] = {
        {10, u"MnuEnCours", u"Les Opérations En_Cours", &mnuEnCoursChecked,
         &SortedViewPanel::enCours},
        {20, u"MnuParLibelles", u"Par Libellés", &mnuParLibellesChecked,
         &SortedViewPanel::parLibelles},
        {30, u"MnuParMois", u"Par mois", &mnuParMoisChecked, &SortedViewPanel::parMois},
    };
    for (const auto &v : views) {
        Command c = Command::menuItem(QStringLiteral("MnuSelection"), v.position,
                                      QString::fromUtf16(v.id), QString::fromUtf16(v.caption));
        c.checkable = true;
        // The pointer is captured by value because v lasts only for one turn of the loop; the mark
        // it points to lives as long as the panel.
        c.checked = [checked = v.checked] { return *checked; };
        c.owner = this;
        c.run = Command::always([this, open = v.open] { (this->*open)(); });
        if (c.id == u"MnuParMois") {
            // The panel goes when the sheet comes in front and with the first step of every
            // toolbar button, not by the panel reset.
            c.hidePanel = [this] { putAway(); };
            c.panelSurvivesReset = true;
            c.panelHiddenByToolbar = true;
        }
        m_context.commands.add(c);
    }
}

QString SortedViewPanel::viewAccount() const
{
    return m_context.main.combinedView() ? QStringLiteral("Compte multiple")
                                         : m_context.book.account();
}

QDate SortedViewPanel::today() const
{
    return m_context.today();
}

// Compares addresses, not values: the mark passed in is set and the other two are cleared. Passing
// nullptr matches none and clears all three. Callers send the notification themselves.
void SortedViewPanel::checkOnly(bool *mark)
{
    mnuParMoisChecked = mark == &mnuParMoisChecked;
    mnuParLibellesChecked = mark == &mnuParLibellesChecked;
    mnuEnCoursChecked = mark == &mnuEnCoursChecked;
}

void SortedViewPanel::showLines(const ListingView &view)
{
    // What building the view took (its tables, its readers' heaps) is freed by now: given
    // back before its rows are painted.
    FreedMemory::giveBack();
    list6 = view;
    visible = true;
    notifyChanged();
}

void SortedViewPanel::parMois()
{
    Dialogs &dialogs = m_context.dialogs();
    // The monthly view reads the book's sheet directly and not a ListingSource, so it has no way
    // to list combined lines and turns the request down before touching the marks.
    if (m_context.main.combinedView()) {
        dialogs.inform(multiAccountRefusal());
        return;
    }
    if (!m_context.main.sheetVisible())
        return;
    checkOnly(&mnuParMoisChecked);
    combo4Visible = false;
    notifyChanged();
    // The current month is proposed in the form the prompt asks for, such as 05/1998 for a day in
    // May 1998.
    const auto answer =
        dialogs.input(monthPrompt(), QStringLiteral("Sélection des opérations par mois"),
                      today().toString(QStringLiteral("MM/yyyy")));
    // A cancelled question and an empty answer both end quietly; only a text that cannot be read
    // as a month gets the error message below.
    if (!answer || answer->isEmpty())
        return;
    const auto month = Listing::readMonth(*answer);
    if (!month) {
        dialogs.inform(QStringLiteral("erreur n° ") + QString::number(BadMonth));
        return;
    }
    showLines(Listing::monthly(m_context.book.sheet(), *month, m_context.main.resultText()));
}

void SortedViewPanel::parLibelles()
{
    // The lines of the former view go at once, since no label is chosen yet; list6 stays empty
    // until labelClicked() fills it.
    list6 = {};
    chosenLabel.clear();
    visible = true;
    combo4Visible = true;
    checkOnly(&mnuParLibellesChecked);
    combo4 = m_context.book.labels().items();
    // Sent before the message, so that the label list is already up to date when the user is told
    // to pick from it.
    notifyChanged();
    m_context.dialogs().inform(QStringLiteral("SVP. Sélectionnez dans la liste ,le libellé faisant "
                                              "l'objet de la recherche sur le compte en cours"),
                               {}, Dialogs::Icon::Exclamation);
}

void SortedViewPanel::labelClicked(const QString &label)
{
    // Kept beside the lines because printByLabel() needs it for the listing.
    chosenLabel = label;
    const CombinedView *combined = m_context.main.combinedView();
    // Both kinds of view go through a ListingSource, so the combined lines and those of a single
    // sheet are filtered by the same code.
    showLines(Listing::byLabel(combined ? combined->listingSource()
                                        : ListingSource::of(m_context.book.sheet()),
                               label, m_context.book.currency().baseCurrency));
}

void SortedViewPanel::enCours()
{
    checkOnly(&mnuEnCoursChecked);
    combo4Visible = false;
    // Over the multi-account panel, the combined lines as they stand now, ticks included.
    if (const CombinedView *combined = m_context.main.combinedView()) {
        showLines(Listing::outstanding(combined->listingSource(), viewAccount(),
                                       combined->combinedBalance().format(), false));
        return;
    }
    showLines(Listing::outstanding(ListingSource::of(m_context.book.sheet()),
                                   m_context.book.account(), m_context.main.resultText(), true));
}

void SortedViewPanel::lineDoubleClicked(qsizetype row)
{
    // Turns the row of the view into a position in the sheet; the two differ as soon as the view
    // leaves lines out or reorders them.
    const qsizetype position = list6.position(row);
    const Sheet &sheet = m_context.book.sheet();
    // The view is a snapshot: a line opens only while the sheet still holds it there, so a
    // sheet sorted or changed since never gets another operation edited in its place.
    const bool stillThere =
        position >= 0 && position < sheet.size() && !m_context.main.combinedView() &&
        m_context.book.isSheetOpen() &&
        list6.line(row) == sheet.line(position) + QString(6, u' ') + QString::number(position);
    visible = false;
    combo4Visible = false;
    checkOnly(nullptr);
    m_context.main.clearChronologicalOrder();
    notifyChanged();
    // The panel has already closed, even when the line no longer matches; in that case nothing
    // opens.
    if (stillThere)
        m_context.main.openOperation(position);
}

// The full close: marks, lines, label list and chronological order all go, unlike putAway() and
// hide(), which leave the marks and the order alone.
void SortedViewPanel::fermer()
{
    checkOnly(nullptr);
    m_context.main.clearChronologicalOrder();
    list6 = {};
    combo4Visible = false;
    visible = false;
    notifyChanged();
}

void SortedViewPanel::putAway()
{
    // Lines may remain in a panel already hidden, after hide() or a double-click, so being
    // invisible is not enough to stop here.
    if (!visible && list6.isEmpty())
        return;
    list6 = {};
    visible = false;
    notifyChanged();
}

// Keeps list6, unlike putAway(), so the lines remain in memory until another call replaces or
// clears them.
void SortedViewPanel::hide()
{
    if (!visible)
        return;
    visible = false;
    notifyChanged();
}

void SortedViewPanel::clearViewMarks()
{
    checkOnly(nullptr);
    notifyChanged();
}
