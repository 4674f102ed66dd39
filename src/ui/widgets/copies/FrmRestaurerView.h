#pragma once

#include <QDialog>

class FrmRestaurer;
class QLabel;
class QListWidget;
class QPushButton;

// The window "Restaurer une copie" on screen: the copies on the left, the accounts of the one
// chosen on the right, "Restaurer" and "Fermer". Modal while it is shown.
class FrmRestaurerView : public QDialog
{
    Q_OBJECT

public:
    explicit FrmRestaurerView(FrmRestaurer &window, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void render();

    FrmRestaurer &m_window;
    QLabel *m_label1 = nullptr;
    QListWidget *m_copies = nullptr;
    QListWidget *m_accounts = nullptr;
    QPushButton *m_restore = nullptr;
    bool m_rendering = false;
};
