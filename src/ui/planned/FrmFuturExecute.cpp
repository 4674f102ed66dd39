// The due check of the planned operations and their execution into the account sheets,
// through the main window's own entry and transfer routines.
#include "ui/planned/FrmFutur.h"

#include "app/Book.h"
#include "core/Amount.h"
#include "core/Dialogs.h"
#include "planned/Periodicity.h"
#include "planned/PlannedList.h"
#include "planned/PlannedOperation.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

QString ErrorTitle()
{
    return QStringLiteral("Erreur ");
}

} // namespace

// ---------------------------------------------------------------- the due check

void FrmFutur::veilleDat()
{
    if (runDueChain())
        close();
}

bool FrmFutur::runDueChain()
{
    // One execution after the other, as long as something is due and each goes through to
    // its end; the question comes again once the operations counted have all been run.
    // A line that can never run is said once and put aside: it must not hide the ones due
    // after it, at this start or at any later one.
    bool any = false;
    while (dueStep()) {
        switch (executePicked()) {
        case Outcome::Stopped:
            return any;
        case Outcome::PassedOver:
            m_passedOver.insert(listfutur.at(numLine));
            break;
        case Outcome::Done:
            any = true;
            break;
        }
        misAjour();
    }
    return any;
}

bool FrmFutur::dueStep()
{
    const qint64 limit =
        PlannedList::dueLimit(m_context.today(), PlannedList::anticipationDays(txtOption));
    if (dueCounter == 0) {
        dueCounter = static_cast<int>(PlannedList::countDue(listfutur, limit, m_passedOver));
        if (dueCounter == 0)
            return false;
        if (!m_context.dialogs().askYesNo(
                QStringLiteral("Vous avez une ou plusieurs opérations planifiées qui arrivent à "
                               "échéance . Voulez-vous les Saisir maintenant, ? "),
                QStringLiteral("Op.Planifiée"))) {
            misAjour();
            m_context.dialogs().inform(
                QStringLiteral("Vous pourrez toujours saisir ces opérations ultérieurement ."), {},
                Dialogs::Icon::Exclamation);
            return false;
        }
    }
    if (dueCounter >= 1)
        --dueCounter;
    const qsizetype due = PlannedList::firstDue(listfutur, limit, m_passedOver);
    if (due < 0)
        return false;
    visible = true;
    entryChanged = false;
    currentRow = due;
    ligneActive();
    return true;
}

// ---------------------------------------------------------------- execution

void FrmFutur::execute(bool fromMenu)
{
    savePending();
    if (fromMenu && numLine < 0) {
        m_context.dialogs().inform(
            QStringLiteral("Sélectionnez par un DblClick dans la liste l'opération à Exécuter"),
            QStringLiteral("Exécution"), Dialogs::Icon::Critical);
        return;
    }
    if (executePicked() != Outcome::Done)
        return;
    misAjour();
    runDueChain();
    close();
}

FrmFutur::Outcome FrmFutur::executePicked()
{
    PlannedOperation op;
    op.date = txtfutur[DateBox].trimmed();
    op.periodicity = combfutur[PeriodicityChoice].trimmed();
    op.label = combfutur[LabelChoice];
    op.debit = txtfutur[DebitBox];
    op.credit = txtfutur[CreditBox];
    op.debitAccount = combfutur[DebitAccountChoice].trimmed();
    op.creditAccount = combfutur[CreditAccountChoice].trimmed();
    Dialogs &dialogs = m_context.dialogs();
    // Before any other check: "abc" reads as 0 and "-5,0" as -5, which the checks below
    // would take at their word.
    if (amountsRefused(op))
        return Outcome::PassedOver;
    if (op.kind() == PlannedOperation::Kind::None) {
        dialogs.inform(QStringLiteral("Sélectionnez une opération à éxécuter par un DblClick."),
                       ErrorTitle(), Dialogs::Icon::Critical);
        return Outcome::Stopped;
    }
    if ((Amount::read(op.debit) + Amount::read(op.credit)).isZero()) {
        dialogs.inform(QStringLiteral("Vous n'avez pas inscrit de valeur à débiter ou à créditer"),
                       ErrorTitle(), Dialogs::Icon::Critical);
        return Outcome::Stopped;
    }
    if (directionRefused(op))
        return Outcome::Stopped;
    if (!accountsKnown(op))
        return Outcome::PassedOver;
    // The line in its sheet and the list without it are one gesture: a stop between the two
    // puts both back, so that nothing is entered twice.
    Book::Batch batch(m_context.book);
    m_context.book.nameGesture(QStringLiteral("exécution de l'opération planifiée ") +
                               op.label.trimmed());
    bool entered = false;
    switch (op.kind()) {
    case PlannedOperation::Kind::Credit:
        entered = executeCredit(op);
        break;
    case PlannedOperation::Kind::Debit:
        entered = executeDebit(op);
        break;
    case PlannedOperation::Kind::Transfer:
        entered = executeTransfer(op);
        break;
    case PlannedOperation::Kind::None:
        break;
    }
    return entered && consumePicked() ? Outcome::Done : Outcome::Stopped;
}

QString FrmFutur::operationName(const PlannedOperation &op)
{
    QString name = QStringLiteral("l'opération du ") + op.date;
    if (!op.label.trimmed().isEmpty())
        name += QStringLiteral(" « ") + op.label.trimmed() + QStringLiteral(" »");
    return name;
}

bool FrmFutur::amountsRefused(const PlannedOperation &op)
{
    QString which;
    if (!PlannedOperation::isAmountText(op.debit))
        which = QStringLiteral("son débit « ") + op.debit;
    else if (!PlannedOperation::isAmountText(op.credit))
        which = QStringLiteral("son crédit « ") + op.credit;
    else
        return false;
    QString text = operationName(op);
    text[0] = text.at(0).toUpper();
    m_context.dialogs().inform(text + QStringLiteral(" n'est pas exécutée : ") + which +
                                   QStringLiteral(" » n'est pas un montant (des chiffres et un "
                                                  "seul point, 10 caractères au plus). "
                                                  "Corrigez-la ou supprimez-la de la liste."),
                               QStringLiteral("Exécution"), Dialogs::Icon::Critical);
    return true;
}

bool FrmFutur::directionRefused(const PlannedOperation &op)
{
    const Amount zero;
    QString why;
    if (op.kind() == PlannedOperation::Kind::Credit && Amount::read(op.debit) > zero)
        why = QStringLiteral("Cette action ne peut être qu'un crédit");
    else if (op.kind() == PlannedOperation::Kind::Debit && Amount::read(op.credit) > zero)
        why = QStringLiteral("Cette action ne peut être qu'un débit");
    else if (op.kind() == PlannedOperation::Kind::Transfer && Amount::read(op.credit) > zero)
        why = QStringLiteral("Un Prélèvement/Virement ne peut être qu'un débit");
    if (why.isEmpty())
        return false;
    m_context.dialogs().inform(why, QStringLiteral("Erreur de saisie"), Dialogs::Icon::Critical);
    return true;
}

bool FrmFutur::executeCredit(const PlannedOperation &op)
{
    const QString question = QStringLiteral("Créditer la somme de  : ") + op.credit +
                             QStringLiteral("  ") + m_context.book.currency().baseCurrency +
                             QStringLiteral(" sur le compte : ") + op.creditAccount +
                             QStringLiteral(" . Continuer ? ");
    if (!m_context.dialogs().askYesNo(question, QStringLiteral("Créditer")))
        return false;
    return enterInSheet(op.creditAccount, op);
}

bool FrmFutur::executeDebit(const PlannedOperation &op)
{
    const QString question = QStringLiteral("Débiter de : ") + op.debit + QStringLiteral("  ") +
                             m_context.book.currency().baseCurrency +
                             QStringLiteral(" sur le compte : ") + op.debitAccount +
                             QStringLiteral(" . Continuer ? ");
    if (!m_context.dialogs().askYesNo(question, QStringLiteral("Débiter")))
        return false;
    return enterInSheet(op.debitAccount, op);
}

bool FrmFutur::executeTransfer(const PlannedOperation &op)
{
    // Both accounts were found known before anything opens: half a transfer is no transfer.
    if (!openKnownAccount(op.debitAccount))
        return false;
    MainWindow &main = m_context.main;
    main.fillEntry({QStringLiteral("Vir"), op.debit, op.credit, op.label, op.creditAccount});
    // The transfer asks its own question and writes both lines, or says why it did not.
    if (main.cliqueCmd7())
        return true;
    // A refusal (the same account on both sides) leaves the entry as filled, for a user who
    // typed it to mend; this one was filled here, and a later save of the main window's
    // pending entry would write its debit alone. It goes, as after a No.
    main.videText();
    return false;
}

bool FrmFutur::accountsKnown(const PlannedOperation &op)
{
    const QStringList &known = m_context.book.accounts().names;
    for (const QString &account : {op.debitAccount, op.creditAccount}) {
        if (account.isEmpty() || known.contains(account))
            continue;
        m_context.dialogs().inform(QStringLiteral("Le compte « ") + account +
                                       QStringLiteral(" » de ") + operationName(op) +
                                       QStringLiteral(" n'est pas dans la liste des comptes : "
                                                      "rien n'a été saisi."),
                                   QStringLiteral("Exécution"), Dialogs::Icon::Critical);
        return false;
    }
    return true;
}

bool FrmFutur::openKnownAccount(const QString &account)
{
    if (!m_context.book.accounts().names.contains(account))
        return false;
    m_context.main.openAccount(account);
    // A sheet that cannot be read is said by the opening itself; nothing is written then.
    return m_context.book.isSheetOpen() && m_context.book.account() == account;
}

bool FrmFutur::enterInSheet(const QString &account, const PlannedOperation &op)
{
    if (!openKnownAccount(account))
        return false;
    MainWindow &main = m_context.main;
    Book &book = m_context.book;
    main.videText();
    main.fillEntry({{}, op.debit, op.credit, op.label, {}});
    const qsizetype linesBefore = book.sheet().size();
    main.commandSave();
    // Only a line that reached the sheet file consumes the planned operation.
    const bool written = main.lastSaveSucceeded() && book.sheet().size() > linesBefore;
    main.videText();
    main.totalResultat();
    return written;
}

bool FrmFutur::consumePicked()
{
    if (numLine >= 0 && numLine < listfutur.size())
        listfutur.removeAt(numLine);
    QString &period = combfutur[PeriodicityChoice];
    if (period.trimmed().isEmpty())
        period = Periodicity::once();
    if (period.trimmed() != Periodicity::once()) {
        txtfutur[DateBox] = Periodicity::nextDateText(txtfutur[DateBox], period.trimmed());
        listfutur.append(panelOperation().line());
    }
    if (writeList(listfutur))
        return true;
    // The list still holds the operation: its line goes from the sheet too, so that the
    // next execution does not enter it a second time.
    m_context.book.abandonGesture();
    listfutur = m_context.book.planned();
    PlannedList::sort(listfutur);
    numLine = -1;
    m_context.dialogs().inform(
        QStringLiteral("La liste des opérations futures n'a pas pu être enregistrée : "
                       "l'opération n'a pas été saisie, et son compte est resté comme il "
                       "était."),
        title(), Dialogs::Icon::Exclamation);
    notifyChanged();
    return false;
}
