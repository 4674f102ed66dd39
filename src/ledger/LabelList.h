#pragma once

#include <QStringList>

// The labels offered by the entry panel, kept in alphabetical order at all times (French
// collation, case ignored); a label added later is inserted at its place.
class LabelList
{
public:
    LabelList() = default;

    const QStringList &items() const { return m_items; }
    void clear() { m_items.clear(); }
    void assign(const QStringList &entries);
    // Inserts after any equal entries, so the order of equal texts is their arrival order.
    void insert(const QString &label);
    // Removes the first entry with exactly this text.
    bool remove(const QString &label);
    bool contains(const QString &label) const { return m_items.contains(label); }

private:
    QStringList m_items;
};
