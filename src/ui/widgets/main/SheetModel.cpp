/*
 * Serves the lines of a Book's sheet to a list view on demand and turns the Book's change reports
 * into model signals; the delegate widens short rows to a common minimum.
 */
#include "ui/widgets/main/SheetModel.h"

SheetModel::SheetModel(const Book &book, QObject *parent) : QAbstractListModel(parent), m_book(book)
{
    connect(&book, &Book::changed, this, &SheetModel::bookChanged);
}

int SheetModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has rows only under the invalid root index.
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
        // The range is cut to the lines that exist: with 10 lines, a change of 8 to 12 reports 8
        // to 9. An empty sheet gives -1, and nothing is emitted.
        const int last = int(qMin(changes.lastLine, m_book.sheet().size() - 1));
        if (last >= changes.firstLine)
            Q_EMIT dataChanged(index(int(changes.firstLine)), index(last));
    }
}

QSize SheetDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const qsizetype shown = index.data(Qt::DisplayRole).toString().size();
    // Each missing character adds the width of one zero: a text 30 short of WidestLine gains 30
    // digit widths.
    if (shown < WidestLine)
        size.rwidth() += option.fontMetrics.horizontalAdvance(u'0') * int(WidestLine - shown);
    return size;
}
