#pragma once

#include "ui/WindowState.h"

#include <QString>
#include <QStringList>

struct WindowContext;

// An editor panel of one of the two lists: "Libellés" (Frame4: TxtLibell, List4,
// CmdSavLibell, Command3, Command2) or "Catégories" (Frame3: TxtCateg(0), List2, CmdSavCateg,
// CmdSupCateg, CmdCloseCateg). The panel works on its own copy of the list, taken when it
// opens, and writes its file from that copy: an entry added while it is open stands last in
// the panel and in the file, but at its place in the entry panel's lists at once.
class ListEditor : public WindowState
{
    Q_OBJECT

public:
    enum class Kind
    {
        Labels,
        Categories
    };

    ListEditor(const WindowContext &context, Kind kind);

    Kind kind() const { return m_kind; }
    bool visible = false;
    QString text;     // TxtLibell / TxtCateg(0), 22 characters
    QStringList list; // List4 / List2, the working copy
    qsizetype selected = -1;

    static constexpr int TextLimit = 22;

    // Control names of this editor's widgets, for the view and the focus requests.
    QString caption() const;
    QString textControl() const;
    // The user changed the text box.
    void textEdited(const QString &typed) { text = typed; }
    QString listControl() const;
    QString saveControl() const;
    QString deleteControl() const;
    QString closeControl() const;

    // Menu "&Listes" › "Libellés" / "Catégories".
    void open();
    // A click on an entry of the list.
    void itemClicked(qsizetype row);
    // "Enregistrer", also Enter in the panel: AddLabel / AddCategory.
    void save();
    // "Supprimer": RemoveLabel / RemoveCategory on the selected entry.
    void remove();
    // "Fermer", or a click on the panel's own background.
    void close();

Q_SIGNALS:
    // A label the editor put in the list, for the windows that offer labels of their own.
    void labelAdded(const QString &label);

private:
    bool labels() const { return m_kind == Kind::Labels; }
    void registerCommand();
    void writeFile();

    const WindowContext &m_context;
    Kind m_kind;
};
