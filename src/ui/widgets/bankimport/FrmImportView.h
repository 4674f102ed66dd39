#pragma once

#include <QWidget>

class FrmImport;
class ImportRowsModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

// The statement's preview on screen: a window of its own over the main one, shown while
// FrmImport says so, with the operations as the sheet will hold them, a tick each, the CSV
// columns and the order of day and month where they are asked, "Importer" and "Annuler".
class FrmImportView : public QWidget
{
    Q_OBJECT

public:
    FrmImportView(FrmImport &import, QWidget *mainWindow);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QGroupBox *buildCsvChoices();
    void render();
    void renderCsvChoices();

    FrmImport &m_import;
    ImportRowsModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_summary = nullptr;
    QGroupBox *m_csv = nullptr;
    QComboBox *m_separator = nullptr;
    QList<QComboBox *> m_columns;
    QLabel *m_orderLabel = nullptr;
    QComboBox *m_order = nullptr;
    QPushButton *m_importer = nullptr;
    int m_revision = -1;
    bool m_rendering = false;
};
