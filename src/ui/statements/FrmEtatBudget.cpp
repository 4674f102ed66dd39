// The budget panel of the statements window: the selection list, the picks over every
// account's sheet as the book holds it, the retained list, and the saved forecasts.
#include "ui/statements/FrmEtat.h"

#include "app/Book.h"
#include "core/DataFiles.h"
#include "core/Dialogs.h"
#include "core/Help.h"
#include "ledger/ListFile.h"
#include "statements/BudgetFile.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

constexpr int BudgetHelpTopic = 140;

} // namespace

void FrmEtat::setMode(Budget::Mode mode)
{
    // Each option resets the panel and shows the list its picks are made from.
    forecast.setMode(mode);
    selectLibelle();
}

void FrmEtat::selectLibelle()
{
    clearBudget();
    selection.clear();
    selectionRow = -1;
    // The labels for the expenses and incomes, the categories by category: the list always
    // holds what a pick in the current mode looks for.
    const QString file =
        mode() == Budget::Mode::ByCategory ? DataFiles::categories() : DataFiles::labels();
    const TextFile::Lines read = ListFile::readEntries(m_context.book.dir(), file);
    selection = read.lines;
    if (read.status == TextFile::Bytes::Status::Failed)
        m_context.dialogs().inform(
            ListFile::unreadable(m_context.book.dir().path(file), read.error), title(),
            Dialogs::Icon::Critical);
    notifyChanged();
}

void FrmEtat::monthsEdited(const QString &text)
{
    forecast.setMonthsText(text.left(MonthsLimit));
    notifyChanged();
}

void FrmEtat::pick(qsizetype row)
{
    if (row < 0 || row >= selection.size())
        return;
    Busy busy(*this);
    selectionRow = row;
    // A pending entry of the main window is in its sheet before the sheets are read.
    m_context.main.savePendingEntry();
    const QList<Book::AccountSheet> held = m_context.book.allSheets();
    QList<Budget::AccountSheet> sheets;
    QStringList unread;
    sheets.reserve(held.size());
    for (const Book::AccountSheet &s : held) {
        if (s.sheet->status == SheetFile::ReadResult::Status::Failed)
            unread.append(unreadSheet(s.account, s.sheet->error));
        sheets.append({s.account, &s.sheet->sheet});
    }
    const BudgetForecast::Pick result = forecast.pick(selection.at(row), sheets, m_context.today());
    endOnLastAccount();
    tellUnread(unread);
    if (const QString undated = Budget::undatedNotice(result.sum.undated); !undated.isEmpty())
        m_context.dialogs().inform(undated, title(), Dialogs::Icon::Exclamation);
    notifyChanged();
}

void FrmEtat::removeRetained(qsizetype row)
{
    if (forecast.removeLine(row))
        notifyChanged();
}

void FrmEtat::saveBudget()
{
    const std::optional<BudgetForecast::SavedFile> file = forecast.save(m_context.today());
    if (!file)
        return;
    Book::Batch batch(m_context.book);
    m_context.book.nameGesture(mode() == Budget::Mode::Expenses
                                   ? QStringLiteral("budget des dépenses enregistré")
                                   : QStringLiteral("budget des revenus enregistré"));
    if (const Result written = m_context.book.writeBudget(file->path, file->bytes); !written)
        m_context.dialogs().inform(written.error(), QStringLiteral("Budget"),
                                   Dialogs::Icon::Critical);
}

QByteArray FrmEtat::budgetBytes(const QString &relative)
{
    const AppDir &dir = m_context.book.dir();
    if (!dir.staysInside(relative))
        return {};
    const TextFile::Bytes read = TextFile::readBytes(dir.path(relative), TextFile::SmallFileLimit);
    if (read.status == TextFile::Bytes::Status::Failed)
        m_context.dialogs().inform(ListFile::unreadable(dir.path(relative), read.error),
                                   QStringLiteral("Budget"), Dialogs::Icon::Critical);
    return read.status == TextFile::Bytes::Status::Read ? read.bytes : QByteArray();
}

void FrmEtat::reviewExpenses()
{
    forecast.review(budgetBytes(BudgetFile::expenses()));
    notifyChanged();
}

void FrmEtat::reviewIncomes()
{
    forecast.review(budgetBytes(BudgetFile::incomes()));
    notifyChanged();
}

void FrmEtat::clearBudget()
{
    forecast.reset();
    notifyChanged();
}

void FrmEtat::budgetHelp()
{
    if (m_context.services.help)
        m_context.services.help->show(BudgetHelpTopic);
}

void FrmEtat::closeBudget()
{
    budgetVisible = false;
    totalsVisible = false;
    notifyChanged();
}
