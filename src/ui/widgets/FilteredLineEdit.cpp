/*
 * Puts what a key press would insert to the filter before QLineEdit gets the event. A refused key
 * is accepted and dropped, so neither the field nor its parent acts on it. The signals for focus,
 * release and click go out after the base class has handled the event, so a listener finds the
 * field up to date.
 */
#include "ui/widgets/FilteredLineEdit.h"

#include "ui/widgets/KeypadPoint.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

FilteredLineEdit::FilteredLineEdit(const QString &objectName, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(objectName);
    // Pastes come only through the keyboard, where the filter sees them.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

void FilteredLineEdit::showText(const QString &text)
{
    if (this->text() != text)
        setText(text);
}

bool FilteredLineEdit::allows(const QString &inserted) const
{
    if (!m_filter || inserted.isEmpty())
        return true;
    // Builds the text as it would stand: with "2.5" selected in "12.50", typing 7 removes three
    // characters at 1 and gives "170".
    QString result = text();
    int at = cursorPosition();
    if (hasSelectedText()) {
        at = selectionStart();
        result.remove(at, selectedText().size());
    }
    result.insert(at, inserted);
    return m_filter(inserted, result.left(maxLength()));
}

void FilteredLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_keypadPoint && KeypadPoint::replace(this, event)) {
        event->accept();
        return;
    }
    // Stays empty for Backspace, arrows and other keys without printable text, which allows() then
    // lets through.
    QString inserted;
    if (event->matches(QKeySequence::Paste)) {
        inserted = QGuiApplication::clipboard()->text();
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        inserted = event->text();
    }
    if (!allows(inserted)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FilteredLineEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    Q_EMIT keyReleased();
}

void FilteredLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT entered();
}

void FilteredLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection on X11, past the filter: it only clicks here.
    if (event->button() == Qt::LeftButton) {
        QLineEdit::mouseReleaseEvent(event);
        Q_EMIT clicked();
    }
}
