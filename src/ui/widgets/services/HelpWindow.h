#pragma once

#include "core/Help.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

class QWidget;

// The program's own French help, compiled in, shown in a window of its own at the section of
// a topic. The window is made at the first request and reused; it does not block the others.
class HelpWindow : public Help
{
public:
    static const QUrl Source; // qrc:/help/aide.html

    explicit HelpWindow(QWidget *parent = nullptr) : m_parent(parent) {}
    ~HelpWindow() override;

    void show(int topic) override;
    // The anchor of a topic's section in the help page: "t160".
    static QString anchor(int topic);
    QTextBrowser *browser() const { return m_browser; }

private:
    void placeInsideTheScreen();

    QWidget *m_parent;
    QPointer<QTextBrowser> m_browser;
};
