/*
 * Shows the state of FrmRestaurer in a modal dialog and passes the user's choices back to it.
 * Choosing a copy, restoring and closing each call FrmRestaurer, and its changed signal brings
 * control back to render, which fills the widgets and shows or hides the dialog. The dialog does
 * not close by itself: each way of closing it asks FrmRestaurer first.
 */
#include "ui/widgets/copies/FrmRestaurerView.h"

#include "ui/copies/FrmRestaurer.h"
#include "ui/widgets/Fonts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FrmRestaurerView::FrmRestaurerView(FrmRestaurer &window, QWidget *parent)
    : QDialog(parent), m_window(window)
{
    setObjectName(QStringLiteral("FrmRestaurer"));
    setWindowTitle(FrmRestaurer::title());
    setFont(Fonts::interface());
    setWindowModality(Qt::ApplicationModal);
    auto *column = new QVBoxLayout(this);
    m_label1 = new QLabel;
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    // Plain text keeps characters such as < in the message from being read as markup.
    m_label1->setTextFormat(Qt::PlainText);
    column->addWidget(m_label1);

    auto *grid = new QGridLayout;
    auto *copiesLabel = new QLabel(QStringLiteral("&Copies :"));
    auto *accountsLabel = new QLabel(QStringLiteral("C&omptes de cette copie :"));
    m_copies = new QListWidget;
    m_copies->setObjectName(QStringLiteral("ListCopies"));
    m_accounts = new QListWidget;
    m_accounts->setObjectName(QStringLiteral("ListComptes"));
    // The accounts are there to be read; no choice is made among them.
    m_accounts->setSelectionMode(QAbstractItemView::NoSelection);
    copiesLabel->setBuddy(m_copies);
    accountsLabel->setBuddy(m_accounts);
    m_copies->setAccessibleName(QStringLiteral("Copies"));
    m_accounts->setAccessibleName(QStringLiteral("Comptes de cette copie"));
    // Widths are counted in digits of the list's own font, so they follow a change of font.
    m_copies->setMinimumWidth(m_copies->fontMetrics().horizontalAdvance(u'0') * 26);
    m_accounts->setMinimumWidth(m_accounts->fontMetrics().horizontalAdvance(u'0') * 36);
    grid->addWidget(copiesLabel, 0, 0);
    grid->addWidget(accountsLabel, 0, 1);
    grid->addWidget(m_copies, 1, 0);
    grid->addWidget(m_accounts, 1, 1);
    column->addLayout(grid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_restore = new QPushButton(QStringLiteral("&Restaurer"));
    m_restore->setObjectName(QStringLiteral("CmdRestaurer"));
    auto *close = new QPushButton(QStringLiteral("&Fermer"));
    close->setObjectName(QStringLiteral("CmdFermer"));
    buttons->addWidget(m_restore);
    buttons->addWidget(close);
    column->addLayout(buttons);

    // Clearing, filling or setting the row in render fires this signal too; the flag lets only
    // changes made outside render reach select.
    connect(m_copies, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_rendering)
            m_window.select(row);
    });
    connect(m_restore, &QPushButton::clicked, &m_window, &FrmRestaurer::restoreClicked);
    connect(close, &QPushButton::clicked, &m_window, &FrmRestaurer::closeClicked);
    connect(&m_window, &FrmRestaurer::changed, this, &FrmRestaurerView::render);
    render();
}

// The flag covers every change to the lists and is dropped before the dialog is shown. Showing
// happens only on the passage from hidden to visible, so later changes neither resize the dialog
// nor pull the focus back to the copies.
void FrmRestaurerView::render()
{
    m_rendering = true;
    m_label1->setText(m_window.label1);
    if (m_copies->count() != m_window.copies.size() ||
        (m_copies->count() > 0 && m_copies->item(0)->text() != m_window.copies.first())) {
        m_copies->clear();
        m_copies->addItems(m_window.copies);
    }
    m_copies->setCurrentRow(m_window.selected);
    m_accounts->clear();
    m_accounts->addItems(m_window.accountLines);
    m_restore->setEnabled(m_window.restoreEnabled);
    m_rendering = false;
    if (m_window.visible && !isVisible()) {
        adjustSize();
        show();
        m_copies->setFocus(Qt::OtherFocusReason);
    } else if (!m_window.visible && isVisible()) {
        hide();
    }
}

// QDialog calls this for Escape. The base version, which would hide the dialog at once, is not
// called: the dialog goes when render finds FrmRestaurer no longer visible.
void FrmRestaurerView::reject()
{
    m_window.closeClicked();
}

// The event is refused for the same reason as in reject, so the close box and the "Fermer" button
// take the same path.
void FrmRestaurerView::closeEvent(QCloseEvent *event)
{
    event->ignore();
    m_window.closeClicked();
}
