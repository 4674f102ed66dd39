#include "ui/widgets/access/FrmPassView.h"

#include "ui/Centring.h"
#include "ui/access/FrmPass.h"
#include "ui/widgets/FilteredLineEdit.h"
#include "ui/widgets/Fonts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

FrmPassView::FrmPassView(FrmPass &pass, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_pass(pass)
{
    setObjectName(QStringLiteral("FrmPass"));
    setFont(Fonts::interface());
    // Without a title bar, a frame of its own tells the box from what lies behind it.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    m_label1 = new QLabel;
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    m_label1->setTextFormat(Qt::PlainText);
    m_label1->setMinimumWidth(360);
    column->addWidget(m_label1);
    column->addLayout(buildCodeRow());
    column->addLayout(buildButtons());
    // F1 as " ?": the box is a window of its own, out of reach of the main window's F1, and
    // modal at start-up.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, &m_pass, &FrmPass::aideClicked);
    connect(&m_pass, &FrmPass::changed, this, &FrmPassView::render);
    connect(&m_pass, &FrmPass::focusRequested, this, [this] {
        if (isVisible())
            activateWindow();
        m_text1->setFocus(Qt::OtherFocusReason);
    });
    render();
}

QLayout *FrmPassView::buildCodeRow()
{
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Code "));
    row->addWidget(caption);
    m_text1 = new FilteredLineEdit(QStringLiteral("Text1"), this);
    caption->setBuddy(m_text1);
    m_text1->setMaxLength(FrmPass::MaxLength);
    m_text1->setEchoMode(QLineEdit::Password);
    // One star a character, whatever the style's own mark.
    m_text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_text1->setMinimumWidth(m_text1->fontMetrics().horizontalAdvance(u'W') * 12);
    m_text1->setFilter(
        [](const QString &inserted, const QString &) { return FrmPass::acceptInput(inserted); });
    connect(m_text1, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_pass.setText1(t); });
    row->addWidget(m_text1);
    m_cle = new QToolButton;
    m_cle->setObjectName(QStringLiteral("Cle"));
    m_cle->setIcon(QIcon(QStringLiteral(":/icons/code.svg")));
    m_cle->setIconSize(QSize(32, 32));
    m_cle->setToolTip(QStringLiteral("Clé"));
    m_cle->setAccessibleName(QStringLiteral("Clé"));
    // Flat at rest, with a border while it is pressed.
    m_cle->setAutoRaise(true);
    connect(m_cle, &QToolButton::clicked, this, [this] { m_pass.keyClicked(); });
    row->addWidget(m_cle);
    row->addStretch(1);
    return row;
}

QPushButton *FrmPassView::button(const QString &name, const QString &caption,
                                 void (FrmPass::*action)())
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    // Enter is the window's own (the key, or "Validez"), never the focused button's.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, action] { (m_pass.*action)(); });
    return b;
}

QLayout *FrmPassView::buildButtons()
{
    auto *row = new QHBoxLayout;
    row->addWidget(button(QStringLiteral("CmdAide"), QStringLiteral(" ?"), &FrmPass::aideClicked));
    m_changer = button(QStringLiteral("CmdChanger"), QStringLiteral("Changer de code"),
                       &FrmPass::changerClicked);
    m_validez =
        button(QStringLiteral("CmdValidez"), QStringLiteral("Validez"), &FrmPass::validezClicked);
    m_quitter =
        button(QStringLiteral("CmdQuitter"), QStringLiteral("Quitter"), &FrmPass::quitterClicked);
    m_annuler =
        button(QStringLiteral("CmdAnnuler"), QStringLiteral("Annuler"), &FrmPass::annulerClicked);
    row->addWidget(m_changer);
    row->addWidget(m_validez);
    row->addStretch(1);
    // "Quitter" and "Annuler" share one place: one of them is shown.
    row->addWidget(m_quitter);
    row->addWidget(m_annuler);
    return row;
}

void FrmPassView::render()
{
    m_label1->setText(m_pass.label1);
    m_text1->showText(m_pass.text1());
    m_cle->setVisible(m_pass.cleVisible);
    m_changer->setVisible(m_pass.changerVisible);
    m_validez->setVisible(m_pass.validezVisible);
    m_annuler->setVisible(m_pass.annulerVisible);
    m_quitter->setVisible(!m_pass.annulerVisible);
    if (!m_pass.visible) {
        if (isVisible())
            hide();
        return;
    }
    // The start-up question is shown by askAtStartup, modal; from the main window, at once.
    if (!m_pass.modal && !isVisible()) {
        setWindowModality(Qt::NonModal);
        adjustSize();
        centreOnScreen();
        show();
    }
    if (!m_pass.modal) {
        raise();
        activateWindow();
    }
}

void FrmPassView::centreOnScreen()
{
    const QRect area = screen()->availableGeometry();
    move(area.topLeft() + Centring::centreWindow(area.size(), frameGeometry().size()));
}

bool FrmPassView::askAtStartup()
{
    m_pass.askAtStartup();
    if (m_pass.visible) {
        setWindowModality(Qt::ApplicationModal);
        adjustSize();
        centreOnScreen();
        // Returns when the window logic hides the box: the right code, a wrong one, or Quitter.
        exec();
    }
    return m_pass.accessGranted();
}

void FrmPassView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        m_pass.enterPressed();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmPassView::reject()
{
    // Escape: the window logic says what it means, and hides the box when it closes.
    m_pass.escapePressed();
}

void FrmPassView::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (m_pass.visible)
        m_pass.escapePressed();
}
