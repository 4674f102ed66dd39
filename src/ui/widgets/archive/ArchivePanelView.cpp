/*
 * Shows ArchivePanel as a panel with a list of accounts to select, a date and three buttons. What
 * the user does goes to the ArchivePanel, and its changed signal brings render(), which writes the
 * panel's state back into the widgets. Selecting rows from code sets off the same signal as a
 * click, so render() holds m_rendering true and the selection and date handlers then do nothing.
 */
#include "ui/widgets/archive/ArchivePanelView.h"

#include "ui/archive/ArchivePanel.h"
#include "ui/widgets/BusyCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

ArchivePanelView::ArchivePanelView(ArchivePanel &panel, QWidget *parent)
    : OverlayPanel(QStringLiteral("Frame10"), ArchivePanel::caption(), parent), m_panel(panel)
{
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(ArchivePanel::caption());
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(title);
    const QStringList texts = ArchivePanel::instructions();
    auto *listCaption = new QLabel(texts.first());
    column->addWidget(listCaption);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("ListArchive(0)"));
    // Each click flips one account; the others stay as they are.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setMinimumSize(300, 160);
    listCaption->setBuddy(m_list);
    // A list is not named by its label's buddy: the screen reader is told the caption.
    m_list->setAccessibleName(texts.first());
    column->addWidget(m_list, 1);
    // The first text already serves as the list's caption, so the labels start from the second.
    for (qsizetype i = 1; i < texts.size(); ++i) {
        auto *text = new QLabel(texts.at(i));
        text->setWordWrap(true);
        column->addWidget(text);
    }
    auto *dateLabel = new QLabel(ArchivePanel::dateLabel());
    column->addWidget(dateLabel);
    m_date = new QLineEdit;
    m_date->setObjectName(QStringLiteral("TxtDatArchive"));
    m_date->setMaxLength(10);
    m_date->setMaximumWidth(120);
    dateLabel->setBuddy(m_date);
    column->addWidget(m_date);
    connect(m_date, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_rendering)
            m_panel.setDate(text);
    });
    connect(m_date, &QLineEdit::returnPressed, this, &ArchivePanelView::ok);

    auto *buttons = new QHBoxLayout;
    addButton(buttons, QStringLiteral("CmdAideArchive"), QStringLiteral("Aide"),
              [this] { m_panel.aide(); });
    addButton(buttons, QStringLiteral("CmdOkArchive"), QStringLiteral("O.K"), [this] { ok(); });
    addButton(buttons, QStringLiteral("CmdFermerArchive"), QStringLiteral("Fermer"),
              [this] { m_panel.fermer(); });
    column->addLayout(buttons);
    setMaximumWidth(600);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &ArchivePanelView::selectionEdited);
    connect(&panel, &ArchivePanel::changed, this, &ArchivePanelView::render);
    render();
}

void ArchivePanelView::selectionEdited()
{
    if (m_rendering)
        return;
    // The signal does not say which row changed, so each row is compared with the panel and
    // toggled where the two differ: with rows 0 and 2 selected, a click on row 1 toggles row 1
    // alone.
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected() != m_panel.selected.value(row))
            m_panel.toggle(row);
}

void ArchivePanelView::ok()
{
    // Lives until the end of the function, so it spans the whole of the panel's ok().
    const BusyCursor busy;
    m_panel.ok();
}

void ArchivePanelView::mousePressEvent(QMouseEvent *event)
{
    // A press that no control took lands on the panel's own background.
    m_panel.fermer();
    OverlayPanel::mousePressEvent(event);
}

void ArchivePanelView::render()
{
    m_rendering = true;
    // The list is refilled only when its texts differ, as clear() would lose the scroll position
    // at every click.
    bool same = m_list->count() == m_panel.listArchive.size();
    for (int i = 0; same && i < m_list->count(); ++i)
        same = m_list->item(i)->text() == m_panel.listArchive.at(i);
    if (!same) {
        m_list->clear();
        m_list->addItems(m_panel.listArchive);
    }
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSelected(m_panel.selected.value(i));
    // setText() moves the cursor to the end, which would disturb typing in the middle of the date.
    if (m_date->text() != m_panel.txtDatArchive)
        m_date->setText(m_panel.txtDatArchive);
    // Read before setShown(), after which isVisible() could no longer tell a first showing from a
    // later render; the focus must not jump to the list at each change.
    const bool appearing = m_panel.visible && !isVisible();
    setShown(m_panel.visible);
    if (appearing) {
        m_list->scrollToTop();
        m_list->setFocus(Qt::OtherFocusReason);
    }
    m_rendering = false;
}
