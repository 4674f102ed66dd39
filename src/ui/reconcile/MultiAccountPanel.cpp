/*
 * Lets the user tick lines of several accounts shown as one list, checks the ticked state against
 * a statement balance and consolidates the result. A view is handed to open(); ticks and
 * consolidation are then written through the book, and the book's change signal comes back to
 * bookChanged(), which refreshes the figures. A successful balance() enables consolider(), while a
 * new tick or a rebuilt list withdraws that permission. Displayed values are plain fields, so a
 * method that alters them ends in notifyChanged(), directly or through another method; the
 * revision counters tell new lines from changed marks.
 */
#include "ui/reconcile/MultiAccountPanel.h"

#include "core/Dialogs.h"
#include "core/Help.h"
#include "reconcile/BalanceCheck.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

QString SaveCue()
{
    return QStringLiteral("save.wav");
}

} // namespace

QString MultiAccountPanel::caption()
{
    return QStringLiteral("Sélection  Comptes multiples");
}

QString MultiAccountPanel::instruction()
{
    return QStringLiteral("Après pointage ,  Inscrivez le solde figurant sur votre relevé "
                          "Bancaire, et activez la 'Balance' .");
}

QString MultiAccountPanel::consolidateLabel()
{
    return QStringLiteral("Consolider       les         écritures ");
}

QString MultiAccountPanel::balancedText()
{
    return QStringLiteral(" Félicitations, Votre compte est conforme au relevé Bancaire , vous "
                          "pouvez  Consolider vos écritures.  (Le P sera remplacé par  E )");
}

QString MultiAccountPanel::mismatchText()
{
    return QStringLiteral(" Erreur, vérifiez vos pointages d'après votre relevé .");
}

// The context is kept by reference, so it must outlive the panel.
MultiAccountPanel::MultiAccountPanel(const WindowContext &context)
    : WindowState(context.book), m_context(context)
{
    registerCommands();
    connect(&context.book, &Book::changed, this, &MultiAccountPanel::bookChanged);
}

void MultiAccountPanel::registerCommands()
{
    Command pointer = Command::menuItem(
        QStringLiteral("MnuComptes"), 40, QStringLiteral("MnuPointer"),
        QStringLiteral("Pointer/Annuler/&Multi-Compte"), QStringLiteral("Ctrl+P"));
    pointer.separatorBefore = true;
    pointer.enabled = [this] { return visible && mnuPointerEnabled; };
    pointer.owner = this;
    pointer.run = Command::always([this] { toggleTick(); });
    pointer.hidePanel = [this] { closePanel(); };
    m_context.commands.add(pointer);
}

void MultiAccountPanel::open(CombinedView &&view)
{
    // Clears the ticks, figures and statement text of a previous session, which showBuilt() alone
    // would not reset.
    closePanel();
    m_view = std::move(view);
    visible = true;
    showBuilt();
}

// Row numbers may now stand for other lines, so the selection goes, and with it the menu command
// that acts on it. An earlier balance check no longer vouches for these lines either.
void MultiAccountPanel::showBuilt()
{
    ++linesRevision;
    selectedRow = -1;
    mnuPointerEnabled = false;
    cmdConsoliderEnabled = false;
    labAllsold = m_view.combinedBalance().format();
    notifyChanged();
}

void MultiAccountPanel::bookChanged(const Book::Changes &changes)
{
    if (!visible)
        return;
    // The panel's own ticks arrive here too. A view that cannot follow closes the panel, a rebuilt
    // one starts afresh without a selection, and lines changed in place keep the selection and
    // raise only marksRevision.
    const CombinedView::Followed followed = m_view.follow(m_context.book, changes);
    if (!followed.touched)
        return;
    if (!followed.result) {
        m_context.dialogs().inform(followed.result.error(), caption(), Dialogs::Icon::Critical);
        fermer();
        return;
    }
    if (followed.rebuilt) {
        showBuilt();
        m_context.main.showSheetCaption();
        return;
    }
    labAllsold = m_view.combinedBalance().format();
    ++marksRevision;
    notifyChanged();
}

void MultiAccountPanel::lineClicked(qsizetype row)
{
    if (row < 0 || row >= m_view.size() || (row == selectedRow && mnuPointerEnabled))
        return;
    selectedRow = row;
    mnuPointerEnabled = true;
    notifyChanged();
}

void MultiAccountPanel::toggleTick()
{
    if (!visible || selectedRow < 0 || selectedRow >= m_view.size())
        return;
    // The book tells the line written when the batch ends: the panel shows it then, once.
    Book::Batch batch(m_context.book);
    // Any change of ticks asks for a new balance check.
    cmdConsoliderEnabled = false;
    equilibreVisible = false;
    const Book::RewriteResult written = m_view.toggleTick(m_context.book, selectedRow);
    // No line was written, so the cleared check has to be announced here; after a success the
    // redraw comes through bookChanged().
    if (!written.ok()) {
        notifyChanged();
        notWritten(written, QStringLiteral("Pointage"));
        return;
    }
    m_context.playCue(SaveCue());
}

void MultiAccountPanel::notWritten(const Book::RewriteResult &result, const QString &title)
{
    const bool changed = result.status == Book::RewriteResult::Status::Changed;
    m_context.dialogs().inform(
        result.error +
            (changed ? QStringLiteral("\nLes comptes sélectionnés sont relus.") : QString()),
        title, Dialogs::Icon::Critical);
    // Other failures leave the view as it stands, with its selection.
    if (changed)
        rebuild();
}

void MultiAccountPanel::rebuild()
{
    const Result built = m_view.rebuild(m_context.book);
    if (!built) {
        m_context.dialogs().inform(built.error(), caption(), Dialogs::Icon::Critical);
        fermer();
        return;
    }
    showBuilt();
    m_context.main.showSheetCaption();
}

void MultiAccountPanel::setTxtReleve(const QString &text)
{
    // The limit is taken from the text being replaced: over a 12-character balance, 12 characters
    // are accepted, but once "1234" stands there the limit is 10 again.
    txtReleve = text.left(txtReleveLimit());
}

void MultiAccountPanel::balance()
{
    if (!visible)
        return;
    const Amount outstanding = m_view.outstanding();
    const BalanceCheck::Outcome check =
        BalanceCheck::check(m_view.combinedBalance(), outstanding, txtReleve);
    // Without a completed check, the former figures and permission stay untouched.
    if (!check.done)
        return;
    labEncours = outstanding.format();
    // The sign follows the rounded amount: -0.004 rounds to zero and is not marked negative.
    labEncoursNegative = outstanding.roundedToCent().isNegative();
    // Assigned directly, since setTxtReleve() could cut the formatted balance short.
    txtReleve = check.statement.format();
    txtReleveNegative = check.statement.isNegative();
    labBalance = check.difference.format();
    labBalanceNegative = check.difference.isNegative();
    cmdConsoliderEnabled = check.balanced;
    equilibreVisible = check.balanced;
    // Comes before the message, so that the figures are up to date while the user reads it.
    notifyChanged();
    if (check.balanced) {
        m_context.playCue(QStringLiteral("Reussi.wav"));
        return;
    }
    m_context.playCue(QStringLiteral("MisImpos.wav"));
    m_context.dialogs().inform(mismatchText(), QStringLiteral("Erreur"), Dialogs::Icon::Critical);
}

void MultiAccountPanel::consolider()
{
    if (!visible || !cmdConsoliderEnabled)
        return;
    // The panel closes before the book tells what it wrote: one repaint.
    Book::Batch batch(m_context.book);
    const Book::RewriteResult written = m_view.consolidate(m_context.book);
    if (!written.ok()) {
        // Nothing was written: the check still holds, unless a file changed meanwhile.
        equilibreVisible = false;
        notifyChanged();
        notWritten(written, QStringLiteral("Consolidation"));
        return;
    }
    m_context.playCue(SaveCue());
    // With visible now false, bookChanged() returns at once when the batch ends.
    fermer();
}

// Shared by open(), the menu's hidePanel and fermer(); it leaves the main window's caption alone,
// which fermer() updates. The guard spares a needless notification when nothing is shown or held.
void MultiAccountPanel::closePanel()
{
    if (!visible && m_view.isEmpty())
        return;
    m_view.clear();
    ++linesRevision;
    selectedRow = -1;
    mnuPointerEnabled = false;
    cmdConsoliderEnabled = false;
    txtReleve = zero();
    labAllsold = zero();
    labBalance = zero();
    labEncours = zero();
    labEncoursNegative = false;
    txtReleveNegative = false;
    labBalanceNegative = false;
    visible = false;
    equilibreVisible = false;
    notifyChanged();
}

void MultiAccountPanel::fermer()
{
    if (!visible)
        return;
    closePanel();
    // The sheet view stays hidden until an account is chosen; the caption says no more lines.
    m_context.main.showSheetCaption();
}

void MultiAccountPanel::aide()
{
    if (Help *help = m_context.services.help)
        help->show(Help::Reconciliation);
}

void MultiAccountPanel::hideEquilibre()
{
    if (!equilibreVisible)
        return;
    // Hides the congratulation alone: consolidation stays enabled.
    equilibreVisible = false;
    notifyChanged();
}
