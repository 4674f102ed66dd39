#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QStyledItemDelegate>

// The account sheet as a list model: a sheet of a hundred thousand lines is shown without
// copying a line into a widget item.
class SheetModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SheetModel(const QStringList &lines, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The lines were replaced or edited in place.
    void reload();

private:
    const QStringList &m_lines;
};

// A list of uniform rows sizes every row from one sample line, and a sample shorter than the
// others (no category, say) would cut them all: each row is as wide as the longest line a
// sheet holds, at least.
class SheetDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
