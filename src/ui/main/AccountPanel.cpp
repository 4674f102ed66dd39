/*
 * Runs the panel that creates and deletes accounts and folders, a folder being an entry named
 * after its short name and the abbreviation of its parent. Typed text enters through boxEdited()
 * and picks through list3Clicked(); command1() checks the fields and creates, cmdSupConte() asks
 * and deletes, and the Book does the lasting work. list3 is the panel's own copy of the account
 * names, so it must be changed alongside the book's list after each success. A filled txtDossier
 * is what tells a folder from an account everywhere here. Two amount boxes are kept in step
 * through the currency rate.
 */
#include "ui/main/AccountPanel.h"

#include "app/Book.h"
#include "core/Amount.h"
#include "core/Dialogs.h"
#include "ledger/AccountList.h"
#include "ledger/AccountNaming.h"
#include "ledger/OpeningLine.h"
#include "ledger/Sheet.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

#include <utility>

namespace {

// The sound played by refuse() before its message.
QString ErrorCue()
{
    return QStringLiteral("Error.wav");
}

QString ErrorTitle()
{
    return QStringLiteral("Erreur");
}

QString SelectionRefusal()
{
    return QStringLiteral(" Sélectionnez le Compte à supprimer");
}

QString ZeroAmount()
{
    return QStringLiteral("0");
}

// The number shown when the account list files could not be written: the same failure as
// any other file that cannot be replaced.
constexpr int ListWriteError = 75;

QString nl()
{
    return QStringLiteral("\r\n");
}

} // namespace

QString AccountPanel::foldersHelp()
{
    return QStringLiteral("Un dossier est un élément du compte qui l'a créé,") + nl() +
           QStringLiteral("Exemple :  Compte C.Agricole ,en Bref(C.A), avec trois dossiers , Carte "
                          "Visa,Prévisions, Economie") +
           nl() +
           QStringLiteral("Ce qui vous donnera C.Visa(C.A) , Prévision(C.A), Economie(C.A)") +
           nl() +
           QStringLiteral(
               " Pour pointer ces écritures ,réunissez ces quatre comptes par 'Sélection "
               "multiple ' , et  'Ctrl + P' pour pointer ,") +
           QStringLiteral(" inscrivez en bas le solde de votre relevé ,et en fonction du résultat ,"
                          "activez le bouton 'Balance' pour consolider ces écritures.") +
           nl() +
           QStringLiteral(
               " Vous pouvez naturellement ne pas vous servir de cet outil et ne créer que des "
               "comptes. (Voir également l'aide en ligne) ") +
           QStringLiteral(
               " La saisie peut être en Euros ou en Francs ,par défaut ce sont les francs qui "
               "sont comptabilisés , voye l'aide en ligne .");
}

AccountPanel::AccountPanel(const WindowContext &context)
    : WindowState(context.book), m_context(context)
{
    connect(&context.book, &Book::changed, this, [this](const Book::Changes &changes) {
        // Other changes of the book are frequent and do not concern these two captions, so only a
        // currency change refreshes them.
        if (!changes.currency)
            return;
        labCptFrs = m_context.book.currency().baseCurrency;
        labCptEur = m_context.book.currency().secondCurrency;
        notifyChanged();
    });
    registerCommands();
}

void AccountPanel::registerCommands()
{
    // Registers one entry and gives it hide() as the way to put the panel away, so the three
    // commands that show this panel all close it alike.
    auto panelCommand = [this](const QString &id, const QString &caption, const QString &menu,
                               int position, std::function<void()> open) {
        Command c = Command::menuItem(menu, position, id, caption);
        c.run = Command::always(std::move(open));
        c.hidePanel = [this] { hide(); };
        m_context.commands.add(c);
    };
    panelCommand(QStringLiteral("MnuListComptes"), QStringLiteral("Comptes"),
                 QStringLiteral("MnuListes"), 10, [this] {
                     // The panels are reset before this one opens; done afterwards, the reset
                     // would hide the panel again.
                     m_context.main.resetPanels();
                     openForCreation();
                 });
    panelCommand(QStringLiteral("MnuNouveau"), QStringLiteral("Nouveau "),
                 QStringLiteral("MnuComptes"), 10, [this] { openForCreation(); });
    panelCommand(QStringLiteral("MnuSupCompte"), QStringLiteral("Supprimer un Compte"),
                 QStringLiteral("MnuComptes"), 30, [this] { openForDeletion(); });
}

// Leaves the fields as they are, unlike closePanel(). command1() depends on this: it resets the
// panels first and reads the fields afterwards.
void AccountPanel::hide()
{
    if (!visible)
        return;
    visible = false;
    notifyChanged();
}

// ---------------------------------------------------------------- opening and picking

void AccountPanel::boxEdited(Box box, const QString &text)
{
    // Box is used as an index, so this array must follow the order of that enumeration; a box
    // added in one place only would write to the wrong field.
    QString *const boxes[] = {&text1, &txtDossier, &txtBref, &text2, &text2E};
    *boxes[box] = text;
    // A flag once raised stays up while other boxes are edited, and is lowered by the release
    // handler or by clearFields(). Only text arriving here raises it, not amounts the program
    // writes itself.
    m_text2Edited = m_text2Edited || box == Text2;
    m_text2EEdited = m_text2EEdited || box == Text2E;
}

void AccountPanel::openForCreation()
{
    Book &book = m_context.book;
    book.clearSheet();
    list3.clear();
    // The account is cleared before the caption is refreshed below, otherwise the caption would
    // still name the former one.
    book.setAccount(QString());
    m_context.main.resetPanels();
    // No account is open while the panel is up: the caption names none.
    m_context.main.showSheetCaption();
    list3 = book.accounts().names;
    list3Selected = -1;
    clearFields();
    // Set after resetPanels(), which would hide the panel again.
    visible = true;
    notifyChanged();
    m_context.main.requestFocus(QStringLiteral("Text1"));
}

// Unlike openForCreation(), this keeps the book's current account, which is needed to preselect it
// in the list and lets cmdCloseConte() bring it back if nothing is deleted.
void AccountPanel::openForDeletion()
{
    Book &book = m_context.book;
    book.clearSheet();
    list3 = book.accounts().names;
    list3Selected = -1;
    clearFields();
    visible = true;
    // An account missing from the list gives -1, which list3Clicked() ignores, so the panel then
    // opens with empty fields and no pick.
    list3Clicked(list3.indexOf(book.account()));
    notifyChanged();
    m_context.main.requestFocus(QStringLiteral("List3"));
}

void AccountPanel::list3Clicked(qsizetype row)
{
    // A click outside the entries changes nothing: the former pick and its fields stay.
    if (row < 0 || row >= list3.size())
        return;
    list3Selected = row;
    const QString name = list3.at(row);
    text1.clear();
    txtDossier.clear();
    txtBref.clear();
    text2 = ZeroAmount();
    text2E = ZeroAmount();
    amountsRed = false;
    // A plain account fills text1 and opens the two folder boxes, so that a folder can be created
    // under it. A folder named "Visa(CA)" would give "Visa" and "CA", with its parent account in
    // text1.
    if (!AccountNaming::isFolder(name)) {
        text1 = name;
        txtDossierEnabled = true;
        txtBrefEnabled = true;
    } else {
        // A folder is shown with its parts; it cannot hold folders of its own.
        txtDossierEnabled = false;
        txtBrefEnabled = false;
        const AccountNaming::FolderParts parts = AccountNaming::splitFolder(name);
        txtDossier = parts.shortName;
        txtBref = parts.abbreviation;
        // The row of list3 is used on the book's list as well, which holds as long as both keep
        // the same order.
        text1 = m_context.book.accounts().parentOf(row);
    }
    notifyChanged();
}

// ---------------------------------------------------------------- creation

void AccountPanel::command1()
{
    // The panel closes at once; after a refusal the user opens it again.
    m_context.main.resetPanels();
    // An empty name means refused, and the user has already been told why by then.
    const QString name = nameToCreate();
    if (!name.isEmpty())
        createAccount(name);
    notifyChanged();
}

// Checks the fields and returns the name to create, or an empty string after a refusal. It also
// corrects text2 on the way, which createAccount() then uses for the opening line, so the two have
// to run in this order.
QString AccountPanel::nameToCreate()
{
    // A name of blanks only would be the empty name once trimmed: no file could hold it.
    if (text1.trimmed().isEmpty()) {
        refuse(QStringLiteral("Veuillez spécifier un Nom de compte. "), ErrorTitle());
        return {};
    }
    // An amount that is not a number becomes zero without a message and does not stop the
    // creation.
    if (!Amount::isNumber(text2))
        text2 = QStringLiteral("0.00");
    const bool folder = !txtDossier.isEmpty();
    // A folder with an amount is not refused: typing 50 gives a message, the amount falls back to
    // 0.00 and the creation goes on.
    if (folder && !Amount::read(text2).isZero()) {
        text2 = QStringLiteral("0.00");
        m_context.dialogs().inform(
            QStringLiteral("Le montant initial lors de la création d'un Dossier ne peut être "
                           "que null, pour ne pas générer d'erreur dans le compte dont il "
                           "dépend "),
            {}, Dialogs::Icon::Exclamation);
    }
    // The abbreviation is part of the folder's name, so a folder cannot be named without it; a
    // plain account does not need one.
    if (folder && txtBref.isEmpty()) {
        refuse(QStringLiteral("Vous devez spécifier le Nom en abrégé ,(3 Caract. maxi) de la "
                              "banque Mère"),
               ErrorTitle());
        return {};
    }
    const QString name = folder ? AccountNaming::folderName(txtDossier, txtBref) : text1.trimmed();
    return refuseName(name) ? QString() : name;
}

// Returns true when the name is refused, after telling the user. The file-safety test comes first,
// before the name is used to look for an existing sheet.
bool AccountPanel::refuseName(const QString &name)
{
    if (!AccountNaming::isFileSafe(name)) {
        refuse(QStringLiteral(" Le nom ") + name +
                   QStringLiteral(" ne peut pas servir de nom de compte : il ne doit contenir ni "
                                  "\\ ni / ni : , et ne peut être ni . ni .. ."),
               ErrorTitle());
        return true;
    }
    // File names are matched without regard to case, so "ca" would open and overwrite the
    // sheet of "CA"; a sheet left without a list entry would be overwritten the same way.
    const bool taken = list3.contains(name) || list3.contains(name, Qt::CaseInsensitive) ||
                       m_context.book.sheetExists(name);
    if (taken) {
        refuse(QStringLiteral(" Ce compte ") + name + QStringLiteral(" existe déjà ."),
               ErrorTitle());
        return true;
    }
    return false;
}

void AccountPanel::refuse(const QString &text, const QString &title)
{
    // The sound starts before the message, which holds the program until it is answered.
    m_context.playCue(ErrorCue());
    m_context.dialogs().inform(text, title, Dialogs::Icon::Critical);
}

bool AccountPanel::createAccount(const QString &name)
{
    const bool folder = !txtDossier.isEmpty();
    Book &book = m_context.book;
    // A new sheet starts with a single line, dated today and carrying the amount, so even a zero
    // account is never created empty.
    const Sheet opening = Sheet::fromLines({OpeningLine::compose(m_context.today(), text2)});
    // The second argument is the account it depends on: text1 for a folder, and the name itself
    // for a plain account.
    const Result created = book.createAccount(name, folder ? text1 : name, opening);
    if (!created) {
        // The fixed number is followed by the book's own explanation on the next line. list3 and
        // the open sheet are left untouched.
        m_context.dialogs().inform(QStringLiteral("Erreur n° ") + QString::number(ListWriteError) +
                                       nl() + created.error(),
                                   QStringLiteral("Error save"), Dialogs::Icon::Critical);
        return false;
    }
    m_context.main.setSheetVisible(true);
    // Added only once the book has accepted the account, so list3 never shows a name that failed
    // to be created.
    list3.append(name);
    m_context.main.openAccount(name);
    closePanel();
    return true;
}

// ---------------------------------------------------------------- deletion

void AccountPanel::cmdSupConte()
{
    if (text1.isEmpty() && txtDossier.isEmpty()) {
        refuse(SelectionRefusal(), QStringLiteral("Erreur sélection"));
        return;
    }
    const bool folder = !txtDossier.isEmpty();
    // Puts the folder's name back together from its two boxes, so "Visa" and "CA" give "Visa(CA)",
    // to be looked up in the list as one entry.
    const QString name = folder ? txtDossier + u'(' + txtBref + u')' : text1;
    const qsizetype index = entryToDelete(name);
    // The fields can be typed over after a pick, so they may name nothing in the list; that is
    // refused like an empty selection.
    if (index < 0) {
        refuse(SelectionRefusal(), QStringLiteral("Erreur sélection"));
        return;
    }
    const QString question =
        folder ? QStringLiteral("Attention, vous allez supprimer le Dossier: ") + name +
                     QStringLiteral(", et toutes les écritures qui s'y rattachent. Continuer ? ")
               : QStringLiteral("Attention, vous allez supprimer le compte: ") + name +
                     QStringLiteral(", (assurez-vous que ce compte ne comporte pas de "
                                    "dossiers ) ,continuer ? ");
    if (!m_context.dialogs().askYesNo(question, QStringLiteral("Supprimer")))
        return;
    deleteAccount(index);
}

// Returns a row of list3, or -1 when the name is not listed. Preferring the picked row matters if
// a name appears twice: with the same name in rows 1 and 4 and row 4 picked, a plain search would
// return 1.
qsizetype AccountPanel::entryToDelete(const QString &name) const
{
    // The entry picked in the list, as long as the fields still name it: the question names
    // the account from the fields, and that is the account that must go.
    if (list3Selected >= 0 && list3Selected < list3.size() && list3.at(list3Selected) == name)
        return list3Selected;
    return list3.indexOf(name);
}

void AccountPanel::deleteAccount(qsizetype index)
{
    Book &book = m_context.book;
    // A copy and not a reference, because the entry is removed from list3 further down.
    const QString name = list3.at(index);
    book.setAccount(name);
    book.clearSheet();
    // The row in list3 may not be the row in the book's list, so the name is looked up there
    // again; the panel's row serves only if the name is not found.
    const qsizetype listed = book.accounts().names.indexOf(name);
    // Everything that follows waits for success: after a failure the list keeps the entry and the
    // panel stays open.
    const Result deleted = book.deleteAccount(listed >= 0 ? listed : index);
    if (!deleted) {
        m_context.dialogs().inform(deleted.error(), QStringLiteral("Supprimer"),
                                   Dialogs::Icon::Critical);
        return;
    }
    list3.removeAt(index);
    m_context.main.setSheetVisible(false);
    closePanel();
    list3Selected = -1;
    const QStringList &names = book.accounts().names;
    // The last remaining account becomes the current one, by name only: its sheet is not opened
    // here. With none left the name is empty.
    book.setAccount(names.isEmpty() ? QString() : names.last());
    m_context.main.showSheetCaption();
    m_context.playCue(QStringLiteral("save.wav"));
    notifyChanged();
    if (!names.isEmpty())
        return;
    // Only an empty folder goes: a sheet file that no list names is kept.
    if (book.removeSheetFolderIfEmpty())
        m_context.main.endProgram();
}

// ---------------------------------------------------------------- the other buttons

void AccountPanel::cmdCloseConte()
{
    // After a deletion panel is closed the account is still named but its sheet was cleared, so it
    // is shown again. After openForCreation() the name is empty, is not found in the list, and
    // nothing reopens.
    closePanel();
    const Book &book = m_context.book;
    if (!book.isSheetOpen() && book.accounts().names.contains(book.account()))
        m_context.main.cliqueConte();
}

void AccountPanel::closePanel()
{
    clearFields();
    visible = false;
    notifyChanged();
}

// Returns the fields to their opening state without notifying; callers do that once the rest is
// set. The folder boxes stay disabled until a plain account is picked, since a folder needs a
// parent.
void AccountPanel::clearFields()
{
    text1.clear();
    text2 = ZeroAmount();
    text2E = ZeroAmount();
    m_text2Edited = m_text2EEdited = false;
    amountsRed = false;
    txtDossier.clear();
    txtBref.clear();
    txtDossierEnabled = false;
    txtBrefEnabled = false;
}

void AccountPanel::command8()
{
    m_context.dialogs().inform(foldersHelp(), QStringLiteral("Dossiers"),
                               Dialogs::Icon::Exclamation);
}

// Judges one character at a time, so "1-2" gets through key by key; whether the whole text is a
// number is checked in nameToCreate().
bool AccountPanel::acceptsAmountKey(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

// A release that follows no typing converts nothing: converting back an amount just
// converted would round it off (-150 to -22.93 and back to -150.03).
void AccountPanel::text2Released()
{
    // Reads the flag and lowers it in one step, so a second release without new typing stops here.
    if (!std::exchange(m_text2Edited, false))
        return;
    amountsRed = text2.startsWith(u'-');
    const Amount value = Amount::read(text2);
    // The rate is the number of first-currency units in one unit of the second: at a rate of 6.5,
    // 65 typed here writes 10 in the other box. Testing the amount first leaves that box alone for
    // zero.
    if (!value.isZero())
        text2E = (value / Amount::read(m_context.book.currency().rate)).format();
    notifyChanged();
}

// The mirror of text2Released(), multiplying instead of dividing: at a rate of 6.5, 10 gives 65.
// Writing text2 here does not raise its flag, so releasing a key in that box later does not
// convert the result back.
void AccountPanel::text2EReleased()
{
    if (!std::exchange(m_text2EEdited, false))
        return;
    amountsRed = text2E.startsWith(u'-');
    const Amount value = Amount::read(text2E);
    if (!value.isZero())
        text2 = (value * Amount::read(m_context.book.currency().rate)).format();
    notifyChanged();
}
