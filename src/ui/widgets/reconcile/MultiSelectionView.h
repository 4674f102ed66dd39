#pragma once

#include "ui/widgets/OverlayPanel.h"

class MultiSelection;
class QListWidget;

// The multi-selection chooser Frame9 over the empty window: the accounts, several of which
// are picked, and the buttons that build their combined view.
class MultiSelectionView : public OverlayPanel
{
    Q_OBJECT

public:
    MultiSelectionView(MultiSelection &chooser, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void selectionEdited();
    void ok();
    void render();

    MultiSelection &m_chooser;
    QListWidget *m_list = nullptr;
    bool m_rendering = false;
};
