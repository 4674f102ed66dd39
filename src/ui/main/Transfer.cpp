#include "ui/main/Transfer.h"

#include "app/Book.h"
#include "core/Amount.h"
#include "core/Dialogs.h"
#include "ledger/LedgerLine.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"
#include "ui/main/EntryFields.h"

QString Transfer::defaultLabel()
{
    return QStringLiteral("Vir.Interne");
}
QString Transfer::chequeMark()
{
    return QStringLiteral("Vir.");
}

Transfer::Transfer(EntryFields &entry, const WindowContext &context)
    : m_entry(entry), m_context(context)
{
}

void Transfer::refuse(const QString &text, const QString &title)
{
    m_context.dialogs().inform(text, title, Dialogs::Icon::Critical);
    m_context.main.videText();
}

void Transfer::targetPicked(const QString &name)
{
    if (!m_context.book.accounts().names.contains(name))
        return;
    m_entry.setTransferTarget(name);
    // A picked operation (its balance shows in the entry) cannot become a transfer: the
    // transfer writes new lines. The balance alone would let a picked line with a negative
    // or zero balance through, so the position code is checked as well.
    const bool picked = m_entry.positionCode() != EntryFields::NewOperation ||
                        Amount::read(m_entry.text(EntryFields::Balance)) > Amount();
    if (picked) {
        refuse(QStringLiteral("Un virement interne de compte à compte,doit faire l'objet "
                              "d'une nouvelle opération."),
               QString());
        return;
    }
    cliqueCmd7();
}

bool Transfer::amountsAllowTransfer()
{
    const Amount debit = Amount::read(m_entry.text(EntryFields::Debit));
    const Amount credit = Amount::read(m_entry.text(EntryFields::Credit));
    if (debit.isZero() && credit.isZero()) {
        m_context.main.videText();
        return false;
    }
    if (credit > Amount()) {
        refuse(QStringLiteral("Vous avez affiché un crédit alors que ,Le virement est par "
                              "définition un débit du compte actif,  cette somme sera "
                              "créditée sur le compte sélectionné. "),
               QStringLiteral("Erreur débit"));
        return false;
    }
    return true;
}

bool Transfer::confirmed(const QString &target)
{
    const QString question =
        QStringLiteral("Virer la somme de : ") + m_entry.text(EntryFields::Debit) +
        QStringLiteral("  ") + m_context.book.currency().baseCurrency +
        QStringLiteral(" sur le compte : ") + target + QStringLiteral(" . Continuer ? ");
    if (m_context.dialogs().askYesNo(question, QStringLiteral("Virement")))
        return true;
    m_context.main.videText();
    return false;
}

bool Transfer::writeDebit(const QString &target)
{
    if (m_entry.text(EntryFields::Cheque).isEmpty())
        m_entry.setText(EntryFields::Cheque, chequeMark());
    if (m_entry.text(EntryFields::Info).isEmpty())
        m_entry.setText(EntryFields::Info,
                        (QStringLiteral("V.sur:") + target).left(LedgerLine::TextLimit));
    m_entry.setTransferTarget({});
    m_entry.setNewOperation(false);
    const qsizetype linesBefore = m_context.book.sheet().size();
    m_context.main.commandSave();
    return m_context.main.lastSaveSucceeded() && m_context.book.sheet().size() != linesBefore;
}

bool Transfer::cliqueCmd7()
{
    // Both lines are one gesture: one plan of files, one step of the undo history.
    Book::Batch batch(m_context.book);
    const QString target = m_entry.transferTarget();
    if (!amountsAllowTransfer() || !confirmed(target))
        return false;
    if (m_entry.label().isEmpty())
        m_entry.setLabel(defaultLabel());
    pending = {m_entry.text(EntryFields::Debit), m_context.book.account(), m_entry.label()};
    if (target == m_context.book.account()) {
        m_context.dialogs().inform(
            QStringLiteral(" Virement impossible , il s'agit de la même banque"),
            QStringLiteral("Erreur"), Dialogs::Icon::Critical);
        m_entry.setTransferTarget({});
        pending.amount.clear();
        return false;
    }
    m_context.book.nameGesture(QStringLiteral("virement de ") + pending.amount.trimmed() +
                               QStringLiteral(" vers ") + target.trimmed());
    // A credit without its debit would create money: when the debit line did not reach
    // the sheet file, the receiving account is not credited.
    if (!writeDebit(target)) {
        pending.clear();
        return false;
    }
    const QString source = m_context.book.account();
    m_context.main.openAccount(target.trimmed());
    if (m_context.book.gestureWroteSheet(target.trimmed()))
        return true;
    // The receiving sheet could not take its line (unreadable, protected, disk full): the
    // debit line goes too, or the money would leave one account and reach none.
    pending.clear();
    m_context.book.abandonGesture();
    m_context.dialogs().inform(QStringLiteral("Le virement n'a pas été fait : le compte ") +
                                   target.trimmed() +
                                   QStringLiteral(" n'a pas pu être crédité, et le compte ") +
                                   source + QStringLiteral(" est resté comme il était."),
                               QStringLiteral("Virement"), Dialogs::Icon::Critical);
    return false;
}

void Transfer::completeTransfer()
{
    if (!pending.isPending())
        return;
    m_entry.setText(EntryFields::Cheque, chequeMark());
    m_entry.setText(EntryFields::Info,
                    (QStringLiteral("Vir.de:") + pending.source).left(LedgerLine::TextLimit));
    m_entry.setText(EntryFields::Debit, QStringLiteral("0"));
    m_entry.setText(EntryFields::Credit, pending.amount);
    m_entry.setLabel(pending.label);
    pending.clear();
    m_entry.setTransferTarget({});
    m_entry.setNewOperation(true);
    m_context.main.commandSave();
}
