/*
 * Runs the main window: start-up, opening an account, saving and sorting its sheet, and quitting.
 * Opening goes from setAccount to cliqueConte, which loads the sheet, selects its last line,
 * computes the balance and empties the entry. The balance text in labResultat feeds the
 * second-currency boxes, so it has to be set before they are recomputed. Longer operations hold a
 * Book::Batch, and a selection made while a gesture is open is announced only once the book has
 * told its changes.
 */
#include "ui/main/FrmGene.h"

#include "app/RegionalCheck.h"
#include "app/Settings.h"
#include "core/DateText.h"
#include "core/Dialogs.h"
#include "core/Help.h"

QString FrmGene::title()
{
    return QStringLiteral("Gestion Bancaire");
}

// Returns a copy of the services whose dialogs pointer leads into m_dialogs, so the copy is valid
// only as long as that member. It is called while m_context is being initialised, hence m_book and
// m_dialogs must be declared before m_context. Without a dialogs service the pointer stays null.
Services FrmGene::withGestureDialogs(const Services &services)
{
    Services withGestures = services;
    if (services.dialogs) {
        m_dialogs.emplace(m_book, *services.dialogs);
        withGestures.dialogs = &*m_dialogs;
    }
    return withGestures;
}

// Members are built in the order of their declaration, and most panels take m_context, so it must
// come before them. The cue callback given to m_commands uses m_context as well, but only when
// called: no cue may be played through it before m_context exists.
FrmGene::FrmGene(Book &book, const Services &services, QObject *parent)
    : WindowState(book, parent), m_book(book), m_cues(book, services.sounds),
      m_commands(book, [this](const QString &cue) { m_context.playCue(cue); }),
      m_context{book, *this, m_commands, withGestureDialogs(services), &m_cues}, entry(m_context),
      accountPanel(m_context), frame4(m_context, ListEditor::Kind::Labels),
      frame3(m_context, ListEditor::Kind::Categories), currency(m_context), toolbar(m_commands),
      frame12(m_context), frame9(m_context), frame11(m_context), futur(m_context), pass(m_context),
      etat(m_context), calendar(m_context), copy(m_context), revoir(m_context), frame10(m_context),
      undoCommands(m_context), restaurer(m_context), import(m_context),
      exporting(m_context,
                [this] {
                    // Translates the rows listed in frame12 into positions in the sheet, dropping
                    // rows with a negative position: 4, -1, 9 gives 4, 9. The result is empty
                    // while frame12 is hidden.
                    QList<qsizetype> shown;
                    if (frame12.visible)
                        for (qsizetype row = 0; row < frame12.list6.size(); ++row)
                            if (const qsizetype at = frame12.list6.position(row); at >= 0)
                                shown.append(at);
                    return shown;
                }),
      search(m_context, [this] { return selectedLine; })
{
    registerCommands();
    connect(&frame4, &ListEditor::labelAdded, &futur, &FrmFutur::addLabelChoice);
    connect(&m_book, &Book::changed, this, &FrmGene::bookChanged);
    // Connected after the window's own notice: the list follows the sheet it is told of.
    connect(&m_book, &Book::changesTold, this, [this] {
        // However many times the selection moved during the gesture, one signal goes out. The flag
        // is cleared before emitting, so a selection made by a receiver is not lost.
        if (std::exchange(m_selectionHeld, false))
            Q_EMIT selectionChanged();
    });
    entry.videText();
}

FrmGene::~FrmGene() = default;

void FrmGene::bookChanged(const Book::Changes &changes)
{
    if (changes.currency)
        labCourant = m_book.currency().baseCurrency;
    if (changes.account || changes.accounts || changes.currency)
        notifyChanged();
}

int FrmGene::helpTopic() const
{
    // The order decides when several panels are open: the currency panel's topic wins over
    // reconciliation.
    if (currency.visible)
        return Help::Currency;
    if (frame9.visible || frame11.visible)
        return Help::Reconciliation;
    return Help::Sommaire;
}

void FrmGene::showHelp(int topic)
{
    if (m_context.services.help)
        m_context.services.help->show(topic);
}

// ---------------------------------------------------------------- start-up and quit

void FrmGene::load()
{
    Book::Batch batch(m_book);
    Dialogs &dialogs = m_context.dialogs();
    const QString dateWarning = RegionalCheck::dateWarningForToday(today());
    if (!dateWarning.isEmpty())
        dialogs.inform(dateWarning);
    const QString numberWarning = RegionalCheck::numberWarningForProgram();
    if (!numberWarning.isEmpty())
        dialogs.inform(numberWarning);

    const Book::AccountsRead accounts = m_book.loadAccounts();
    if (accounts == Book::AccountsRead::Unreadable) {
        // Accounts exist, unread: no first use, nothing opened, nothing written over them.
        dialogs.inform(m_book.loadWarnings().join(QStringLiteral("\n")), QStringLiteral("Comptes"),
                       Dialogs::Icon::Critical);
        // The settings are kept as they were: the quit writes back what it read.
        applySettings();
        // The name is set without calling cliqueConte, so no sheet is opened, yet quitSaveParam
        // finds it in the book and writes the same last account back.
        m_book.setAccount(m_book.settings().line(Settings::LastAccount));
        mnuChronoChecked = Settings::readBool(m_book.settings().line(Settings::ChronologicalOrder));
        notifyChanged();
        return;
    }
    if (accounts == Book::AccountsRead::FirstUse) {
        dialogs.inform(QStringLiteral(" Première utilisation ,Vous devez créer un premier "
                                      "Compte ! "),
                       QStringLiteral("1ere.Utilistion"), Dialogs::Icon::Exclamation);
        accountPanel.openForCreation();
        notifyChanged();
        return;
    }
    if (!m_book.loadWarnings().isEmpty())
        dialogs.inform(m_book.loadWarnings().join(QStringLiteral("\n")), QStringLiteral("Comptes"),
                       Dialogs::Icon::Exclamation);
    applySettings();
    // Only an account of the list opens: a stray sheet file is no account of the user's.
    const QString last = m_book.settings().line(Settings::LastAccount);
    // With an empty name cliqueConte still runs, and the window ends up with no account and its
    // own title as caption.
    m_book.setAccount(m_book.accounts().names.contains(last) ? last : QString());
    cliqueConte();
    // Read after the account is opened, so this setting does not yet make a save during the
    // opening sort the sheet.
    mnuChronoChecked = Settings::readBool(m_book.settings().line(Settings::ChronologicalOrder));
    notifyChanged();
}

void FrmGene::applySettings()
{
    // The currency must be loaded first: the captions and the visibility of the second-currency
    // boxes are both taken from it.
    m_book.loadCurrency();
    entry.euro.loadSettings();
    mnuSauvegardeChecked = Settings::readBool(m_book.settings().line(Settings::SaveOnExit));
}

void FrmGene::startTimerFired()
{
    // quitSaveParam writes labKod back to the settings, so it has to carry the stored value before
    // then.
    labKod = m_book.settings().line(Settings::AccessCode);
    notifyChanged();
    futur.startupCheck();
}

// Starts from the default lines and overwrites them one by one, so a line not set here goes back
// to its default. Returns false, without the cue, when the settings cannot be written.
bool FrmGene::quitSaveParam()
{
    Settings &settings = m_book.settings();
    const QString days = settings.line(Settings::AnticipationDays);
    // Text that is not a whole number is written back as 0: "15" stays 15, "abc" becomes 0.
    const long long anticipation = Amount::isWholeNumber(days) ? Amount::read(days).wholePart() : 0;
    const CurrencySettings currencyShown = m_book.currency();
    const CurrencySettings written = currencyShown.withDefaults();
    const QStringList old = settings.lines();
    QStringList lines = Settings::defaultLines();
    lines[Settings::Header] = Settings::rewrittenHeader();
    lines[Settings::SaveOnExit] = Settings::boolText(mnuSauvegardeChecked);
    // These lines are carried over as they were read; value() gives an empty string if the old
    // list is too short.
    for (int i = 3; i <= 6; ++i)
        lines[i] = old.value(i);
    lines[Settings::LastAccount] = m_book.account();
    lines[Settings::ExchangeRate] = written.rate;
    lines[Settings::SecondCurrency] = written.secondCurrency;
    lines[Settings::DualEntry] = written.dualEntry;
    lines[Settings::AccessCode] = labKod;
    // An empty base currency is written empty: it has no default on this line.
    lines[Settings::BaseCurrency] = currencyShown.baseCurrency;
    lines[Settings::ChronologicalOrder] = Settings::boolText(mnuChronoChecked);
    lines[Settings::AnticipationDays] = QString::number(anticipation);
    settings.assign(lines);
    if (!m_book.saveSettings())
        return false;
    m_context.playCue(QStringLiteral("save.wav"));
    return true;
}

// The order counts: an archive review is left first, then a modified entry is saved, then the
// settings are written. As the backup window opens last, cancelling it does not undo those saves.
void FrmGene::quit()
{
    // Once the program is ending, closing its windows comes back here: nothing to redo.
    if (m_ending)
        return;
    if (revoir.reviewing())
        revoir.refArchive();
    if (entry.isModified())
        commandSave();
    quitSaveParam();
    if (mnuSauvegardeChecked) {
        // The backup window ends the program, or "Annuler" leaves it running.
        copy.openAtQuit();
        return;
    }
    endProgram();
}

void FrmGene::setSaveOnExit(bool checked)
{
    mnuSauvegardeChecked = checked;
    notifyChanged();
}

// Entering a review shows the sheet frame with no balance and no selected line, under the caption
// given. Leaving it ignores `shown` and restores neither caption nor balance, which is left to the
// caller. The entry is emptied both ways.
void FrmGene::setArchiveReview(bool reviewing, const QString &shown)
{
    toolbar.picture1Visible = !reviewing;
    if (reviewing) {
        frame1Visible = true;
        labResultat.clear();
        labResultatNegative = false;
        selectLine(-1);
        caption = shown;
    }
    entry.videText();
    entry.notifyChanged();
    toolbar.notifyChanged();
    notifyChanged();
}

void FrmGene::endProgram()
{
    // Set before the signal, because closing the windows in response calls quit again, which must
    // then return at once.
    m_ending = true;
    Q_EMIT quitRequested();
}

// ---------------------------------------------------------------- the open sheet

void FrmGene::accountChooserFocused()
{
    // The entry is saved while its own account is still open; once another is chosen, cliqueConte
    // loads a different sheet and empties the fields.
    if (entry.isModified())
        commandSave();
}

void FrmGene::accountChosen(const QString &name)
{
    openAccount(name);
}

void FrmGene::openAccount(const QString &name)
{
    Book::Batch batch(m_book);
    m_book.setAccount(name);
    cliqueConte();
}

void FrmGene::cliqueConte()
{
    Book::Batch batch(m_book);
    // An account chosen leaves the reconciliation.
    frame9.fermer();
    frame11.fermer();
    frame1Visible = true;
    labResultat.clear();
    labResultatNegative = false;
    // Called here as well as in loadSheet, which reaches its own call only when the sheet was
    // read.
    entry.accountOpened();
    loadSheet();
    const QStringList listErrors = m_book.takeListErrors();
    if (!listErrors.isEmpty())
        m_context.dialogs().inform(listErrors.join(QStringLiteral("\n")), QStringLiteral("Listes"),
                                   Dialogs::Icon::Exclamation);
    completeTransfer();
    m_context.playCue(QStringLiteral("save.wav"));
    // Besides the caption, this saves a change still pending in the entry, so it must come before
    // videText empties the fields.
    showSheetCaption();
    entry.videText();
    // Follows videText so that the boxes are computed from the emptied entry, and so that the
    // captions cleared by the reset are written again.
    if (entry.euro.dualEntry())
        valeursEuro();
    notifyChanged();
    entry.notifyChanged();
}

// Only a sheet that was read gets a selected line and a balance. A failed read is reported, any
// other status ends quietly, and both leave no line selected. A damaged line is reported too but
// does not stop the loading.
void FrmGene::loadSheet()
{
    const auto status = m_book.openSheet();
    selectLine(-1);
    if (status == SheetFile::ReadResult::Status::Failed)
        m_context.dialogs().inform(m_book.sheetError(), QStringLiteral("Compte"),
                                   Dialogs::Icon::Critical);
    if (status != SheetFile::ReadResult::Status::Read)
        return;
    if (const QString damaged = m_book.damagedLineError(); !damaged.isEmpty())
        m_context.dialogs().inform(damaged, QStringLiteral("Compte"), Dialogs::Icon::Critical);
    entry.accountOpened();
    selectLastLine();
    totalResultat();
}

void FrmGene::completeTransfer()
{
    entry.transfer.completeTransfer();
}

void FrmGene::selectLastLine()
{
    // Row -1 means that no line is selected; a sheet of 12 lines selects row 11.
    const qsizetype n = m_book.sheet().size();
    selectLine(n == 0 ? -1 : n - 1);
}

// selectedLine changes at once, but during an open gesture the signal waits for the changesTold
// handler. Sent earlier, it would give a view a row of a sheet it has not been told about yet.
void FrmGene::selectLine(qsizetype row)
{
    selectedLine = row;
    if (m_book.gestureOpen())
        m_selectionHeld = true;
    else
        Q_EMIT selectionChanged();
}

void FrmGene::openOperation(qsizetype row)
{
    selectLine(row);
    entry.sheetPressed(row);
    entry.pick();
}

const CombinedView *FrmGene::combinedView() const
{
    // The pointer leads into frame11's own view and is null while that panel is hidden, so fetch
    // it again instead of keeping it.
    return frame11.visible ? &frame11.view() : nullptr;
}

// Does more than set the caption: outside the combined view it also saves a pending change of the
// entry. In the combined view it returns before that, with a caption such as "Sélection Multiple :
// 12 Ecritures".
void FrmGene::showSheetCaption()
{
    if (frame11.visible) {
        caption = QStringLiteral("Sélection Multiple : ") + QString::number(frame11.view().size()) +
                  QStringLiteral(" Ecritures");
        notifyChanged();
        return;
    }
    refreshCaption();
    notifyChanged();
    if (entry.hasPendingChange())
        commandSave();
}

void FrmGene::refreshCaption()
{
    // No account open (or its sheet put away, or deleted): the window's own title, not the
    // caption of what was shown before.
    if (m_book.account().isEmpty() || !m_book.isSheetOpen()) {
        caption = title();
        return;
    }
    // The time is that of the file, so after a save this has to run again to show the new one.
    // Without a valid time the caption stays as it was. Callers announce the change themselves.
    const QDateTime written = m_book.sheetLastModified();
    if (written.isValid()) {
        caption = m_book.account() + u' ' + QString::number(m_book.sheet().size()) +
                  QStringLiteral(" Ecritures  ") + QStringLiteral(" - Dernier accès : ") +
                  written.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
}

void FrmGene::showCombinedView(CombinedView &&view)
{
    Book::Batch batch(m_book);
    // The account chooser is emptied: nothing edits or saves a sheet that the view reads.
    m_book.setAccount(QString());
    m_book.clearSheet();
    selectLine(-1);
    labResultat.clear();
    labResultatNegative = false;
    frame1Visible = false;
    frame11.open(std::move(view));
    // Must come after frame11.open: the panel's visibility selects this caption and its view
    // supplies the count.
    showSheetCaption();
    notifyChanged();
}

// Besides the balance, this refreshes the currency label and the second-currency boxes and
// announces the change, so callers that end with it need no notice of their own.
void FrmGene::totalResultat()
{
    const Sheet &sheet = m_book.sheet();
    // A last line that cannot be read has no balance to show.
    if (sheet.isEmpty() || m_book.isDamagedLine(sheet.size() - 1)) {
        labResultat.clear();
        labResultatNegative = false;
    } else {
        const Amount balance = sheet.lastBalance();
        labResultat = balance.format();
        // The sign is tested after rounding so that it agrees with the cents: -0.004 rounds to
        // zero and is not marked negative, while -0.01 is.
        labResultatNegative = balance.roundedToCent().isNegative();
    }
    entry.sheetSaved();
    labCourant = m_book.currency().baseCurrency;
    valeursEuro();
    notifyChanged();
}

void FrmGene::valeursEuro()
{
    entry.euro.valeursEuro(labResultat);
}

void FrmGene::commandSave()
{
    Book::Batch batch(m_book);
    entry.commandSave();
}

void FrmGene::fillEntry(const EntryDraft &draft)
{
    entry.fill(draft);
}

void FrmGene::savePendingEntry()
{
    if (entry.isModified())
        commandSave();
}

void FrmGene::setLabKod(const QString &storedCode)
{
    // Held in memory until quitSaveParam puts it in the settings.
    labKod = storedCode;
}

bool FrmGene::cliqueCmd7()
{
    Book::Batch batch(m_book);
    const bool done = entry.transfer.cliqueCmd7();
    entry.notifyChanged();
    return done;
}

void FrmGene::videText()
{
    entry.videText();
    entry.notifyChanged();
}

// Returns true when the sheet was written, and also when the entry has no modification and nothing
// had to be done; m_lastSaveSucceeded is left untouched in that second case. A failure to write
// the lists is reported but does not change the result.
bool FrmGene::saveBank1()
{
    if (!entry.isModified())
        return true;
    Book::Batch batch(m_book);
    const Result saved = m_book.saveSheet();
    m_lastSaveSucceeded = saved.ok();
    if (!saved) {
        // What the window shows is what the file holds: the refused change goes.
        m_context.dialogs().inform(saved.error(), QStringLiteral("Error save"),
                                   Dialogs::Icon::Critical);
        // The sheet is read again first, since the last line and the balance are taken from what
        // it then holds.
        m_book.reloadSheet();
        selectLastLine();
        totalResultat();
        videText();
        notifyChanged();
        return false;
    }
    // The lists follow the sheet; the sheet itself is safe on disk whatever happens here.
    if (!m_book.saveLists()) {
        m_context.dialogs().inform(Book::listWriteFailure(), QStringLiteral("Error save"),
                                   Dialogs::Icon::Critical);
        m_book.reloadLists();
    }
    if (entry.euro.dualEntry())
        valeursEuro();
    totalResultat();
    videText();
    m_context.playCue(QStringLiteral("save.wav"));
    // The sheet is already written at this point; triRecalcul sorts it and writes it a second
    // time. Its result is not used, so a refused sort still counts as a successful save.
    if (mnuChronoChecked)
        triRecalcul();
    refreshCaption();
    notifyChanged();
    return true;
}

// Returns true only when the sheet was sorted and written. A sheet not open, a damaged line, a
// refused date or a failed write each give false, and the first three stop before anything is
// written.
bool FrmGene::triRecalcul()
{
    Book::Batch batch(m_book);
    // A sheet put away by a panel is not the account's as read: it is not sorted nor written.
    if (!m_book.isSheetOpen())
        return false;
    if (const QString damaged = m_book.damagedLineError(); !damaged.isEmpty()) {
        m_context.dialogs().inform(damaged, QStringLiteral("Compte"), Dialogs::Icon::Critical);
        return false;
    }
    // The sort leaves the sheet as it was when it refuses a date.
    const Sheet::SortResult result = m_book.resort();
    if (!result.ok) {
        // The first ten characters of the refused line are quoted, the length of a date in the
        // form dd/MM/yyyy.
        m_context.dialogs().inform(QStringLiteral("Erreur de saisie ,Date invalide : ") +
                                   m_book.sheet().line(result.badLine).left(10));
        return false;
    }
    // Sorting can move lines, so the old row number might now point at another operation.
    selectLastLine();
    const bool written = m_book.saveSheet().ok();
    refreshCaption();
    notifyChanged();
    return written;
}

void FrmGene::toggleChronologicalOrder()
{
    frame12.clearViewMarks();
    if (mnuChronoChecked) {
        mnuChronoChecked = false;
        notifyChanged();
        return;
    }
    // The option is switched on before sorting and stays on if the sort is refused, so the next
    // save tries again. Switching it off leaves the lines in their present order.
    mnuChronoChecked = true;
    triRecalcul();
    notifyChanged();
}

void FrmGene::clearChronologicalOrder()
{
    if (!mnuChronoChecked)
        return;
    mnuChronoChecked = false;
    notifyChanged();
}

void FrmGene::toggleSaveOnExit()
{
    mnuSauvegardeChecked = !mnuSauvegardeChecked;
    notifyChanged();
}

// ---------------------------------------------------------------- panels and requests

void FrmGene::setSheetVisible(bool visible)
{
    frame1Visible = visible;
    notifyChanged();
}

void FrmGene::showSheetOnTop()
{
    // The panels lie over the sheet view: bringing the sheet in front hides them. Each
    // panel fills its fields afresh when it is opened again, so nothing typed is relied on.
    frame1Visible = true;
    m_commands.hidePanels(false);
    notifyChanged();
}

void FrmGene::resetPanels()
{
    entry.panelReset();
    m_commands.hidePanels(true);
    // Recomputes the balance and sends the change notice, which is why none is sent here.
    totalResultat();
}

void FrmGene::requestFocus(const QString &controlName)
{
    Q_EMIT focusRequested(controlName);
}

void FrmGene::runCommand(const QString &id)
{
    // Lets code that holds only the window context start a command by its id, as EuroFields does
    // with "MnuEuro" when the rate is missing.
    m_commands.run(id);
}
