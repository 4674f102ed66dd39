#include "SheetModel.h"

#include "ledger/LedgerLine.h"

SheetModel::SheetModel(const QStringList &lines, QObject *parent)
    : QAbstractListModel(parent), m_lines(lines)
{
}

int SheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant SheetModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_lines.size())
        return {};
    return m_lines.at(index.row());
}

void SheetModel::reload()
{
    beginResetModel();
    endResetModel();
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
