/*
 * Shows a book's sheet in a list view and sizes its rows. Lines are read from the book at each
 * request, so the model only has to turn the book's change notices into a reset or a range of
 * changed rows.
 */
#include "SheetModel.h"

#include "ledger/LedgerLine.h"

SheetModel::SheetModel(const Book &book, QObject *parent) : QAbstractListModel(parent), m_book(book)
{
    connect(&book, &Book::changed, this, &SheetModel::bookChanged);
}

int SheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_book.sheet().size());
}

QVariant SheetModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_book.sheet().size())
        return {};
    return m_book.sheet().line(index.row());
}

void SheetModel::bookChanged(const Book::Changes &changes)
{
    if (changes.sheetReplaced) {
        beginResetModel();
        endResetModel();
    } else if (changes.firstLine >= 0) {
        const int last = int(qMin(changes.lastLine, m_book.sheet().size() - 1));
        if (last >= changes.firstLine)
            Q_EMIT dataChanged(index(int(changes.firstLine)), index(last));
    }
}

QSize SheetDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Every field at its widest: the columns up to the info text, then a full category.
    constexpr int widest = LedgerLine::DateWidth + LedgerLine::ChequeWidth +
                           LedgerLine::LabelWidth + 2 * LedgerLine::AmountWidth +
                           LedgerLine::MarkWidth + LedgerLine::BalanceWidth + LedgerLine::GapWidth +
                           LedgerLine::InfoWidth + LedgerLine::TextLimit;
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const qsizetype shown = index.data(Qt::DisplayRole).toString().size();
    if (shown < widest)
        size.rwidth() += option.fontMetrics.horizontalAdvance(u'0') * int(widest - shown);
    return size;
}
