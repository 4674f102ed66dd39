#include "ui/widgets/services/HelpWindow.h"

#include "ui/widgets/Fonts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>

const QUrl HelpWindow::Source(QStringLiteral("qrc:/help/aide.html"));

HelpWindow::~HelpWindow()
{
    delete m_browser;
}

void HelpWindow::placeInsideTheScreen()
{
    // Over the main window when there is one, and never past the edges of its screen.
    QScreen *screen = m_parent ? m_parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    m_browser->resize(m_browser->size().boundedTo(area.size() - QSize(40, 60)));
    QRect frame(QPoint(), m_browser->size());
    frame.moveCenter(m_parent ? m_parent->frameGeometry().center() : area.center());
    frame.moveLeft(qBound(area.left(), frame.left(), area.right() - frame.width()));
    frame.moveTop(qBound(area.top(), frame.top(), area.bottom() - frame.height()));
    m_browser->move(frame.topLeft());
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
        // Escape puts the help away, as in every other window of the program.
        auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), m_browser);
        QObject::connect(close, &QShortcut::activated, m_browser, &QWidget::close);
        placeInsideTheScreen();
    }
    // While a window waits modally (the access code at start), no other takes a click or a
    // key: the help is lent to that window, and given back to the main one afterwards.
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *owner = modal && modal != m_browser ? modal : m_parent;
    if (m_browser->parentWidget() != owner) {
        const QRect place = m_browser->geometry();
        m_browser->setParent(owner, m_browser->windowFlags() | Qt::Window);
        m_browser->setGeometry(place);
    }
    QUrl at = Source;
    at.setFragment(anchor(topic));
    m_browser->setSource(at);
    m_browser->scrollToAnchor(anchor(topic));
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
}
