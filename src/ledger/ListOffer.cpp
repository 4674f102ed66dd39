#include "ListOffer.h"

#include "LabelList.h"

#include <algorithm>

namespace ListOffer {

namespace {

bool holdsTrimmed(const QStringList &entries, const QString &text)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString &entry) { return entry.trimmed() == text; });
}

QString question(const QString &entry)
{
    return QStringLiteral(" Voulez-vous ajouter : ") + entry + QStringLiteral(" à votre liste ?");
}

} // namespace

void offerNewListEntries(const QString &label, const QString &category, LabelList &labels,
                         QStringList &categories, const std::function<bool(const QString &)> &ask)
{
    const QString newLabel = label.trimmed();
    if (!newLabel.isEmpty() && !holdsTrimmed(labels.items(), newLabel) && ask(question(newLabel)))
        labels.insert(newLabel);

    const QString newCategory = category.trimmed();
    if (!newCategory.isEmpty() && !holdsTrimmed(categories, newCategory) &&
        ask(question(newCategory)))
        categories.append(newCategory);
}

} // namespace ListOffer
