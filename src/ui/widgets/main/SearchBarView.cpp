/*
 * Mirrors a SearchBar in a row of widgets and hands typing, Enter, Escape and button clicks back
 * to it. The SearchBar holds the text, the status and whether the bar is open; its changed signal
 * runs render, which copies them to the widgets. The view keeps only a reference, so the SearchBar
 * has to outlive it.
 */
#include "ui/widgets/main/SearchBarView.h"

#include "ui/main/SearchBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

SearchBarView::SearchBarView(SearchBar &bar, QWidget *parent) : QWidget(parent), m_bar(bar)
{
    setObjectName(QStringLiteral("BarreRecherche"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    auto *label = new QLabel(QStringLiteral("Rechercher :"));
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("TxtRecherche"));
    m_text->setAccessibleName(QStringLiteral("Rechercher"));
    label->setBuddy(m_text);
    m_text->installEventFilter(this);
    auto button = [this](const QString &name, const QString &text, const QString &tip) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        return b;
    };
    QToolButton *next =
        button(QStringLiteral("CmdSuivant"), QStringLiteral("▼"), QStringLiteral("Suivant (F3)"));
    QToolButton *previous = button(QStringLiteral("CmdPrecedent"), QStringLiteral("▲"),
                                   QStringLiteral("Précédent (Maj+F3)"));
    QToolButton *close = button(QStringLiteral("CmdFermerRecherche"), QStringLiteral("✕"),
                                QStringLiteral("Fermer la recherche (Échap)"));
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("LabRecherche"));
    m_status->setStyleSheet(QStringLiteral("color: red;"));
    row->addWidget(label);
    row->addWidget(m_text, 1);
    row->addWidget(next);
    row->addWidget(previous);
    row->addWidget(m_status);
    row->addWidget(close);
    // textEdited fires for the user's typing but not for setText, so what render writes into the
    // field does not come back to the SearchBar as an edit.
    connect(m_text, &QLineEdit::textEdited, &m_bar, &SearchBar::setText);
    connect(m_text, &QLineEdit::returnPressed, &m_bar, &SearchBar::next);
    connect(next, &QToolButton::clicked, &m_bar, &SearchBar::next);
    connect(previous, &QToolButton::clicked, &m_bar, &SearchBar::previous);
    connect(close, &QToolButton::clicked, &m_bar, &SearchBar::close);
    connect(&m_bar, &SearchBar::changed, this, &SearchBarView::render);
    render();
}

bool SearchBarView::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees Escape before the field does, and returning true ends the key there, so it
    // goes no further up the window.
    if (watched == m_text && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_bar.close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchBarView::render()
{
    // Read before setVisible, which clears the hidden state. Only the change from hidden to shown
    // takes the focus and selects the text; a render while the user types must not, or the next
    // key would replace the whole text.
    const bool opening = m_bar.visible && isHidden();
    setVisible(m_bar.visible);
    // setText puts the cursor at the end, so an equal text is left alone and typing in the middle
    // keeps its place.
    if (m_text->text() != m_bar.text)
        m_text->setText(m_bar.text);
    m_status->setText(m_bar.status);
    if (opening) {
        m_text->setFocus(Qt::ShortcutFocusReason);
        m_text->selectAll();
    }
}
