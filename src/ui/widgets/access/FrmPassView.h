#pragma once

#include <QDialog>

class FilteredLineEdit;
class FrmPass;
class QLabel;
class QPushButton;
class QToolButton;

// The access-code window on screen: borderless, centred, the code shown as stars.
class FrmPassView : public QDialog
{
    Q_OBJECT

public:
    FrmPassView(FrmPass &pass, QWidget *parent = nullptr);

    // The start-up question, modal; true when the right code was given.
    bool askAtStartup();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QLayout *buildCodeRow();
    QLayout *buildButtons();
    QPushButton *button(const QString &name, const QString &caption, void (FrmPass::*action)());
    void render();
    void centreOnScreen();

    FrmPass &m_pass;
    QLabel *m_label1 = nullptr;
    FilteredLineEdit *m_text1 = nullptr;
    QToolButton *m_cle = nullptr;
    QPushButton *m_changer = nullptr;
    QPushButton *m_validez = nullptr;
    QPushButton *m_quitter = nullptr;
    QPushButton *m_annuler = nullptr;
};
