#pragma once

#include "ui/widgets/OverlayPanel.h"

class ListEditor;
class QLineEdit;
class QListWidget;

// A list editor on screen ("Libellés" or "Catégories"): renders the editor's field and working
// list, forwards clicks and Enter ("Enregistrer"); a click on its background closes it.
class ListEditorView : public OverlayPanel
{
    Q_OBJECT

public:
    ListEditorView(ListEditor &editor, const QString &objectName, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void render();

    ListEditor &m_editor;
    QLineEdit *m_text = nullptr;
    QListWidget *m_list = nullptr;
    bool m_rendering = false;
};
