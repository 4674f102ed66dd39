/*
 * Puts the about box on screen and keeps it in step with FrmAbout, which holds the texts and the
 * visible flag. Clicks, key presses and the closing of the window are passed to FrmAbout; its
 * changed signal brings render(), which copies the texts and shows or hides the window. Its
 * frontRequested signal just brings the window forward.
 */
#include "ui/widgets/about/FrmAboutView.h"

#include "ui/Centring.h"
#include "ui/about/FrmAbout.h"
#include "ui/widgets/Fonts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

FrmAboutView::FrmAboutView(FrmAbout &about, QWidget *parent) : QWidget(parent), m_about(about)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFont(Fonts::interface(10));
    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(QStringLiteral("Tirelyx"));
    name->setObjectName(QStringLiteral("LabTitle"));
    name->setFont(Fonts::interface(20));
    name->setAlignment(Qt::AlignCenter);
    m_labVersion = new QLabel;
    m_labVersion->setObjectName(QStringLiteral("LabVersion"));
    m_labVersion->setAlignment(Qt::AlignCenter);
    auto *purpose = new QLabel(QStringLiteral("Gestion de vos comptes bancaires personnels"));
    purpose->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(name);
    layout->addWidget(m_labVersion);
    layout->addWidget(purpose);
    layout->addStretch(1);
    // A box of fixed size, as the main window's message boxes are: nothing in it grows, and
    // the window manager gives a window that can be resized a grip strip along its bottom.
    setFixedSize(QSize(420, 240).expandedTo(layout->totalMinimumSize()));
    connect(&m_about, &FrmAbout::changed, this, &FrmAboutView::render);
    connect(&m_about, &FrmAbout::frontRequested, this, [this] {
        raise();
        activateWindow();
    });
    render();
}

void FrmAboutView::render()
{
    setWindowTitle(m_about.caption);
    m_labVersion->setText(m_about.labVersion);
    if (m_about.visible && !isVisible()) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // centreWindow is given sizes alone, so the area's own corner is added: with a 30-pixel
        // bar along the top of the screen, the area begins at y = 30.
        move(area.topLeft() + Centring::centreWindow(area.size(), frameGeometry().size()));
        show();
    } else if (!m_about.visible && isVisible() && !m_closing) {
        hide();
    }
}

void FrmAboutView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_about.clicked();
}

void FrmAboutView::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    m_about.keyPressed();
}

void FrmAboutView::closeEvent(QCloseEvent *event)
{
    // While closed() runs, a changed signal that finds visible false would make render() call
    // hide() inside the close Qt is already carrying out; the flag stops that.
    m_closing = true;
    event->accept();
    m_about.closed();
    m_closing = false;
}
