#include "SheetModel.h"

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
