#include "ListOffer.h"

#include "LabelList.h"

namespace ListOffer {

void offerNewListEntries(const QString &label, const QString &category, LabelList &labels,
                         QStringList &categories, const std::function<bool(const QString &)> &ask)
{
    Q_UNUSED(label);
    Q_UNUSED(category);
    Q_UNUSED(labels);
    Q_UNUSED(categories);
    Q_UNUSED(ask);
}

} // namespace ListOffer
