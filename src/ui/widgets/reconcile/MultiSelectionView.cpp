#include "ui/widgets/reconcile/MultiSelectionView.h"

#include "ui/reconcile/MultiSelection.h"
#include "ui/widgets/BusyCursor.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

MultiSelectionView::MultiSelectionView(MultiSelection &chooser, QWidget *parent)
    : OverlayPanel(QStringLiteral("Frame9"), MultiSelection::caption(), parent), m_chooser(chooser)
{
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(MultiSelection::caption());
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(title);
    auto *instruction = new QLabel(MultiSelection::instruction());
    instruction->setWordWrap(true);
    column->addWidget(instruction);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("ListMulti(0)"));
    m_list->setAccessibleName(title->text()); // a list is not named by a buddy
    // One click (or Space) flips an entry; the others stay as they are.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setMinimumSize(300, 200);
    column->addWidget(m_list, 1);
    auto *remark = new QLabel(MultiSelection::remark());
    remark->setWordWrap(true);
    column->addWidget(remark);

    auto *buttons = new QHBoxLayout;
    addButton(buttons, QStringLiteral("CmdTous"), QStringLiteral("Tous "),
              [this] { m_chooser.tous(); });
    addButton(buttons, QStringLiteral("CmdAnnulerSelection"),
              QStringLiteral("Annuler la sélection"), [this] { m_chooser.annulerSelection(); });
    addButton(buttons, QStringLiteral("CmdAideMulti"), QStringLiteral("?"),
              [this] { m_chooser.aide(); });
    addButton(buttons, QStringLiteral("CmdOkMulti"), QStringLiteral("OK"), [this] { ok(); });
    addButton(buttons, QStringLiteral("CmdFermerMulti"), QStringLiteral("Fermer"),
              [this] { m_chooser.fermer(); });
    column->addLayout(buttons);
    setMaximumWidth(560);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &MultiSelectionView::selectionEdited);
    connect(&chooser, &MultiSelection::changed, this, &MultiSelectionView::render);
    render();
}

void MultiSelectionView::selectionEdited()
{
    if (m_rendering)
        return;
    // The entries whose selection the gesture flipped, each told as one click.
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected() != m_chooser.selected.value(row))
            m_chooser.toggle(row);
}

void MultiSelectionView::ok()
{
    const BusyCursor busy;
    m_chooser.ok();
}

void MultiSelectionView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ok();
        return;
    }
    OverlayPanel::keyPressEvent(event);
}

void MultiSelectionView::mousePressEvent(QMouseEvent *event)
{
    // Presses that no control took land on the chooser's own background.
    m_chooser.fermer();
    OverlayPanel::mousePressEvent(event);
}

void MultiSelectionView::render()
{
    m_rendering = true;
    bool same = m_list->count() == m_chooser.listMulti.size();
    for (int i = 0; same && i < m_list->count(); ++i)
        same = m_list->item(i)->text() == m_chooser.listMulti.at(i);
    if (!same) {
        m_list->clear();
        m_list->addItems(m_chooser.listMulti);
    }
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSelected(m_chooser.selected.value(i));
    const bool appearing = m_chooser.visible && !isVisible();
    setShown(m_chooser.visible);
    if (appearing) {
        // Each opening starts at the first account: the list keeps its items when the
        // accounts have not changed, and with them the row that was current last time, which
        // Space would flip.
        if (m_list->count() > 0)
            m_list->selectionModel()->setCurrentIndex(m_list->model()->index(0, 0),
                                                      QItemSelectionModel::NoUpdate);
        m_list->scrollToTop();
        m_list->setFocus(Qt::OtherFocusReason);
    }
    m_rendering = false;
}
