/*
 * Runs the panel that creates and deletes accounts and their folders. A click in list3 fills the
 * fields, and the buttons then work from the fields: creation checks them, writes the list files
 * and only then makes the sheet, while deletion finds the entry they name, asks, and removes it.
 * list3, the main window's listconte and the parents in list9 are parallel, so one row number must
 * mean the same account in all three. Opening the panel copies listconte into list3 afresh, and
 * closing it clears the fields.
 */
#include "AccountPanel.h"

#include "FrmGene.h"
#include "core/Amount.h"
#include "core/Dialogs.h"
#include "ledger/AccountList.h"
#include "ledger/AccountNaming.h"
#include "ledger/ListFile.h"
#include "ledger/OpeningLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString ErrorCue = QStringLiteral("Error.wav");
const QString ErrorTitle = QStringLiteral("Erreur");
const QString SelectionRefusal = QStringLiteral(" Sélectionnez le Compte à supprimer");
const QString ZeroAmount = QStringLiteral("0");
const QString Report = QStringLiteral("Report");
const QString Divers = QStringLiteral("Divers");

// The number shown when the account list files could not be written: the same failure as
// any other file that cannot be replaced.
constexpr int ListWriteError = 75;

QString nl()
{
    return QStringLiteral("\r\n");
}

} // namespace

const QString AccountPanel::FoldersHelp =
    QStringLiteral("Un dossier est un élément du compte qui l'a créé,") + nl() +
    QStringLiteral("Exemple :  Compte C.Agricole ,en Bref(C.A), avec trois dossiers , Carte "
                   "Visa,Prévisions, Economie") +
    nl() + QStringLiteral("Ce qui vous donnera C.Visa(C.A) , Prévision(C.A), Economie(C.A)") +
    nl() +
    QStringLiteral(" Pour pointer ces écritures ,réunissez ces quatre comptes par 'Sélection "
                   "multiple ' , et  'Ctrl + P' pour pointer ,") +
    QStringLiteral(" inscrivez en bas le solde de votre relevé ,et en fonction du résultat ,"
                   "activez le bouton 'Balance' pour consolider ces écritures.") +
    nl() +
    QStringLiteral(" Vous pouvez naturellement ne pas vous servir de cet outil et ne créer que des "
                   "comptes. (Voir également l'aide en ligne) ") +
    QStringLiteral(" La saisie peut être en Euros ou en Francs ,par défaut ce sont les francs qui "
                   "sont comptabilisés , voye l'aide en ligne .");

AccountPanel::AccountPanel(FrmGene &gene) : m_gene(gene) {}

// ---------------------------------------------------------------- opening and picking

void AccountPanel::openForCreation()
{
    m_gene.list1.clear();
    m_gene.notifySheetReset();
    list3.clear();
    m_gene.listconteText.clear();
    m_gene.entry.labSolde = ZeroAmount;
    m_gene.resetPanels();
    list3 = m_gene.listconte;
    list3Selected = -1;
    clearFields();
    // Set after resetPanels, which closes the panels, this one included.
    visible = true;
    m_gene.notifyChanged();
    m_gene.requestFocus(QStringLiteral("Text1"));
}

void AccountPanel::openForDeletion()
{
    m_gene.list1.clear();
    m_gene.notifySheetReset();
    m_gene.entry.labSolde = ZeroAmount;
    list3 = m_gene.listconte;
    list3Selected = -1;
    clearFields();
    visible = true;
    // Shows the account that was current in the main window as the one to delete. If its name is
    // not in the list the row is -1, which list3Clicked ignores, and the fields stay empty.
    list3Clicked(list3.indexOf(m_gene.listconteText));
    m_gene.notifyChanged();
    m_gene.requestFocus(QStringLiteral("List3"));
}

void AccountPanel::list3Clicked(qsizetype row)
{
    if (row < 0 || row >= list3.size())
        return;
    list3Selected = row;
    const QString name = list3.at(row);
    text1.clear();
    txtDossier.clear();
    txtBref.clear();
    text2 = ZeroAmount;
    text2E = ZeroAmount;
    amountsRed = false;
    // An account opens the two folder fields, so a folder is created by first picking its account
    // here: text1 then holds the parent that createAccount records.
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
        // For a folder text1 shows the account it belongs to, not the folder itself. The row comes
        // from list3 but is looked up in listconte and list9, which works only while the three are
        // parallel.
        text1 = AccountList{m_gene.listconte, m_gene.list9}.parentOf(row);
    }
    m_gene.notifyChanged();
}

// ---------------------------------------------------------------- creation

void AccountPanel::command1()
{
    // The panel closes at once; after a refusal the user opens it again.
    m_gene.resetPanels();
    const QString name = nameToCreate();
    if (!name.isEmpty())
        createAccount(name);
    m_gene.notifyChanged();
}

// Returns the name to create, or an empty string once the user has been told why it is refused. It
// also corrects text2 on the way, so createAccount can use that text as the opening amount.
QString AccountPanel::nameToCreate()
{
    // A name of blanks only would be the empty name once trimmed: no file could hold it.
    if (text1.trimmed().isEmpty()) {
        refuse(QStringLiteral("Veuillez spécifier un Nom de compte. "), ErrorTitle);
        return {};
    }
    // A text that is no number does not stop the creation; the account opens with 0.00.
    if (!Amount::isNumber(text2))
        text2 = QStringLiteral("0.00");
    const bool folder = !txtDossier.isEmpty();
    // The amount of a folder is set to zero with a notice, and the creation goes on; only the
    // missing abbreviation below ends it.
    if (folder && !Amount::read(text2).isZero()) {
        text2 = QStringLiteral("0.00");
        m_gene.services().dialogs->inform(
            QStringLiteral("Le montant initial lors de la création d'un Dossier ne peut être "
                           "que null, pour ne pas générer d'erreur dans le compte dont il "
                           "dépend "),
            {}, Dialogs::Icon::Exclamation);
    }
    if (folder && txtBref.isEmpty()) {
        refuse(QStringLiteral("Vous devez spécifier le Nom en abrégé ,(3 Caract. maxi) de la "
                              "banque Mère"),
               ErrorTitle);
        return {};
    }
    const QString name = folder ? AccountNaming::folderName(txtDossier, txtBref) : text1.trimmed();
    return refuseName(name) ? QString() : name;
}

bool AccountPanel::refuseName(const QString &name)
{
    // This comes before the test on the file because sheetPath builds a path from the name, where
    // a separator would point somewhere else.
    if (!AccountNaming::isFileSafe(name)) {
        refuse(QStringLiteral(" Le nom ") + name +
                   QStringLiteral(" ne peut pas servir de nom de compte : il ne doit contenir ni "
                                  "\\ ni / ni : , et ne peut être ni . ni .. ."),
               ErrorTitle);
        return true;
    }
    // File names are matched without regard to case, so "ca" would open and overwrite the
    // sheet of "CA"; a sheet left without a list entry would be overwritten the same way.
    const bool taken = list3.contains(name) || list3.contains(name, Qt::CaseInsensitive) ||
                       QFile::exists(m_gene.appDir().sheetPath(name));
    if (taken) {
        refuse(QStringLiteral(" Ce compte ") + name + QStringLiteral(" existe déjà ."), ErrorTitle);
        return true;
    }
    return false;
}

// Only tells the user, by sound and message; the caller has to return by itself.
void AccountPanel::refuse(const QString &text, const QString &title)
{
    m_gene.playCue(ErrorCue);
    m_gene.services().dialogs->inform(text, title, Dialogs::Icon::Critical);
}

bool AccountPanel::createAccount(const QString &name)
{
    const bool folder = !txtDossier.isEmpty();
    const AccountList before{m_gene.listconte, m_gene.list9};
    AccountList after = before;
    after.names.append(name);
    // An account is recorded as its own parent, a folder under the account in text1. Names and
    // parents must each gain one entry to stay parallel.
    after.parents.append(folder ? text1 : name);
    // The list files first: an account that is not in them would be lost at the next start.
    if (!after.write(m_gene.appDir())) {
        // The former lists are written again in case the failed attempt had already replaced part
        // of the files. The lists in memory have not been touched yet, so the new account appears
        // nowhere.
        before.write(m_gene.appDir());
        m_gene.services().dialogs->inform(
            QStringLiteral("Erreur n° ") + QString::number(ListWriteError) + nl() +
                QStringLiteral("La liste des comptes n'a pas pu être enregistrée."),
            QStringLiteral("Error save"), Dialogs::Icon::Critical);
        return false;
    }
    m_gene.frame1Visible = true;
    // From here the entry is in the files, and the three lists in memory receive it at the same
    // last row.
    m_gene.listconte = after.names;
    m_gene.list9 = after.parents;
    list3.append(name);
    addListEntriesOfOpeningLine();

    m_gene.listconteText = name;
    m_gene.cliqueConte();
    // The new sheet starts with a single line, dated today and carrying text2. It is put in place
    // after cliqueConte has run for the new name, and has to be there before saveBank1.
    m_gene.list1 = QStringList{OpeningLine::compose(m_gene.today(), text2)};
    m_gene.notifySheetReset();
    m_gene.entry.modified = true;
    m_gene.saveBank1();
    m_gene.cliqueConte();
    // Closing comes last because it clears the fields, and text2 is needed for the opening line
    // above.
    cmdCloseConte();
    return true;
}

// Adds "Report" to the first list and "Divers" to the second when they are missing. Each file is
// written only when its list has changed, so creating further accounts does not rewrite them.
void AccountPanel::addListEntriesOfOpeningLine()
{
    const AppDir &dir = m_gene.appDir();
    if (!m_gene.combo1Items.contains(Report)) {
        m_gene.combo1Items.insert(Report);
        if (dir.ensureDir(QStringLiteral("Cfdat")))
            ListFile::write(dir.path(QStringLiteral("Cfdat/Libell.dat")),
                            m_gene.combo1Items.items());
    }
    if (!m_gene.combo2Items.contains(Divers)) {
        m_gene.combo2Items.append(Divers);
        if (dir.ensureDir(QStringLiteral("Cfdat")))
            ListFile::write(dir.path(QStringLiteral("Cfdat/Categ.dat")), m_gene.combo2Items);
    }
}

// ---------------------------------------------------------------- deletion

void AccountPanel::cmdSupConte()
{
    if (text1.isEmpty() && txtDossier.isEmpty()) {
        refuse(SelectionRefusal, QStringLiteral("Erreur sélection"));
        return;
    }
    const bool folder = !txtDossier.isEmpty();
    // The folder fields decide what is deleted. With a folder on show text1 holds its parent:
    // "Visa" and "CA" give "Visa(CA)", whereas taking text1 would name the parent account.
    const QString name = folder ? txtDossier + u'(' + txtBref + u')' : text1;
    const qsizetype index = entryToDelete(name);
    if (index < 0) {
        refuse(SelectionRefusal, QStringLiteral("Erreur sélection"));
        return;
    }
    const QString question =
        folder ? QStringLiteral("Attention, vous allez supprimer le Dossier: ") + name +
                     QStringLiteral(", et toutes les écritures qui s'y rattachent. Continuer ? ")
               : QStringLiteral("Attention, vous allez supprimer le compte: ") + name +
                     QStringLiteral(", (assurez-vous que ce compte ne comporte pas de "
                                    "dossiers ) ,continuer ? ");
    if (!m_gene.services().dialogs->askYesNo(question, QStringLiteral("Supprimer")))
        return;
    deleteAccount(index);
}

qsizetype AccountPanel::entryToDelete(const QString &name) const
{
    // The entry picked in the list, as long as the fields still name it: the question names
    // the account from the fields, and that is the account that must go.
    if (list3Selected >= 0 && list3Selected < list3.size() && list3.at(list3Selected) == name)
        return list3Selected;
    // With no matching selection the first entry of exactly that name is taken; -1 means there is
    // none, and the caller refuses.
    return list3.indexOf(name);
}

// `index` must be a valid row of list3. Only that entry goes: folders recorded under a deleted
// account stay in the lists, and the question asked beforehand tells the user to make sure there
// are none.
void AccountPanel::deleteAccount(qsizetype index)
{
    // A copy, taken before the row is removed, since the name is still needed for the sheet's
    // path.
    const QString name = list3.at(index);
    const AppDir &dir = m_gene.appDir();
    m_gene.listconteText = name;
    m_gene.list1.clear();
    m_gene.notifySheetReset();
    const QString sheet = dir.sheetPath(name);
    if (QFile::exists(sheet))
        QFile::remove(sheet);

    // The same row leaves all three lists, otherwise each later account would be paired with the
    // parent of its neighbour. The length tests cover a list that is shorter than list3.
    list3.removeAt(index);
    if (index < m_gene.listconte.size())
        m_gene.listconte.removeAt(index);
    if (index < m_gene.list9.size())
        m_gene.list9.removeAt(index);
    AccountList{m_gene.listconte, m_gene.list9}.write(dir);

    m_gene.frame1Visible = false;
    cmdCloseConte();
    list3Selected = -1;
    // The last remaining account becomes the current name, or none when the list is now empty.
    m_gene.listconteText = m_gene.listconte.isEmpty() ? QString() : m_gene.listconte.last();
    m_gene.playCue(QStringLiteral("save.wav"));
    m_gene.notifyChanged();
    if (!m_gene.listconte.isEmpty())
        return;
    // Only an empty folder goes: a sheet file that no list names is kept.
    const QString dth = dir.path(QStringLiteral("Dth"));
    // rmdir fails on a folder that still holds files, and the program then goes on without any
    // account. It ends only when the folder was absent or could be removed.
    if (!QFileInfo::exists(dth) || QDir().rmdir(dth))
        m_gene.endProgram();
}

// ---------------------------------------------------------------- the other buttons

void AccountPanel::cmdCloseConte()
{
    clearFields();
    visible = false;
    m_gene.notifyChanged();
}

// Besides emptying the texts, this disables the folder fields; they are enabled again only by
// picking an account in list3.
void AccountPanel::clearFields()
{
    text1.clear();
    text2 = ZeroAmount;
    text2E = ZeroAmount;
    amountsRed = false;
    txtDossier.clear();
    txtBref.clear();
    txtDossierEnabled = false;
    txtBrefEnabled = false;
}

void AccountPanel::command8()
{
    m_gene.services().dialogs->inform(FoldersHelp, QStringLiteral("Dossiers"),
                                      Dialogs::Icon::Exclamation);
}

// Judges one character at a time, so a minus sign in the middle of a number passes here;
// nameToCreate tests the text as a whole.
bool AccountPanel::acceptsAmountKey(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

void AccountPanel::text2Released()
{
    // The colour follows the text and not its value, so a minus sign typed alone already turns the
    // amounts red. One flag serves both fields.
    amountsRed = text2.startsWith(u'-');
    const Amount value = Amount::read(text2);
    // text2 divided by the rate gives text2E: 300.00 at a rate of 2.5 shows 120.00. A text that
    // reads as zero leaves the other field as it is.
    if (!value.isZero())
        text2E = (value / Amount::read(m_gene.currency.txtVal[0])).format();
    m_gene.notifyChanged();
}

void AccountPanel::text2EReleased()
{
    amountsRed = text2E.startsWith(u'-');
    const Amount value = Amount::read(text2E);
    // The way back multiplies: 120.00 at 2.5 puts 300.00 into text2. This step is what makes an
    // amount typed here count, because the opening line is composed from text2 alone.
    if (!value.isZero())
        text2 = (value * Amount::read(m_gene.currency.txtVal[0])).format();
    m_gene.notifyChanged();
}
