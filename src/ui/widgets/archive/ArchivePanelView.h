#pragma once

#include "ui/widgets/OverlayPanel.h"

class ArchivePanel;
class QLineEdit;
class QListWidget;

// The archive panel Frame10 over the sheet: the accounts to purge, the archive date and the
// buttons "Aide", "O.K" and "Fermer".
class ArchivePanelView : public OverlayPanel
{
    Q_OBJECT

public:
    ArchivePanelView(ArchivePanel &panel, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void selectionEdited();
    void ok();
    void render();

    ArchivePanel &m_panel;
    QListWidget *m_list = nullptr;
    QLineEdit *m_date = nullptr;
    bool m_rendering = false;
};
