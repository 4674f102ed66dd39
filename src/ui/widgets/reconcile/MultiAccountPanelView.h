#pragma once

#include "ui/widgets/OverlayPanel.h"

class CombinedViewModel;
class MultiAccountPanel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;

// The multi-account panel Frame11, laid where the sheet stands and as large as the window
// allows, under the toolbar strip: the combined lines, the four amounts and the buttons.
class MultiAccountPanelView : public OverlayPanel
{
    Q_OBJECT

public:
    MultiAccountPanelView(MultiAccountPanel &panel, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *buildAmounts();
    QLayout *buildButtons();
    QLabel *amount(const QString &name);
    void fitToParent();
    void render();
    void renderList();

    MultiAccountPanel &m_panel;
    CombinedViewModel *m_model = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_labAllsold = nullptr;
    QLabel *m_labEncours = nullptr;
    QLineEdit *m_txtReleve = nullptr;
    QLabel *m_labBalance = nullptr;
    QToolButton *m_balance = nullptr;
    QPushButton *m_consolider = nullptr;
    bool m_rendering = false;
};

// The congratulation panel "Equilibre", in front of the multi-account panel once the
// statement balances; any click on it puts it away.
class EquilibreView : public OverlayPanel
{
    Q_OBJECT

public:
    EquilibreView(MultiAccountPanel &panel, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    MultiAccountPanel &m_panel;
};
