/*
 * Decides which of a typed label and category are new to their lists, and words the question that
 * offers to add one.
 */
#include "ListOffer.h"

#include <algorithm>

namespace ListOffer {

namespace {

bool holdsTrimmed(const QStringList &entries, const QString &text)
{
    // Only the entries are trimmed here, so the text must come already trimmed; case counts.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString &entry) { return entry.trimmed() == text; });
}

QString offered(const QString &text, const QStringList &entries)
{
    const QString trimmed = text.trimmed();
    // An empty result means nothing to offer: the text was blank or already listed.
    return trimmed.isEmpty() || holdsTrimmed(entries, trimmed) ? QString() : trimmed;
}

} // namespace

QString question(const QString &entry)
{
    return QStringLiteral(" Voulez-vous ajouter : ") + entry + QStringLiteral(" à votre liste ?");
}

Offer newEntries(const QString &label, const QString &category, const QStringList &labels,
                 const QStringList &categories)
{
    return {offered(label, labels), offered(category, categories)};
}

} // namespace ListOffer
