#pragma once

#include "ui/widgets/OverlayPanel.h"

class CurrencyPanel;
class FilteredLineEdit;
class QCheckBox;
class QLayout;

// The currency panel Frame8 over the sheet: the rate and the two currency names.
class CurrencyPanelView : public OverlayPanel
{
    Q_OBJECT

public:
    CurrencyPanelView(CurrencyPanel &panel, QWidget *parent);

private:
    QLayout *buildValues();
    QLayout *buildButtons();
    FilteredLineEdit *valueField(int index, int chars);
    void render();

    CurrencyPanel &m_panel;
    FilteredLineEdit *m_txtVal[4] = {};
    QCheckBox *m_check1 = nullptr;
};
