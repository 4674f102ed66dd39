#pragma once

#include <QList>
#include <QMainWindow>

class BalancesGraphView;
class FrmEtat;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class ToolbarStrip;

// The statements window on screen: its own window beside the main one, shown while FrmEtat
// says so, with its menu and toolbar built from the window's command table and its three
// panels (totals, budget, graph) centred in it, forwarding the user's gestures to FrmEtat.
class FrmEtatView : public QMainWindow
{
    Q_OBJECT

public:
    FrmEtatView(FrmEtat &etat, QWidget *mainWindow);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *buildTotals();
    QGroupBox *buildBudget();
    QGroupBox *buildModes(QWidget *panel);
    QHBoxLayout *buildMonths();
    QGridLayout *buildBudgetFigures();
    QGridLayout *buildBudgetButtons();
    QGroupBox *buildGraph();
    void render();
    void renderTotals();
    void renderBudget();
    void showOnScreen();
    // A row selected or unselected in column `column`.
    void columnSelectionChanged(int column);
    // Enter and Delete on the budget lists; true when the key was theirs.
    bool budgetKey(QObject *watched, QEvent *event);

    FrmEtat &m_etat;
    QWidget *m_mainWindow;
    ToolbarStrip *m_strip = nullptr;
    QGroupBox *m_totals = nullptr;
    QGroupBox *m_budget = nullptr;
    QGroupBox *m_graphPanel = nullptr;
    QListWidget *m_listing[3] = {};
    QLabel *m_labetat[4] = {};
    QLabel *m_currency = nullptr;   // LabtxtEtat(1)
    QLabel *m_equivalent = nullptr; // LabtxtEtat(2)
    QPushButton *m_partiel = nullptr;
    QRadioButton *m_modes[3] = {};
    QListWidget *m_selection = nullptr;
    QListWidget *m_retained = nullptr;
    QLineEdit *m_months = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_monthly = nullptr;
    BalancesGraphView *m_graph = nullptr;
    bool m_shown = false;
    bool m_rendering = false;
};
