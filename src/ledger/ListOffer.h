#pragma once

#include <QString>
#include <QStringList>

// Before an operation is written, an unknown label or category may be added to its list.
namespace ListOffer {

// The trimmed label and category of an operation that no entry of their list equals once
// trimmed: what the user is asked to add. Empty when there is nothing to ask.
struct Offer
{
    QString label;
    QString category;
};
Offer newEntries(const QString &label, const QString &category, const QStringList &labels,
                 const QStringList &categories);

// The question asked for one entry.
QString question(const QString &entry);

} // namespace ListOffer
