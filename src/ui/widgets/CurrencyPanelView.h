#pragma once

#include "OverlayPanel.h"

class FrmGene;
class FilteredLineEdit;
class QCheckBox;
class QLayout;

// The currency panel Frame8 over the sheet: the rate and the two currency names.
class CurrencyPanelView : public OverlayPanel
{
    Q_OBJECT

public:
    CurrencyPanelView(FrmGene &gene, QWidget *parent);

private:
    QLayout *buildValues();
    QLayout *buildButtons();
    FilteredLineEdit *valueField(int index, int chars);
    void render();

    FrmGene &m_gene;
    FilteredLineEdit *m_txtVal[4] = {};
    QCheckBox *m_check1 = nullptr;
};
