#pragma once

#include <QFrame>
#include <QHash>

class CommandTable;
class Toolbar;
class QComboBox;
class QLabel;
class QPushButton;
class ToolbarButton;

// The strip "Picture1" at the top of a window: the image buttons of the window's command
// table (and the push buttons standing among them), with the tip box Txttool1 that it places
// in the window; the main window's strip begins with the base-currency label and the account
// chooser. Mouse moves, presses and releases go to the window's Toolbar logic, which says
// what to draw, and a click runs the button's command.
class ToolbarStrip : public QFrame
{
    Q_OBJECT

public:
    // How a window's strip looks and measures.
    struct Style
    {
        QString buttonName = QStringLiteral("CmdClas(%1)"); // the buttons' names, by slot
        // The main window's strip: the base-currency label and the account chooser first,
        // lengths in twips with the tip 100 twips a character, the tip put away when the
        // pointer leaves the strip. Otherwise lengths in pixels, the tip as wide as its text.
        bool mainWindow = true;
        // A disabled image drawn faded (the main window's own images are grey by design);
        // otherwise as the style draws a disabled image.
        bool fadeDisabled = true;

        // The strip of a window of its own, its buttons named `buttonName` by slot.
        static Style ownWindow(const QString &buttonName) { return {buttonName, false, false}; }
    };

    // `window` holds the tip box, so it can lie over the sheet view below the strip.
    ToolbarStrip(Toolbar &toolbar, CommandTable &commands, QWidget *window);
    ToolbarStrip(Toolbar &toolbar, CommandTable &commands, QWidget *window, const Style &style);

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
    // The pointer over button `slot`, `button` its widget.
    void overButton(int slot, QWidget *button);
    void renderButtons();
    void renderTip();
    void renderTipInPixels();

    Toolbar &m_toolbar;
    CommandTable &m_commands;
    QWidget *m_window;
    Style m_style;
    QLabel *m_labCourant = nullptr;
    QComboBox *m_listconte = nullptr;
    QLabel *m_txttool1 = nullptr;
    QHash<int, ToolbarButton *> m_buttons;
    QHash<int, QPushButton *> m_textButtons;
};
