/*
 * Declares a view whose widgets are created once, by the constructor, and afterwards only
 * refreshed by render.
 */
#pragma once

#include "ui/widgets/OverlayPanel.h"

class AccountPanel;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;

// The account panel on screen: renders AccountPanel's fields and forwards clicks, typing and
// Enter ("Enregistrer") to it.
class AccountPanelView : public OverlayPanel
{
    Q_OBJECT

public:
    AccountPanelView(AccountPanel &panel, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildFields();
    QGridLayout *buildGrid();
    void connectFields();
    QWidget *buildButtons();
    QLineEdit *lineEdit(const QString &name, int maxLength);
    void render();

    // Held by reference and not owned: it has to outlive the view, whose signal handlers call it.
    AccountPanel &m_panel;
    QListWidget *m_list3 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_txtDossier = nullptr;
    QLineEdit *m_txtBref = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text2E = nullptr;
    QLabel *m_labCptFrs = nullptr;
    QLabel *m_labCptEur = nullptr;
    // True while render writes to the widgets; selection changes in the list are then not
    // forwarded.
    bool m_rendering = false;
};
