#pragma once

#include <QObject>
#include <functional>

class FrmGene;
class QAction;
class QMainWindow;
class QMenu;

// The menu bar of the main window: every menu and item with its caption, shortcut,
// separators and check marks. Items whose window is not part of the program yet stand in
// place, disabled. Check marks and enabled states are drawn from FrmGene's fields.
class MainMenus : public QObject
{
    Q_OBJECT

public:
    MainMenus(FrmGene &gene, QMainWindow &window);

    void render();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Run = std::function<void()>;

    QMenu *menu(const QString &name, const QString &caption);
    // An item; no `run`: a placeholder, disabled for good.
    QAction *item(QMenu *menu, const QString &name, const QString &caption,
                  const QString &shortcut = {}, Run run = {});
    void buildFichiers();
    void buildAffichage();
    void buildListes();
    void buildComptes();
    void buildOutils();
    void buildSelection();
    void buildAide();

    FrmGene &m_gene;
    QMainWindow &m_window;
    QAction *m_mnuSauvegarde = nullptr;
    QAction *m_mnuChrono = nullptr;
    QAction *m_mnuSupprimer = nullptr;
    QAction *m_mnuParMois = nullptr;
    QAction *m_mnuParLibelles = nullptr;
    QAction *m_mnuEnCours = nullptr;
};
