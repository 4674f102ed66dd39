#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class LabelList;

// Before an operation is written, an unknown label or category may be added to its list.
namespace ListOffer {

// Asks (through `ask`, a yes/no question) whether to add the trimmed label to `labels` when
// no entry equals it once trimmed, then the same for the category, appended to
// `categories`. A No to the label still lets the category question come.
void offerNewListEntries(const QString &label, const QString &category, LabelList &labels,
                         QStringList &categories, const std::function<bool(const QString &)> &ask);

} // namespace ListOffer
