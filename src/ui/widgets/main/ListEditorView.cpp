#include "ui/widgets/main/ListEditorView.h"

#include "ui/widgets/FilteredLineEdit.h"

#include "ui/main/ListEditor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ListEditorView::ListEditorView(ListEditor &editor, const QString &objectName, QWidget *parent)
    : OverlayPanel(objectName, editor.caption(), parent), m_editor(editor)
{
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(editor.caption());
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(title);
    auto *text = new FilteredLineEdit(editor.textControl());
    text->setFilter(
        [](const QString &inserted, const QString &) { return ListEditor::acceptsText(inserted); });
    m_text = text;
    m_text->setMaxLength(ListEditor::TextLimit);
    column->addWidget(m_text);
    m_list = new QListWidget;
    m_list->setObjectName(editor.listControl());
    m_list->setMinimumHeight(220);
    // The title names the field under it; the list is the list of the same entries.
    title->setBuddy(m_text);
    m_list->setAccessibleName(QStringLiteral("Liste des ") + editor.caption().toLower());
    column->addWidget(m_list, 1);

    auto *buttons = new QHBoxLayout;
    addButton(buttons, editor.saveControl(), QStringLiteral("Enregistrer"),
              [this] { m_editor.save(); });
    addButton(buttons, editor.deleteControl(), QStringLiteral("Supprimer"),
              [this] { m_editor.remove(); });
    addButton(buttons, editor.closeControl(), QStringLiteral("Fermer"),
              [this] { m_editor.close(); });
    column->addLayout(buttons);
    setMinimumWidth(260);

    connect(m_text, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_editor.textEdited(t); });
    // The selection is the user's choice, by a click or with the arrow keys. The current row
    // is not: the list makes its first row current when it gets the focus with none.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = m_list->selectedItems();
        if (!m_rendering && !chosen.isEmpty())
            m_editor.itemClicked(m_list->row(chosen.first()));
    });
    // A click on the current entry fills the field again after it was edited.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_editor.itemClicked(m_list->row(item)); });
    connect(&editor, &ListEditor::changed, this, &ListEditorView::render);
    render();
}

void ListEditorView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_editor.save();
        return;
    }
    OverlayPanel::keyPressEvent(event);
}

void ListEditorView::mousePressEvent(QMouseEvent *event)
{
    // Presses that no control took land on the panel's own background.
    m_editor.close();
    OverlayPanel::mousePressEvent(event);
}

void ListEditorView::render()
{
    m_rendering = true;
    bool same = m_list->count() == m_editor.list.size();
    for (int i = 0; same && i < m_list->count(); ++i)
        same = m_list->item(i)->text() == m_editor.list.at(i);
    if (!same) {
        m_list->clear();
        m_list->addItems(m_editor.list);
    }
    m_list->setCurrentRow(static_cast<int>(m_editor.selected));
    if (m_text->text() != m_editor.text)
        m_text->setText(m_editor.text);
    setShown(m_editor.visible);
    m_rendering = false;
}
