/*
 * Shows the built-in help page at a given topic. The browser is made at the first show and reused,
 * so a later topic appears in the same window.
 */
#include "HelpWindow.h"

#include "Fonts.h"

#include <QTextBrowser>

const QUrl HelpWindow::Source(QStringLiteral("qrc:/help/aide.html"));

HelpWindow::~HelpWindow()
{
    delete m_browser;
}

QString HelpWindow::anchor(int topic)
{
    return QStringLiteral("t") + QString::number(topic);
}

void HelpWindow::show(int topic)
{
    if (!m_browser) {
        // A window of its own (Qt::Window), kept above the main window when it has one.
        m_browser = new QTextBrowser(m_parent);
        m_browser->setWindowFlag(Qt::Window);
        m_browser->setObjectName(QStringLiteral("Aide"));
        m_browser->setWindowTitle(QStringLiteral("Aide de Tirelyx"));
        m_browser->setFont(Fonts::interface(10));
        m_browser->setOpenExternalLinks(false);
        m_browser->resize(640, 560);
    }
    QUrl at = Source;
    // Topic 12 gives the address qrc:/help/aide.html#t12.
    at.setFragment(anchor(topic));
    m_browser->setSource(at);
    // Asking for the same topic again returns to it even after the reader has scrolled away.
    m_browser->scrollToAnchor(anchor(topic));
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
}
