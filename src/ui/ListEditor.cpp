/*
 * Edits either the labels or the categories, the kind given at construction choosing the window's
 * list, the file and the control names. It works on its own copy, taken by open; save and remove
 * change that copy and the window's list together, then write the copy to disk.
 */
#include "ListEditor.h"

#include "FrmGene.h"
#include "ledger/ListFile.h"

ListEditor::ListEditor(FrmGene &gene, Kind kind) : m_gene(gene), m_kind(kind) {}

QString ListEditor::caption() const
{
    return labels() ? QStringLiteral("Libellés") : QStringLiteral("Catégories");
}

QString ListEditor::textControl() const
{
    return labels() ? QStringLiteral("TxtLibell") : QStringLiteral("TxtCateg(0)");
}

QString ListEditor::listControl() const
{
    return labels() ? QStringLiteral("List4") : QStringLiteral("List2");
}

QString ListEditor::saveControl() const
{
    return labels() ? QStringLiteral("CmdSavLibell") : QStringLiteral("CmdSavCateg");
}

QString ListEditor::deleteControl() const
{
    return labels() ? QStringLiteral("Command3") : QStringLiteral("CmdSupCateg");
}

QString ListEditor::closeControl() const
{
    return labels() ? QStringLiteral("Command2") : QStringLiteral("CmdCloseCateg");
}

void ListEditor::open()
{
    // Hides both list editors, this one included, so visible can only be set afterwards.
    m_gene.resetPanels();
    list = labels() ? m_gene.combo1Items.items() : m_gene.combo2Items;
    selected = -1;
    visible = true;
    m_gene.notifyChanged();
    m_gene.requestFocus(textControl());
}

void ListEditor::itemClicked(qsizetype row)
{
    if (row < 0 || row >= list.size())
        return;
    selected = row;
    text = list.at(row);
    m_gene.notifyChanged();
}

void ListEditor::save()
{
    // Saving adds and never renames: picking "Loyer", changing it to "Loyer 2" and saving keeps
    // both entries. Text already in the list adds nothing, but the file is still rewritten and the
    // field cleared.
    if (text.isEmpty())
        return;
    // Taken as typed: blanks and case make another entry.
    if (!list.contains(text)) {
        list.append(text);
        if (labels())
            m_gene.combo1Items.insert(text);
        else
            m_gene.combo2Items.append(text);
    }
    writeFile();
    text.clear();
    m_gene.notifyChanged();
}

void ListEditor::remove()
{
    // Categories also need text in the field before anything is deleted; for labels a selected row
    // is enough.
    if (!labels() && text.isEmpty())
        return;
    if (selected < 0 || selected >= list.size())
        return;
    // The selection decides, not the text in the field.
    const QString entry = list.takeAt(selected);
    selected = -1;
    // The window's list is searched by value, because its order may differ from the row numbers
    // here. For categories, removeOne drops only the first equal entry.
    if (labels())
        m_gene.combo1Items.remove(entry);
    else
        m_gene.combo2Items.removeOne(entry);
    writeFile();
    text.clear();
    m_gene.notifyChanged();
}

void ListEditor::close()
{
    text.clear();
    visible = false;
    m_gene.notifyChanged();
}

void ListEditor::writeFile()
{
    // A failed write is not shown: the lists in memory keep the change, and the next save
    // of an account writes them whole.
    const AppDir &dir = m_gene.appDir();
    if (!dir.ensureDir(QStringLiteral("Cfdat")))
        return;
    // Writes the editor's copy, not the window's list, so callers must update the copy first.
    ListFile::write(
        dir.path(labels() ? QStringLiteral("Cfdat/Libell.dat") : QStringLiteral("Cfdat/Categ.dat")),
        list);
}
