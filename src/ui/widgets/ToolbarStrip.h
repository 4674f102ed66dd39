#pragma once

#include <QHash>
#include <QWidget>

class CommandTable;
class Toolbar;
class QComboBox;
class QLabel;
class ToolbarButton;

// The strip "Picture1" at the top of the main window: the base-currency label, the account
// chooser and the image buttons CmdClas, with the tip box Txttool1 that it places in the
// window. Its buttons are those of the command table; mouse moves, presses and releases go to
// the Toolbar logic, which says what to draw, and a click runs the button's command.
class ToolbarStrip : public QWidget
{
    Q_OBJECT

public:
    // `window` holds the tip box, so it can lie over the sheet view below the strip.
    ToolbarStrip(Toolbar &toolbar, CommandTable &commands, QWidget *window);

    QLabel *labCourant() const { return m_labCourant; }
    QComboBox *listconte() const { return m_listconte; }
    QLabel *tipBox() const { return m_txttool1; }
    void render();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static constexpr int ChooserLength = 24; // characters of an account name

    void fitChooser();
    int twipsPerPixel() const;
    // True when the event is used up by the button.
    bool buttonEvent(ToolbarButton *button, QEvent *event);
    void renderTip();

    Toolbar &m_toolbar;
    CommandTable &m_commands;
    QWidget *m_window;
    QLabel *m_labCourant = nullptr;
    QComboBox *m_listconte = nullptr;
    QLabel *m_txttool1 = nullptr;
    QHash<int, ToolbarButton *> m_buttons;
};
