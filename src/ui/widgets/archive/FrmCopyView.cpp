/*
 * Shows the backup window whose state and actions are in FrmCopy: a drive letter, a progress bar,
 * the answers and a reminder box. Buttons and edits call FrmCopy, and its changed signal brings
 * render(), which copies the state into the widgets and shows or hides the window. During the copy
 * the progressed signal redraws the bar alone. Closing the window and pressing Escape are turned
 * into FrmCopy's own answers, non() and annuler().
 */
#include "ui/widgets/archive/FrmCopyView.h"

#include "ui/archive/FrmCopy.h"
#include "ui/widgets/BusyCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A twip is 1/1440 inch, so a screen of 96 pixels to the inch has 15 to a pixel; FrmCopy's bar
// lengths are divided by this.
constexpr int TwipsPerPixel = 15;

QPushButton *button(const QString &name, const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    // A push button in a QDialog takes Enter by default. With this off, Enter typed in the drive
    // field does not press "OUI" and start a copy.
    b->setAutoDefault(false);
    return b;
}

} // namespace

FrmCopyView::FrmCopyView(FrmCopy &window, QWidget *parent) : QDialog(parent), m_window(window)
{
    setObjectName(QStringLiteral("FrmCopy"));
    setWindowTitle(FrmCopy::caption());
    setModal(true);
    auto *column = new QVBoxLayout(this);
    auto *frame = new QGroupBox(FrmCopy::frameCaption());
    auto *inFrame = new QVBoxLayout(frame);
    auto *explanation = new QLabel(FrmCopy::explanation());
    explanation->setWordWrap(true);
    inFrame->addWidget(explanation);
    auto *driveRow = new QHBoxLayout;
    auto *driveLabel = new QLabel(FrmCopy::driveLabel());
    m_text1 = new QLineEdit;
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setMaxLength(1);
    m_text1->setMaximumWidth(40);
    m_text1->setAlignment(Qt::AlignCenter);
    driveLabel->setBuddy(m_text1);
    driveRow->addWidget(driveLabel);
    driveRow->addWidget(m_text1);
    driveRow->addStretch(1);
    inFrame->addLayout(driveRow);

    m_barFrame = new QFrame;
    m_barFrame->setObjectName(QStringLiteral("Frame2"));
    m_barFrame->setFrameShape(QFrame::Box);
    // The 2 extra pixels are the box's border, one on each side. A bar frame of 3000 twips would
    // be 200 + 2 pixels wide, and a bar of full width would just fill the inside.
    m_barFrame->setFixedSize(FrmCopy::BarFrameWidth / TwipsPerPixel + 2, 14);
    m_bar = new QFrame(m_barFrame);
    m_bar->setObjectName(QStringLiteral("Bar"));
    m_bar->setAutoFillBackground(true);
    m_bar->setStyleSheet(QStringLiteral("background-color: navy;"));
    inFrame->addWidget(m_barFrame);

    auto *saveCaption = new QLabel(FrmCopy::caption());
    inFrame->addWidget(saveCaption);
    auto *answers = new QHBoxLayout;
    QPushButton *yes = button(QStringLiteral("CmdOui"), QStringLiteral("OUI"));
    QPushButton *no = button(QStringLiteral("CmdNon"), QStringLiteral("NON / Quitter"));
    answers->addWidget(yes);
    answers->addWidget(no);
    inFrame->addLayout(answers);
    column->addWidget(frame);

    m_check3 = new QCheckBox(QStringLiteral("Rappel à la fermeture"));
    m_check3->setObjectName(QStringLiteral("Check3"));
    column->addWidget(m_check3);
    auto *rest = new QHBoxLayout;
    QPushButton *cancel = button(QStringLiteral("CmdAnnuler"), QStringLiteral("Annuler"));
    QPushButton *help = button(QStringLiteral("CmdAide"), QStringLiteral("?"));
    help->setAccessibleName(QStringLiteral("Aide de la sauvegarde"));
    rest->addWidget(cancel);
    rest->addStretch(1);
    rest->addWidget(help);
    column->addLayout(rest);

    connect(yes, &QPushButton::clicked, this, &FrmCopyView::oui);
    connect(no, &QPushButton::clicked, this, [this] { m_window.non(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_window.annuler(); });
    connect(help, &QPushButton::clicked, this, [this] { m_window.aide(); });
    // clicked comes from the user and not from setChecked(), so render() can set the box without
    // reporting it back as a choice.
    connect(m_check3, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_rendering)
            m_window.setReminder(checked);
    });
    connect(m_text1, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_rendering)
            m_window.setDrive(text);
    });
    connect(&window, &FrmCopy::changed, this, &FrmCopyView::render);
    connect(&window, &FrmCopy::progressed, this, [this] {
        renderBar();
        // Shown now: the copy goes on without giving the event loop a turn.
        m_barFrame->repaint();
    });
    render();
}

// The copy runs inside this call, on the thread that draws the window; the busy cursor stays until
// backupCopy() returns.
void FrmCopyView::oui()
{
    const BusyCursor busy;
    m_window.backupCopy();
}

void FrmCopyView::renderBar()
{
    m_barFrame->setVisible(m_window.barVisible);
    // Whole division gives 0 pixels below 15 twips, so qMax keeps a sliver of one pixel: 14 twips
    // draw 1 pixel, 3000 draw 200. The offset of 1 and the height less 2 keep the bar off the
    // border.
    m_bar->setGeometry(1, 1, qMax(1, m_window.barWidth / TwipsPerPixel), m_barFrame->height() - 2);
}

void FrmCopyView::render()
{
    m_rendering = true;
    if (m_text1->text() != m_window.text1)
        m_text1->setText(m_window.text1);
    m_check3->setChecked(m_window.check3);
    renderBar();
    if (m_window.visible && !isVisible()) {
        // The window must have its final size before it is centred, since the move below is
        // reckoned from rect().
        adjustSize();
        // Centred on the screen.
        if (QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
        show();
        raise();
        activateWindow();
    } else if (!m_window.visible && isVisible()) {
        hide();
    }
    m_rendering = false;
}

// non() is called only while FrmCopy still counts the window as visible, so a close that comes
// after it was put away does not answer a second time.
void FrmCopyView::closeEvent(QCloseEvent *event)
{
    // The close box ends the program, as "NON / Quitter" does.
    if (m_window.visible)
        m_window.non();
    event->accept();
}

void FrmCopyView::keyPressEvent(QKeyEvent *event)
{
    // Escape is "Annuler", never the close box that would end the program.
    if (event->key() == Qt::Key_Escape) {
        m_window.annuler();
        // The key stops here: QDialog would dismiss the window by itself, without FrmCopy knowing.
        return;
    }
    QDialog::keyPressEvent(event);
}
