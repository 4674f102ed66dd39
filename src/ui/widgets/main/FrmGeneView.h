#pragma once

#include "app/Options.h"

#include <QList>
#include <QMainWindow>

#include <functional>

class EntryPanelView;
class FrmGene;
class FrmPassView;
class MainMenus;
class QComboBox;
class QLabel;
class QListView;
class SheetModel;
class ToolbarStrip;

// The main window on screen: renders FrmGene's fields and forwards gestures to it.
class FrmGeneView : public QMainWindow
{
    Q_OBJECT

public:
    explicit FrmGeneView(FrmGene &gene, QWidget *parent = nullptr);

    // Sizes and places the window for the screen it starts on, then centres its panels.
    void placeOnScreen();
    // Centres the window on its screen and the panels laid over the sheet in it.
    void formatScreen();
    QListView *sheetList() const { return m_list1; }
    // The access code asked at start-up, before the window itself shows; true when given.
    bool askAccessCode();
    // Builds now the windows of their own not shown yet (each is built at its first showing),
    // for a walk over every window.
    void buildEveryWindow();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename View, typename Window> void buildWhenShown(Window &window);
    void buildMenus();
    QWidget *buildToolbarStrip();
    QWidget *buildSheetView();
    void render();
    void renderSelection();
    void sheetListMouse(QEvent *event);
    // The width that shows a whole sheet line and the entry fields on one row.
    int naturalWidth() const;
    // Where the window stood at the last quit, when that still fits one of the screens.
    bool restorePlace();
    void rememberPlace();

    FrmGene &m_gene;
    SheetModel *m_model = nullptr;
    QListView *m_list1 = nullptr;
    QLabel *m_headings = nullptr;
    EntryPanelView *m_entryView = nullptr;
    QLabel *m_labResultat = nullptr;
    QLabel *m_labCourant = nullptr;
    QComboBox *m_listconte = nullptr;
    MainMenus *m_menus = nullptr;
    ToolbarStrip *m_strip = nullptr;
    FrmPassView *m_passView = nullptr;
    // How to build each window of its own not shown yet.
    QList<std::function<void()>> m_pendingWindows;
    bool m_rendering = false;
    Options m_options;
    // Only a window that was put on the screen has a place worth keeping: a start refused
    // before it (a wrong access code) leaves the one of the last quit as it is.
    bool m_placed = false;
    // Left inset of the list's text (frame and item margin), so headings line up.
    static constexpr int ListTextInset = 4;
};
