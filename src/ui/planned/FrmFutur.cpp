// The planned-operations window: loading, the list, closing, the toolbar and its tip, the
// options frame. The entry panel is in FrmFuturEntry.cpp, the due check in FrmFuturExecute.cpp.
#include "ui/planned/FrmFutur.h"

#include "app/Book.h"
#include "app/Settings.h"
#include "core/DataFiles.h"
#include "core/Dialogs.h"
#include "core/Help.h"
#include "ledger/ListFile.h"
#include "planned/Periodicity.h"
#include "planned/PlannedList.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

// As the main window words the lists it cannot read: nothing is written over them.
QString NotRewritten()
{
    return QStringLiteral(" La liste reste vide et n'est pas réécrite.");
}

} // namespace

QString FrmFutur::title()
{
    return QStringLiteral("Opérations futures");
}

QString FrmFutur::header()
{
    return QStringLiteral("Date        Périodicité  Libellés                      Débits      "
                          "Crédits");
}

FrmFutur::FrmFutur(const WindowContext &context)
    : WindowState(context.book), m_context(context),
      m_commands(context.book, [this](const QString &cue) { m_context.playCue(cue); }),
      m_toolbar(m_commands, TipDelayMs)
{
    periodicityChoices = Periodicity::words();
    registerCommands();
    registerMenus();
    registerMenuItems();
    registerTools();
    // The list is the book's: an undo or a redo that puts its file back is shown at once.
    connect(&m_context.book, &Book::changed, this, [this](const Book::Changes &changes) {
        if (changes.planned && loaded && m_context.book.planned() != m_plannedSeen)
            followPlannedFile();
    });
}

void FrmFutur::followPlannedFile()
{
    listfutur = m_context.book.planned();
    m_plannedSeen = listfutur;
    PlannedList::sort(listfutur);
    m_fileUnread = false;
    currentRow = qMin(currentRow, listfutur.size() - 1);
    numLine = -1;
    clearPanel();
    notifyChanged();
}

void FrmFutur::registerCommands()
{
    Command menu = Command::menuItem(QStringLiteral("MnuAffichage"), 30, QStringLiteral("MnuFutur"),
                                     QStringLiteral("&Opération Future"), QStringLiteral("Ctrl+O"));
    menu.run = Command::always([this] {
        m_context.main.resetPanels();
        open();
    });
    m_context.commands.add(menu);

    Command button =
        Command::button(14, 90, QStringLiteral("Opérations.futures"), QStringLiteral("futures"));
    button.run = Command::always([this] { open(); });
    m_context.commands.add(button);
}

// ---------------------------------------------------------------- loading and closing

void FrmFutur::open()
{
    m_context.main.savePendingEntry();
    // Always read afresh: whatever a hidden load held is forgotten.
    unload();
    load();
    visible = true;
    notifyChanged();
}

void FrmFutur::ensureLoaded()
{
    if (!loaded)
        load();
}

void FrmFutur::load()
{
    loaded = true;
    visible = false;
    optionsVisible = false;
    dueCounter = 0;
    currentRow = -1;
    m_passedOver.clear();
    txtOption = QString::number(
        PlannedList::anticipationDays(m_context.book.settings().line(Settings::AnticipationDays)));
    readLabels();
    readAccounts();
    periodicityChoices = Periodicity::words();
    readPlanned();
    misAjour();
}

void FrmFutur::readLabels()
{
    const TextFile::Lines read = ListFile::readEntries(m_context.book.dir(), DataFiles::labels());
    m_labels.assign(read.lines);
    if (read.status == TextFile::Bytes::Status::Failed)
        m_context.dialogs().inform(
            ListFile::unreadable(m_context.book.dir().path(DataFiles::labels()), read.error) +
                NotRewritten(),
            title(), Dialogs::Icon::Critical);
}

void FrmFutur::readAccounts()
{
    // The lines of Compte.dat in file order, empty ones as well; a name the account list
    // passed over as no possible sheet name is not offered.
    accountChoices.clear();
    const QStringList &known = m_context.book.accounts().names;
    const auto read = TextFile::readTextLines(m_context.book.dir().path(DataFiles::accountNames()),
                                              TextFile::EmptyLines::Keep);
    for (const QString &name : read.lines)
        if (name.isEmpty() || known.contains(name))
            accountChoices.append(name);
}

void FrmFutur::readPlanned()
{
    const TextFile::Lines read = m_context.book.loadPlanned();
    listfutur = read.lines;
    m_plannedSeen = m_context.book.planned();
    m_fileUnread = read.status == TextFile::Bytes::Status::Failed;
    m_unreadWhy.clear();
    if (m_fileUnread) {
        // Never written over this load: what it holds is not known.
        m_unreadWhy =
            ListFile::unreadable(m_context.book.dir().path(DataFiles::planned()), read.error);
        m_context.dialogs().inform(m_unreadWhy + NotRewritten(), title(), Dialogs::Icon::Critical);
    }
    PlannedList::sort(listfutur);
}

void FrmFutur::close()
{
    const bool wasVisible = visible;
    unload();
    if (wasVisible)
        m_context.main.raiseWindow();
    notifyChanged();
}

void FrmFutur::unload()
{
    loaded = false;
    visible = false;
    optionsVisible = false;
    m_toolbar.mouseOverWindow();
    listfutur.clear();
    m_labels.clear();
    accountChoices.clear();
    currentRow = -1;
    dueCounter = 0;
    m_passedOver.clear();
    clearPanel();
}

void FrmFutur::retour()
{
    savePending();
    close();
}

void FrmFutur::quitter()
{
    savePending();
    // The record as it stands, the days of anticipation included.
    m_context.book.saveSettings();
    if (m_context.dialogs().askYesNo(QStringLiteral("Quitter le programme ? "),
                                     QStringLiteral("Quitter")))
        m_context.main.endProgram();
}

void FrmFutur::startupCheck()
{
    load();
    veilleDat();
}

// ---------------------------------------------------------------- the list

void FrmFutur::addLabelChoice(const QString &label)
{
    if (loaded && !m_labels.contains(label)) {
        m_labels.insert(label);
        notifyChanged();
    }
}

void FrmFutur::listClicked(qsizetype row)
{
    savePending();
    if (row >= 0 && row < listfutur.size())
        currentRow = row;
    notifyChanged();
}

void FrmFutur::backgroundClicked()
{
    savePending();
}

void FrmFutur::listDoubleClicked(qsizetype row)
{
    if (row < 0 || row >= listfutur.size())
        return;
    currentRow = row;
    ligneActive();
}

// ---------------------------------------------------------------- the toolbar

bool FrmFutur::toolAvailable(Tool tool) const
{
    const Command *command = m_commands.button(tool);
    return command && CommandTable::isEnabled(*command);
}

void FrmFutur::runTool(Tool tool)
{
    m_commands.runButton(tool);
}

void FrmFutur::showHelp()
{
    if (m_context.services.help)
        m_context.services.help->show(Help::PlannedOperations);
}

// ---------------------------------------------------------------- the options frame

void FrmFutur::showOptions()
{
    optionsVisible = true;
    notifyChanged();
    Q_EMIT focusRequested(QStringLiteral("TxtOption"));
}

void FrmFutur::hideOptions()
{
    optionsVisible = false;
    notifyChanged();
}

bool FrmFutur::acceptOption(const QString &inserted, const QString &result) const
{
    if (result.size() > OptionLimit)
        return false;
    for (QChar c : inserted)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void FrmFutur::optionEdited(const QString &text)
{
    txtOption = text;
}

void FrmFutur::saveOptions()
{
    txtOption = QString::number(PlannedList::anticipationDays(txtOption));
    // In memory: the file takes it with the other settings.
    m_context.book.settings().setLine(Settings::AnticipationDays, txtOption);
    optionsVisible = false;
    notifyChanged();
}
