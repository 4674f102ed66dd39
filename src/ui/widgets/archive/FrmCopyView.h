#pragma once

#include <QDialog>

class FrmCopy;
class QCheckBox;
class QFrame;
class QLineEdit;

// The backup window "Sauvegarde" on screen, a modal window of its own over the main window.
class FrmCopyView : public QDialog
{
    Q_OBJECT

public:
    FrmCopyView(FrmCopy &window, QWidget *parent);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void render();
    void renderBar();
    void oui();

    FrmCopy &m_window;
    QLineEdit *m_text1 = nullptr;
    QCheckBox *m_check3 = nullptr;
    QFrame *m_barFrame = nullptr;
    QFrame *m_bar = nullptr;
    bool m_rendering = false;
};
