/*
 * Holds the state of the main window and runs what happens to it: opening an account sheet into
 * list1, saving and sorting it, showing its balance and caption, and writing the settings at quit.
 * An account is opened through cliqueConte, where loadSheet fills list1, a pending transfer is
 * completed, the caption is built and the entry is reset. The flag entry.modified is shared with
 * the entry panel and steers saving: saveBank1 does nothing while it is false, and totalResultat
 * clears it. Fields are changed first, then the views are told through notifyChanged, or
 * notifySheetReset for list1.
 */
#include "FrmGene.h"

#include "app/RegionalCheck.h"
#include "app/Settings.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/Help.h"
#include "core/Sounds.h"
#include "ledger/AccountList.h"
#include "ledger/AccountSheet.h"
#include "ledger/LedgerLine.h"
#include "ledger/ListFile.h"

#include <QFileInfo>

const QString FrmGene::Title = QStringLiteral("Gestion Bancaire");
const QString FrmGene::ArchivesMarker = QStringLiteral("(Archives)");

namespace {

const QString LabelsFile = QStringLiteral("Cfdat/Libell.dat");
const QString CategoriesFile = QStringLiteral("Cfdat/Categ.dat");

} // namespace

FrmGene::FrmGene(const AppDir &dir, Settings &settings, const Services &services, QObject *parent)
    : QObject(parent), entry(*this), accountPanel(*this), frame4(*this, ListEditor::Kind::Labels),
      frame3(*this, ListEditor::Kind::Categories), currency(*this), transfer(*this), toolbar(*this),
      m_dir(dir), m_settings(settings), m_services(services)
{
    // Done in the body because members are built in declaration order: the panels come before
    // m_dir, m_settings and m_services, so a reset that calls back into the window has to wait
    // until those exist.
    entry.videText();
}

FrmGene::~FrmGene() = default;

QDate FrmGene::today() const
{
    // The clock, sounds and help services may be null and are tested before use; the dialogs
    // service is dereferenced without a test, so it must be supplied.
    return m_services.clock ? m_services.clock->today() : QDate::currentDate();
}

void FrmGene::playCue(const QString &cue)
{
    if (m_services.sounds)
        m_services.sounds->play(cue);
}

void FrmGene::showHelp(int topic)
{
    if (m_services.help)
        m_services.help->show(topic);
}

// ---------------------------------------------------------------- start-up and quit

void FrmGene::load()
{
    Dialogs &dialogs = *m_services.dialogs;
    const QString dateWarning = RegionalCheck::dateWarningForToday(today());
    if (!dateWarning.isEmpty())
        dialogs.inform(dateWarning);
    const QString numberWarning = RegionalCheck::numberWarningForProgram();
    if (!numberWarning.isEmpty())
        dialogs.inform(numberWarning);

    auto accounts = AccountList::read(m_dir);
    // Without an account list this is a first use: the creation panel opens and the rest of the
    // load, settings included, is skipped.
    if (!accounts) {
        dialogs.inform(QStringLiteral(" Première utilisation ,Vous devez créer un premier "
                                      "Compte ! "),
                       QStringLiteral("1ere.Utilistion"), Dialogs::Icon::Exclamation);
        accountPanel.openForCreation();
        notifyChanged();
        return;
    }
    listconte = accounts->names;
    list9 = accounts->parents;
    // Must precede cliqueConte, which asks the currency panel whether dual entry is on.
    applySettings();
    listconteText = m_settings.line(Settings::LastAccount);
    cliqueConte();
    // Set after the sheet is opened, so loading does not sort anything by itself; the next
    // successful saveBank1 does.
    mnuChronoChecked = Settings::readBool(m_settings.line(Settings::ChronologicalOrder));
    notifyChanged();
}

void FrmGene::applySettings()
{
    currency.loadSettings(m_settings);
    mnuSauvegardeChecked = Settings::readBool(m_settings.line(Settings::SaveOnExit));
}

void FrmGene::startTimerFired()
{
    labKod = m_settings.line(Settings::AccessCode);
    notifyChanged();
}

bool FrmGene::quitSaveParam()
{
    const QString days = m_settings.line(Settings::AnticipationDays);
    // Text that is not a whole number becomes 0, so "15" is written back as 15 and "abc" as 0.
    const long long anticipation = Amount::isWholeNumber(days) ? Amount::read(days).wholePart() : 0;
    auto orDefault = [](const QString &text, const QString &fallback) {
        return text.isEmpty() ? fallback : text;
    };
    const QStringList old = m_settings.lines();
    QStringList lines = Settings::defaultLines();
    lines[Settings::Header] = Settings::RewrittenHeader;
    lines[Settings::SaveOnExit] = Settings::boolText(mnuSauvegardeChecked);
    for (int i = 3; i <= 6; ++i)
        lines[i] = old.value(i);
    lines[Settings::LastAccount] = listconteText;
    lines[Settings::ExchangeRate] =
        orDefault(currency.txtVal[CurrencyPanel::ExchangeRate], QStringLiteral("6.543"));
    lines[Settings::SecondCurrency] =
        orDefault(currency.txtVal[CurrencyPanel::SecondCurrency], QStringLiteral("Euro"));
    lines[Settings::DualEntry] =
        orDefault(currency.txtVal[CurrencyPanel::DualEntry], QStringLiteral("0"));
    lines[Settings::AccessCode] = labKod;
    lines[Settings::BaseCurrency] = currency.txtVal[CurrencyPanel::BaseCurrency];
    lines[Settings::ChronologicalOrder] = Settings::boolText(mnuChronoChecked);
    lines[Settings::AnticipationDays] = QString::number(anticipation);
    m_settings.assign(lines);
    if (!m_settings.save(m_dir))
        return false;
    playCue(QStringLiteral("save.wav"));
    return true;
}

void FrmGene::quit()
{
    // Once the program is ending, closing its windows comes back here: nothing to redo.
    if (m_ending)
        return;
    // The pending entry is saved while the window is still live; endProgram then sets m_ending
    // before it emits, so a close event that leads back here returns at once.
    if (entry.modified)
        commandSave();
    quitSaveParam();
    endProgram();
}

// ---------------------------------------------------------------- the open sheet

void FrmGene::accountChooserFocused()
{
    // Opening another account clears list1 and the change flags, so the pending entry has to be
    // written while its own sheet is still loaded.
    if (entry.modified)
        commandSave();
}

void FrmGene::accountChosen(const QString &name)
{
    listconteText = name;
    cliqueConte();
}

void FrmGene::cliqueConte()
{
    frame1Visible = true;
    frame11Visible = false;
    // Cleared here because loadSheet returns before totalResultat when no account is named or its
    // file cannot be read; the previous account's balance would otherwise stay on show.
    list5.clear();
    labResultat.clear();
    labResultatNegative = false;
    entry.numOpt = EntryPanel::NewOperation;
    loadSheet();
    // Needs the newly opened sheet in list1, so it cannot move above loadSheet.
    completeTransfer();
    playCue(QStringLiteral("save.wav"));
    showSheetCaption();
    // Comes after showSheetCaption, which may save a pending entry; resetting first would empty
    // the fields that save reads.
    entry.videText();
    if (currency.dualEntry())
        currency.valeursEuro();
    notifyChanged();
}

void FrmGene::loadSheet()
{
    combo1Items.assign(ListFile::read(m_dir.path(LabelsFile)));
    combo2Items = ListFile::read(m_dir.path(CategoriesFile));
    list1.clear();
    list1Selected = -1;
    // Tells the views about the emptied list at once, since both early returns below leave it
    // empty. A second reset follows when lines have been read.
    notifySheetReset();
    if (listconteText.isEmpty())
        return;
    auto lines = AccountSheet::readFile(m_dir, listconteText);
    if (!lines)
        return;
    list1 = std::move(*lines);
    entry.numOpt = EntryPanel::NewOperation;
    selectLastLine();
    notifySheetReset();
    entry.modified = false;
    entry.textChanged = false;
    totalResultat();
}

void FrmGene::selectLastLine()
{
    list1Selected = list1.isEmpty() ? -1 : list1.size() - 1;
}

void FrmGene::showSheetCaption()
{
    if (frame11Visible) {
        caption = QStringLiteral("Sélection Multiple : ") + QString::number(list5.size()) +
                  QStringLiteral(" Ecritures");
    } else {
        QFileInfo file(m_dir.sheetPath(listconteText));
        if (!listconteText.isEmpty() && file.exists()) {
            // For a sheet "Courant" of 42 lines this gives "Courant 42 Ecritures   - Dernier accès
            // : " and then the time the file was last modified. With no account or no file, the
            // caption keeps its former text.
            caption = listconteText + u' ' + QString::number(list1.size()) +
                      QStringLiteral(" Ecritures  ") + QStringLiteral(" - Dernier accès : ") +
                      file.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        }
    }
    // Building the caption also saves: an entry still marked as changed is written here, so this
    // method is not a pure display step.
    if (entry.modified || entry.textChanged)
        commandSave();
}

void FrmGene::totalResultat()
{
    if (list1.isEmpty()) {
        labResultat.clear();
        labResultatNegative = false;
    } else {
        const Amount balance = AccountSheet::lastBalance(list1);
        labResultat = balance.format();
        // The sign is taken after rounding to the cent, so a remainder such as -0.001 does not
        // mark the balance as negative.
        labResultatNegative = balance.roundedToCent().isNegative();
    }
    // From here saveBank1 sees nothing to write, so a caller that changed list1 must save before
    // it calls this method.
    entry.modified = false;
    currency.valeursEuro();
    notifyChanged();
}

bool FrmGene::saveBank1()
{
    if (!entry.modified)
        return true;
    // An empty account name counts as a failed save, and the message below tells the two cases
    // apart.
    m_lastSaveSucceeded =
        !listconteText.isEmpty() && AccountSheet::writeFile(m_dir, listconteText, list1);
    if (!m_lastSaveSucceeded) {
        // The lines stay on screen and the next save rewrites the whole file, but the user
        // must know that what is shown is not on disk yet.
        const QString text =
            listconteText.isEmpty()
                ? QStringLiteral("Aucun compte n'est ouvert : choisissez d'abord un compte.")
                : QStringLiteral("Le compte ") + listconteText +
                      QStringLiteral(" n'a pas pu être enregistré (disque plein ou fichier "
                                     "protégé). Les dernières modifications ne sont pas sur "
                                     "le disque.");
        m_services.dialogs->inform(text, QStringLiteral("Error save"), Dialogs::Icon::Critical);
        entry.videText();
        notifyChanged();
        return false;
    }
    // The lists follow the sheet; the sheet itself is safe on disk whatever happens here.
    if (m_dir.ensureDir(QStringLiteral("Cfdat"))) {
        ListFile::writeIfChanged(m_dir.path(LabelsFile), combo1Items.items());
        ListFile::writeIfChanged(m_dir.path(CategoriesFile), combo2Items);
    }
    if (currency.dualEntry())
        currency.valeursEuro();
    totalResultat();
    entry.videText();
    playCue(QStringLiteral("save.wav"));
    // The sheet is already on disk in its entered order; the sort then writes it a second time in
    // date order.
    if (mnuChronoChecked)
        triRecalcul();
    notifyChanged();
    return true;
}

bool FrmGene::triRecalcul()
{
    // The sort leaves the sheet as it was when it refuses a date.
    const AccountSheet::SortResult result = AccountSheet::sortByDate(list1);
    if (!result.ok) {
        // Since a refused sort leaves list1 untouched, badLine still points at the offending line,
        // whose first ten characters are shown as the date.
        m_services.dialogs->inform(QStringLiteral("Erreur de saisie ,Date invalide : ") +
                                   list1.at(result.badLine).left(10));
        return false;
    }
    // The sort moves lines, so the old selected row may now be another operation; the last line is
    // selected instead.
    selectLastLine();
    notifySheetReset();
    const bool written =
        !listconteText.isEmpty() && AccountSheet::writeFile(m_dir, listconteText, list1);
    list5.clear();
    notifyChanged();
    return written;
}

void FrmGene::toggleChronologicalOrder()
{
    mnuParMoisChecked = false;
    mnuParLibellesChecked = false;
    mnuEnCoursChecked = false;
    if (mnuChronoChecked) {
        // Switching the option off only clears the tick; the lines stay in the order of the last
        // sort.
        mnuChronoChecked = false;
        notifyChanged();
        return;
    }
    mnuChronoChecked = true;
    triRecalcul();
    notifyChanged();
}

void FrmGene::showSheetOnTop()
{
    // The panels lie over the sheet view: bringing the sheet in front hides them. Each
    // panel fills its fields afresh when it is opened again, so nothing typed is relied on.
    frame1Visible = true;
    accountPanel.visible = false;
    frame3.visible = false;
    frame4.visible = false;
    currency.visible = false;
    frame11Visible = false;
    frame10Visible = false;
    notifyChanged();
}

void FrmGene::resetPanels()
{
    mnuSupprimerEnabled = false;
    entry.videText();
    entry.labSolde = QStringLiteral("0");
    entry.enabled = true;
    accountPanel.visible = false;
    frame3.visible = false;
    frame4.visible = false;
    frame11Visible = false;
    frame10Visible = false;
    // Also clears entry.modified and notifies the views, which is why no notifyChanged follows.
    totalResultat();
}
