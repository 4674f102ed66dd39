#include "LabelList.h"

#include "FrenchOrder.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

// French collation, case ignored. Labels are Windows-1252 text once written, which the table
// of FrenchOrder orders; QCollator, opened only then, orders a text that holds other characters.
bool before(const QString &a, const QString &b)
{
    if (const std::optional<int> order = FrenchOrder::compare(a, b))
        return *order < 0;
    static const QCollator collator = [] {
        QCollator french{QLocale(QLocale::French)};
        french.setCaseSensitivity(Qt::CaseInsensitive);
        return french;
    }();
    return collator.compare(a, b) < 0;
}

} // namespace

void LabelList::assign(const QStringList &entries)
{
    m_items = entries;
    std::stable_sort(m_items.begin(), m_items.end(), before);
}

void LabelList::insert(const QString &label)
{
    m_items.insert(std::upper_bound(m_items.begin(), m_items.end(), label, before), label);
}

bool LabelList::remove(const QString &label)
{
    return m_items.removeOne(label);
}
