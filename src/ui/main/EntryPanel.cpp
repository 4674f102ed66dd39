#include "ui/main/EntryPanel.h"

#include "app/Book.h"
#include "core/Amount.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "ledger/LedgerLine.h"
#include "ledger/ListOffer.h"
#include "ledger/Sheet.h"
#include "ledger/SheetEdit.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

QString SaveCue()
{
    return QStringLiteral("save.wav");
}

QString Suppression()
{
    return QStringLiteral("Suppression");
}

} // namespace

QString EntryPanel::transferAdvice()
{
    return QStringLiteral(
        " Si vous désirez faire un virement de compte à compte , commencez par afficher la somme "
        "à débiter et les différents textes Libellé, catégorie etc..., suivi en dernier du choix "
        "de la banque (Virement / sur )");
}

EntryPanel::EntryPanel(const WindowContext &context)
    : WindowState(context.book), transfer(*this, context), euro(*this, context, *this),
      m_context(context)
{
    // The combos offer the book's lists and accounts: they follow them.
    connect(&context.book, &Book::changed, this, [this](const Book::Changes &changes) {
        if (changes.lists || changes.accounts)
            notifyChanged();
        if (changes.currency)
            euro.currencyApplied();
    });
    registerCommands();
}

void EntryPanel::registerCommands()
{
    CommandTable &table = m_context.commands;
    const QString fichiers = QStringLiteral("MnuFichiers");
    Command nouvelle =
        Command::menuItem(fichiers, 10, QStringLiteral("MnuNouvelle"),
                          QStringLiteral("&Nouvelle Opération"), QStringLiteral("Ctrl+N"));
    nouvelle.run = Command::always([this] { nouvelleOperation(); });
    table.add(nouvelle);

    Command save = Command::menuItem(fichiers, 30, QStringLiteral("MnuEnregistrer"),
                                     QStringLiteral("&Enregistrer"), QStringLiteral("Ctrl+E"));
    save.run = Command::always([this] { m_context.main.commandSave(); });
    table.add(save);

    Command remove =
        Command::menuItem(QStringLiteral("MnuComptes"), 20, QStringLiteral("MnuSupprimer"),
                          QStringLiteral("S&upprimer une Opération"), QStringLiteral("Shift+Del"));
    remove.enabled = [this] { return deleteEnabled; };
    remove.owner = this;
    remove.run = Command::always([this] { deletePicked(); });
    table.add(remove);

    Command button =
        Command::button(7, 100, QStringLiteral("Suppr.Opération"), QStringLiteral("supprimer"));
    button.run = [this] { return deleteOperation(); };
    table.add(button);
}

const QStringList &EntryPanel::labelChoices() const
{
    return m_context.book.labels().items();
}

const QStringList &EntryPanel::categoryChoices() const
{
    return m_context.book.categories();
}

const QStringList &EntryPanel::transferChoices() const
{
    return m_context.book.accounts().names;
}

void EntryPanel::videText()
{
    numOpt = NewOperation;
    modified = false;
    textChanged = false;
    deleteEnabled = false;
    txtSaisie[Date] = DateText::format(m_context.today());
    txtSaisie[Cheque].clear();
    txtSaisie[Info].clear();
    txtSaisie[Mark].clear();
    txtSaisie[Debit] = QStringLiteral("0");
    txtSaisie[Credit] = QStringLiteral("0");
    txtSaisie[Balance] = QStringLiteral("0");
    balanceNegative = false;
    combo1.clear();
    combo2.clear();
    combo3.clear();
    euro.clearEntryFields();
    // The entry is locked for as long as an archive is looked at; anywhere else it is open.
    enabled = !reviewingArchive();
    modified = false;
    textChanged = false;
}

void EntryPanel::fill(const EntryDraft &draft)
{
    txtSaisie[Cheque] = draft.cheque;
    txtSaisie[Debit] = draft.debit;
    txtSaisie[Credit] = draft.credit;
    combo1 = draft.label;
    combo3 = draft.transferTarget;
    modified = true;
    textChanged = true;
    notifyChanged();
}

void EntryPanel::accountOpened()
{
    numOpt = NewOperation;
    modified = false;
    textChanged = false;
}

void EntryPanel::panelReset()
{
    videText();
    labSolde = QStringLiteral("0");
    enabled = true;
    notifyChanged();
}

void EntryPanel::nouvelleOperation()
{
    m_context.main.showSheetOnTop();
    videText();
    notifyChanged();
    m_context.main.requestFocus(QStringLiteral("TxtSaisie(1)"));
}

// ---------------------------------------------------------------- the entry save

void EntryPanel::commandSave()
{
    Book::Batch batch(m_context.book);
    Dialogs &dialogs = m_context.dialogs();
    if (!combo3.isEmpty())
        dialogs.inform(transferAdvice(), {}, Dialogs::Icon::Exclamation);
    if (!modified && !textChanged)
        return;
    if (reviewingArchive()) {
        // An archive is looked at, never written back.
        modified = textChanged = false;
        notifyChanged();
        return;
    }
    // Refused before any question: nothing asked can then be recorded.
    if (refuseWithoutReadableSheet())
        return;
    const bool picked = linePicked();
    if (textChanged && !modified) {
        if (picked && refuseUnreadableDate())
            return;
        offerNewListEntries();
        if (picked)
            cmdsavOpt0();
        textChanged = false;
        notifyChanged();
        return;
    }
    // An operation without amount is dropped below, whatever its date.
    const bool hasAmount =
        !(Amount::read(txtSaisie[Debit]) + Amount::read(txtSaisie[Credit])).isZero();
    if (hasAmount && refuseUnreadableDate())
        return;
    if (txtSaisie[Mark] == u'E' || pickedLineConsolidated()) {
        const QString question = QStringLiteral(" Cette écriture a fait l'objet d'un contrôle, "
                                                "désirez-vous tout de même la modifier ?");
        if (!dialogs.askYesNo(question, QStringLiteral("Modification"))) {
            modified = textChanged = false;
            notifyChanged();
            return;
        }
    }
    if (!hasAmount) {
        modified = textChanged = false;
        notifyChanged();
        return;
    }
    normaliseFields();
    offerNewListEntries();
    runWriter();
    m_context.playCue(SaveCue());
}

// Such a line would stop every re-sort by date and be left out of the monthly views. The
// entry stays as typed, and pending, for the user to mend the date; a readable date is
// written as typed. A picked line whose date was already unreadable in the file and is left
// as it was can still be rewritten: that is how its amounts are repaired.
bool EntryPanel::refuseUnreadableDate()
{
    const QString &date = txtSaisie[Date];
    if (DateText::parse(date))
        return false;
    const Sheet &sheet = m_context.book.sheet();
    if (linePicked() && numIndex >= 0 && numIndex < sheet.size() &&
        sheet.fields(numIndex).date == date)
        return false;
    m_context.dialogs().inform(QStringLiteral("La date « ") + date +
                                   QStringLiteral(" » n'est pas une date : tapez-la sous la "
                                                  "forme jj/mm/aaaa."),
                               QStringLiteral("Erreur de saisie"), Dialogs::Icon::Critical);
    m_context.main.requestFocus(QStringLiteral("TxtSaisie(0)"));
    notifyChanged();
    return true;
}

void EntryPanel::normaliseFields()
{
    for (Field f : {Debit, Credit}) {
        QString &amount = txtSaisie[f];
        if (!Amount::isNumber(amount))
            amount = QStringLiteral("0");
        // Ten characters at most, so a point left at the end is dropped before formatting.
        amount = Amount::read(cutAmountText(amount, LedgerLine::AmountLimit)).format();
    }
    if (!Amount::isNumber(labSolde))
        labSolde = QStringLiteral("0");
    if (!Amount::isNumber(txtSaisie[Balance]))
        txtSaisie[Balance] = QStringLiteral("0");
    combo1 = combo1.left(LedgerLine::TextLimit);
    combo2 = combo2.left(LedgerLine::TextLimit);
    txtSaisie[Info] = txtSaisie[Info].left(LedgerLine::TextLimit);
}

void EntryPanel::offerNewListEntries()
{
    Dialogs &dialogs = m_context.dialogs();
    Book &book = m_context.book;
    const ListOffer::Offer offer =
        ListOffer::newEntries(combo1, combo2, book.labels().items(), book.categories());
    auto ask = [&dialogs](const QString &entry) {
        return dialogs.askYesNo(ListOffer::question(entry), QStringLiteral("Nouveau"));
    };
    // A No to the label still lets the category question come.
    if (!offer.label.isEmpty() && ask(offer.label))
        book.addLabel(offer.label);
    if (!offer.category.isEmpty() && ask(offer.category))
        book.addCategory(offer.category);
    textChanged = false;
}

bool EntryPanel::refuseWithoutReadableSheet()
{
    const Book &book = m_context.book;
    // A sheet put away by a panel, or no account chosen: nothing may be written over it. A
    // line that cannot be read gives no balance to go on from: only that line may be
    // rewritten, with its amounts (a texts-only change would keep its balance column).
    const bool textsOnly = textChanged && !modified;
    const qsizetype target = numOpt == NewOperation || textsOnly ? book.sheet().size() : numIndex;
    const QString refusal =
        book.isSheetOpen() ? book.damagedLineRefusal(target) : Book::noAccountOpen();
    if (refusal.isEmpty())
        return false;
    m_context.dialogs().inform(refusal, QStringLiteral("Error save"), Dialogs::Icon::Critical);
    videText();
    notifyChanged();
    return true;
}

void EntryPanel::runWriter()
{
    if (refuseWithoutReadableSheet())
        return;
    switch (numOpt) {
    case LastLine:
        cmdsavOpt1();
        break;
    case FirstLine:
        cmdSavOpt2();
        break;
    case OnlyLine:
        cmdSavOpt3();
        break;
    case OtherLine:
        cmdSavOpt4();
        break;
    case NewOperation:
        cmdSavOpt10();
        break;
    default:
        break;
    }
}

LedgerLine EntryPanel::entryFields() const
{
    LedgerLine l;
    l.date = txtSaisie[Date];
    l.cheque = txtSaisie[Cheque];
    l.label = combo1;
    l.debit = txtSaisie[Debit];
    l.credit = txtSaisie[Credit];
    l.mark = txtSaisie[Mark];
    l.info = txtSaisie[Info];
    l.category = combo2;
    return l;
}

// ---------------------------------------------------------------- the writers

void EntryPanel::cmdSavOpt10()
{
    modified = false;
    sheetChanged(m_context.book.appendOperation(entryFields()));
}

// The last, first, only and other lines are all rewritten in place from the balance that
// stood before them; the lines after them (none for the last and the only line) follow.
void EntryPanel::cmdsavOpt1()
{
    modified = false;
    rewritePicked();
}

void EntryPanel::cmdSavOpt2()
{
    modified = false;
    rewritePicked();
}

void EntryPanel::cmdSavOpt3()
{
    modified = false;
    rewritePicked();
}

void EntryPanel::cmdSavOpt4()
{
    rewritePicked();
}

void EntryPanel::rewritePicked()
{
    if (!m_context.book.replaceOperation(numIndex, entryFields())) {
        modified = textChanged = false;
        videText();
        notifyChanged();
        return;
    }
    sheetChanged(numIndex);
}

void EntryPanel::cmdsavOpt0()
{
    modified = false;
    textChanged = false;
    if (!m_context.book.replaceTexts(numIndex, entryFields())) {
        m_context.dialogs().inform(QStringLiteral(" Erreur de données, n° : ") +
                                       QString::number(SheetEdit::BadPosition),
                                   QStringLiteral("CmdSavOp0"), Dialogs::Icon::Critical);
        videText();
        return;
    }
    sheetChanged(numIndex);
}

void EntryPanel::sheetChanged(qsizetype row)
{
    m_context.main.selectLine(qBound<qsizetype>(-1, row, m_context.book.sheet().size() - 1));
    modified = true;
    m_context.main.saveBank1();
}

// ---------------------------------------------------------------- pick and delete

bool EntryPanel::reviewingArchive() const
{
    return m_context.book.account() == Book::archivesMarker();
}

bool EntryPanel::pickedLineExists() const
{
    return numOpt != NewOperation && numIndex >= 0 && numIndex < m_context.book.sheet().size();
}

// The line itself is asked too: a mark typed over the "E" must not lift the protection.
bool EntryPanel::pickedLineConsolidated() const
{
    return pickedLineExists() && m_context.book.sheet().markLetter(numIndex) == u'E';
}

void EntryPanel::sheetPressed(qsizetype row)
{
    if (modified || textChanged)
        commandSave();
    numIndex = row;
    videText();
    notifyChanged();
}

void EntryPanel::pick()
{
    const Sheet &sheet = m_context.book.sheet();
    const qsizetype n = sheet.size();
    if (numIndex < 0 || numIndex >= n)
        return;
    m_context.main.hideSortedViews();
    const LedgerLine line = sheet.fields(numIndex);
    txtSaisie[Date] = line.date;
    txtSaisie[Cheque] = line.cheque;
    combo1 = line.label;
    txtSaisie[Debit] = line.debit.isEmpty() ? QStringLiteral("0") : line.debit;
    txtSaisie[Credit] = line.credit.isEmpty() ? QStringLiteral("0") : line.credit;
    txtSaisie[Mark] = line.mark;
    txtSaisie[Balance] = line.balance;
    txtSaisie[Info] = line.info;
    combo2 = line.category;
    balanceNegative = line.balanceValue().roundedToCent().isNegative();
    modified = textChanged = false;
    if (n == 1)
        numOpt = OnlyLine;
    else if (numIndex == n - 1)
        numOpt = LastLine;
    else if (numIndex == 0)
        numOpt = FirstLine;
    else
        numOpt = OtherLine;
    euro.operationPicked(m_context.main.resultText());
    enabled = !reviewingArchive();
    // Nothing of an archive can be deleted either: it would be written as an account.
    deleteEnabled = enabled;
    notifyChanged();
}

void EntryPanel::deletePicked()
{
    Book::Batch batch(m_context.book);
    if (!pickedLineExists() || reviewingArchive())
        return;
    Dialogs &dialogs = m_context.dialogs();
    // A line that cannot be read goes first: the balances of the others are computed from it.
    if (const QString refusal = m_context.book.damagedLineRefusal(numIndex); !refusal.isEmpty()) {
        dialogs.inform(refusal, Suppression(), Dialogs::Icon::Critical);
        return;
    }
    if (txtSaisie[Mark] == u'E' || pickedLineConsolidated()) {
        if (!dialogs.askYesNo(QStringLiteral(" Cette écriture a fait l'objet d'un control,"
                                             "désirez-vous tout de même la supprimer ?"),
                              Suppression())) {
            modified = textChanged = false;
            notifyChanged();
            return;
        }
    } else if (!dialogs.askYesNo(
                   QStringLiteral(
                       "Attention suppression de l'opération sélectionnée, continuer ? "),
                   Suppression())) {
        return;
    }
    if (numOpt == OnlyLine || m_context.book.sheet().size() == 1) {
        dialogs.inform(QStringLiteral("Désolé, cette Opération ne peut être supprimée qu'en "
                                      "Supprimant le compte"),
                       QStringLiteral("Invalide"), Dialogs::Icon::Critical);
        return;
    }
    m_context.book.removeOperation(numIndex);
    labSolde = QStringLiteral("0");
    sheetChanged(numIndex);
    videText();
    notifyChanged();
}

bool EntryPanel::deleteOperation()
{
    if (!deleteEnabled) {
        m_context.dialogs().inform(
            QStringLiteral(" Supprimer quelle opération ?.(sélection par un Dblclick) "),
            QStringLiteral("Suppression"), Dialogs::Icon::Critical);
        return false;
    }
    deletePicked();
    return true;
}
