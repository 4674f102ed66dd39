/*
 * Declares a window that shows what FrmAbout holds and passes clicks, keys and closing back to it.
 */
#pragma once

#include <QWidget>

class FrmAbout;
class QLabel;

// The about window on screen.
class FrmAboutView : public QWidget
{
    Q_OBJECT

public:
    explicit FrmAboutView(FrmAbout &about, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void render();

    FrmAbout &m_about;
    QLabel *m_labVersion = nullptr;
    // True while closeEvent() runs, so render() leaves hiding to Qt.
    bool m_closing = false;
};
