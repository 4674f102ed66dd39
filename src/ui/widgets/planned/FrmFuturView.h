#pragma once

#include <QMainWindow>

class FrmFutur;
class FrmFuturPanel;
class ToolbarStrip;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QStringListModel;
class QWidget;

// The planned-operations window on screen: its own window beside the main one, shown while
// FrmFutur says so, rendering the list and the options frame, with the menus and the toolbar
// built from the window's command table, and forwarding gestures to FrmFutur.
class FrmFuturView : public QMainWindow
{
    Q_OBJECT

public:
    // `mainWindow` gives the size the window takes when it is shown.
    FrmFuturView(FrmFutur &futur, QWidget *mainWindow);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildOptions();
    void render();
    void showOnScreen();
    void centreFrame();

    FrmFutur &m_futur;
    QWidget *m_mainWindow;
    QWidget *m_frame = nullptr;
    QListView *m_list = nullptr;
    QStringListModel *m_model = nullptr;
    FrmFuturPanel *m_panel = nullptr;
    QGroupBox *m_options = nullptr;
    QLineEdit *m_txtOption = nullptr;
    ToolbarStrip *m_strip = nullptr;
    bool m_shown = false;
};
