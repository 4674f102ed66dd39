#pragma once

#include <QDialog>

class CommandTable;
class FrmRevoir;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The archive chooser "Revoir" on screen, a small modal window of its own; and the button
// "Retour  feuille de Comptes" that stands in the main window where the toolbar strip was.
class FrmRevoirView : public QDialog
{
    Q_OBJECT

public:
    FrmRevoirView(FrmRevoir &chooser, CommandTable &commands, QWidget *parent);

    // Laid by the main window under its toolbar strip; seen while an archive is shown.
    QPushButton *returnButton() const { return m_return; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void render();

    FrmRevoir &m_chooser;
    QComboBox *m_drive1 = nullptr;
    QLabel *m_folder = nullptr;
    QListWidget *m_dir1 = nullptr;
    QListWidget *m_file1 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QPushButton *m_return = nullptr;
    bool m_rendering = false;
};
