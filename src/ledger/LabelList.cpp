#include "LabelList.h"

#include <QLocale>
#include <algorithm>

LabelList::LabelList() : m_collator(QLocale(QLocale::French))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

void LabelList::assign(const QStringList &entries)
{
    m_items = entries;
    std::stable_sort(m_items.begin(), m_items.end(), [this](const QString &a, const QString &b) {
        return m_collator.compare(a, b) < 0;
    });
}

void LabelList::insert(const QString &label)
{
    auto at = std::upper_bound(
        m_items.begin(), m_items.end(), label,
        [this](const QString &a, const QString &b) { return m_collator.compare(a, b) < 0; });
    m_items.insert(at, label);
}

bool LabelList::remove(const QString &label)
{
    return m_items.removeOne(label);
}
