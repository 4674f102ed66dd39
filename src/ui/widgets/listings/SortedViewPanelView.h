#pragma once

#include "ui/widgets/OverlayPanel.h"

class QComboBox;
class QListView;
class ListingModel;
class SortedViewPanel;

// The sorted-view panel Frame12 over the sheet: the lines of a view in List6, the label
// list Combo4 of the by-label view, "Imprimer" and "Fermer".
class SortedViewPanelView : public OverlayPanel
{
    Q_OBJECT

public:
    SortedViewPanelView(SortedViewPanel &panel, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();

    SortedViewPanel &m_panel;
    QComboBox *m_combo4 = nullptr;
    QListView *m_list6 = nullptr;
    ListingModel *m_lines = nullptr;
};
