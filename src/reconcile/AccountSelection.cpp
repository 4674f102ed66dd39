/*
 * Remembers the order of first clicks apart from the current selection, and merges the two only
 * when chosen() is called.
 */
#include "AccountSelection.h"

void AccountSelection::click(const QString &account)
{
    if (!m_clicked.contains(account))
        m_clicked.append(account);
}

QStringList AccountSelection::chosen(const QStringList &list, const QList<bool> &selected) const
{
    auto isSelected = [&](const QString &account) {
        const qsizetype row = list.indexOf(account);
        // value() gives false past its end, so a selection shorter than the list leaves the
        // remaining accounts out.
        return row >= 0 && selected.value(row);
    };
    QStringList out;
    for (const QString &account : m_clicked)
        if (isSelected(account))
            out.append(account);
    for (qsizetype row = 0; row < list.size(); ++row)
        if (selected.value(row) && !out.contains(list.at(row)))
            out.append(list.at(row));
    return out;
}
