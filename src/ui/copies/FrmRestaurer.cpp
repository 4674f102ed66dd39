/*
 * Lists the kept copies, previews the accounts of the chosen one and puts it back on request. The
 * menu command leads to open(), which reads the copy names from the book and passes a row to
 * select(); select() fills the preview and decides whether restoring is allowed, and
 * restoreClicked() acts on that choice. The rows of copies and m_names run in parallel, so a row
 * picked on the captions finds its copy name. A signal from the book reaches the same object to
 * report a failed automatic copy, whether or not the window is visible.
 */
#include "ui/copies/FrmRestaurer.h"

#include "app/Book.h"
#include "app/KeptCopies.h"
#include "core/Dialogs.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

// A negative count marks an account without a sheet, whereas zero is a real count. French keeps
// the singular up to one, so 0 gives "0 ligne", 1 gives "1 ligne" and 2 gives "2 lignes".
QString linesOf(const KeptCopies::AccountLines &account)
{
    if (account.lines < 0)
        return account.account + QStringLiteral(" : pas de feuille");
    return account.account + QStringLiteral(" : ") + QString::number(account.lines) +
           (account.lines > 1 ? QStringLiteral(" lignes") : QStringLiteral(" ligne"));
}

} // namespace

QString FrmRestaurer::title()
{
    return QStringLiteral("Restaurer une copie");
}

FrmRestaurer::FrmRestaurer(const WindowContext &context)
    : WindowState(context.book), m_context(context)
{
    registerCommands();
    // Said when the gesture that needed the copy is over, which went on without it.
    connect(&m_context.book, &Book::gestureEnded, this, &FrmRestaurer::tellCopyFailure);
}

void FrmRestaurer::registerCommands()
{
    Command item =
        Command::menuItem(QStringLiteral("MnuOutils"), 80, QStringLiteral("MnuRestaurer"),
                          QStringLiteral("Restaurer une copie…"));
    item.separatorBefore = true;
    item.run = Command::always([this] { open(); });
    m_context.commands.add(item);
}

void FrmRestaurer::tellCopyFailure()
{
    // An empty text means there is nothing to report, so most ends of a gesture pass here without
    // a message.
    const QString failure = m_context.book.takeCopyFailure();
    if (!failure.isEmpty())
        m_context.dialogs().inform(failure, QStringLiteral("Copie automatique"),
                                   Dialogs::Icon::Exclamation);
}

void FrmRestaurer::open()
{
    // No copy about to go is offered: the oldest beyond those kept go first.
    m_context.book.removeOldCopies();
    // Read after the removal above, and rebuilt together with copies, so that both lists keep the
    // same length and order.
    m_names = m_context.book.copies();
    copies.clear();
    for (const QString &name : std::as_const(m_names))
        copies.append(KeptCopies::caption(name));
    label1 = m_names.isEmpty()
                 ? QStringLiteral("Aucune copie n'a encore été faite : la première l'est avant "
                                  "la première modification du jour.")
                 : QStringLiteral("Copies faites avant la première modification de chaque "
                                  "jour, la plus récente en tête :");
    visible = true;
    // select() also sends the change notification, so the fields set above need none of their own.
    select(m_names.isEmpty() ? -1 : 0);
}

void FrmRestaurer::select(int row)
{
    // A row outside the list becomes -1: with three copies, 0 to 2 are kept while 3 or -5 clear
    // the choice, the preview and the restore button.
    selected = row >= 0 && row < m_names.size() ? row : -1;
    accountLines.clear();
    if (selected >= 0) {
        const KeptCopies::Summary summary =
            KeptCopies::summaryOf(m_context.book.dir().root(), m_names.at(selected));
        // An error does not hide the accounts that could still be read: it takes the first line
        // and they follow. The "(aucun compte)" line is kept for a copy read without error that
        // holds none.
        if (!summary.error.isEmpty())
            accountLines.append(summary.error);
        for (const KeptCopies::AccountLines &account : summary.accounts)
            accountLines.append(linesOf(account));
        if (summary.error.isEmpty() && summary.accounts.isEmpty())
            accountLines.append(QStringLiteral("(aucun compte)"));
    }
    restoreEnabled = selected >= 0;
    notifyChanged();
}

void FrmRestaurer::restoreClicked()
{
    // restoreEnabled is true only while selected is a valid row, which is what allows the lookup
    // in m_names below without another range test.
    if (!restoreEnabled)
        return;
    // What stands typed in the entry is saved first: the restore's undo then gives it back
    // with the rest.
    m_context.main.savePendingEntry();
    const QString name = m_names.at(selected);
    const QString question =
        QStringLiteral("Remettre les comptes tels qu'ils étaient le ") + KeptCopies::caption(name) +
        QStringLiteral(" ?\nLes feuilles et les listes de cette copie remplacent celles "
                       "d'aujourd'hui ; « Annuler » du menu Comptes (Ctrl+Z) les rend telles "
                       "qu'avant.");
    if (!m_context.dialogs().askYesNo(question, title()))
        return;
    Book &book = m_context.book;
    // The batch lasts until the function returns, so the restore, the closing of the window and
    // the sheet calls that follow all happen within it.
    Book::Batch batch(book);
    const Result done = book.restoreCopy(name);
    // On failure the window stays open with its choice, so another copy can be tried.
    if (!done) {
        m_context.dialogs().inform(done.error(), title(), Dialogs::Icon::Critical);
        return;
    }
    closeClicked();
    // As after an undo: the sheet comes in front with its last line and its balance.
    MainWindow &main = m_context.main;
    main.showSheetOnTop();
    main.resetPanels();
    // Lines count from 0: a restored sheet of 120 lines selects 119, and an empty one selects -1.
    main.selectLine(book.sheet().isEmpty() ? -1 : book.sheet().size() - 1);
    main.showSheetCaption();
}

void FrmRestaurer::closeClicked()
{
    if (!visible)
        return;
    visible = false;
    notifyChanged();
}
