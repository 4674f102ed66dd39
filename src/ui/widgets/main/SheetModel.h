#pragma once

#include "app/Book.h"
#include "ledger/LedgerLine.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

// The open account's sheet as a list model: only the rows that are painted are decoded, so a
// sheet of a hundred thousand lines is shown without a text made for each line.
class SheetModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SheetModel(const Book &book, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    void bookChanged(const Book::Changes &changes);

    const Book &m_book;
};

// A list of uniform rows sizes every row from one sample line, and a sample shorter than the
// others (no category, say) would cut them all: each row is as wide as the longest line a
// sheet holds, at least.
class SheetDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Every field at its widest, in characters: the columns up to the info text, then a full
    // category.
    static constexpr int WidestLine =
        LedgerLine::DateWidth + LedgerLine::ChequeWidth + LedgerLine::LabelWidth +
        2 * LedgerLine::AmountWidth + LedgerLine::MarkWidth + LedgerLine::BalanceWidth +
        LedgerLine::GapWidth + LedgerLine::InfoWidth + LedgerLine::TextLimit;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
