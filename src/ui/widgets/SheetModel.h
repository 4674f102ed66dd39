#pragma once

#include <QAbstractListModel>
#include <QStringList>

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
