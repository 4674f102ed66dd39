#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>

// A panel laid over the sheet view, one at a time: a framed box with a caption that keeps
// itself centred over its parent (the main window's central area), and within it, while shown.
class OverlayPanel : public QFrame
{
    Q_OBJECT

public:
    OverlayPanel(const QString &objectName, const QString &caption, QWidget *parent);

    // Shows or hides the panel; when shown it comes in front, centred.
    void setShown(bool shown);
    // Gives the panel the size it asks for, but no wider than its parent where it can be
    // narrower.
    void fit();
    // Centres the panel in its parent.
    void centre();

protected:
    // A push button named after its control, appended to a row of the panel's buttons.
    template <typename Action>
    QPushButton *addButton(QBoxLayout *row, const QString &name, const QString &text, Action action)
    {
        auto *button = new QPushButton(text);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
        return button;
    }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
