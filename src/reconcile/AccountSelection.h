#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The accounts the user picked for one bank statement, in the order they were first clicked.
// Clicking again deselects an account in the list but keeps its place here: only the accounts
// still selected when the view is built take part.
class AccountSelection
{
public:
    void clear() { m_clicked.clear(); }
    // A click on an account of the list: it joins the end unless it is already there.
    void click(const QString &account);
    const QStringList &clicked() const { return m_clicked; }

    // The accounts that take part, given the list and which of its entries are selected: the
    // clicked ones still selected, in click order, then those selected without a click
    // ("Tous "), in list order.
    QStringList chosen(const QStringList &list, const QList<bool> &selected) const;

private:
    QStringList m_clicked;
};
