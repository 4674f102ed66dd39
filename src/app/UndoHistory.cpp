/*
 * Keeps two stacks of gestures, the latest at the end of each, and owns the folders on disk named
 * by their records. An undo or redo moves the last gesture across with a new record, while a new
 * gesture empties the redo side. A gesture leaving the history must pass through drop, or its
 * folder would stay behind.
 */
#include "UndoHistory.h"

#include <QDir>

UndoHistory::~UndoHistory()
{
    clear();
}

void UndoHistory::drop(Gesture &gesture)
{
    // An empty path must not reach QDir, which takes it for the current directory.
    if (!gesture.record.folder.isEmpty())
        QDir(gesture.record.folder).removeRecursively();
    gesture.record = {};
}

qint64 UndoHistory::bytesHeld() const
{
    qint64 bytes = 0;
    // Captions count two bytes a character, as QString holds UTF-16.
    for (const QList<Gesture> *list : {&m_undo, &m_redo})
        for (const Gesture &g : *list)
            bytes += qint64(sizeof(Gesture)) + 2 * g.caption.size() + g.record.bytesHeld;
    return bytes;
}

qint64 UndoHistory::bytesOnDisk() const
{
    qint64 bytes = 0;
    for (const QList<Gesture> *list : {&m_undo, &m_redo})
        for (const Gesture &g : *list)
            bytes += g.record.bytesOnDisk;
    return bytes;
}

void UndoHistory::trim()
{
    // Only the undo side is shortened, though both sides count towards the limits; the loop ends
    // when it is empty, even if the redo side alone exceeds them.
    while (!m_undo.isEmpty() && (m_undo.size() + m_redo.size() > MaxGestures ||
                                 bytesHeld() > MaxBytes || bytesOnDisk() > MaxDiskBytes)) {
        drop(m_undo.first());
        m_undo.removeFirst();
    }
}

void UndoHistory::push(Gesture gesture)
{
    for (Gesture &g : m_redo)
        drop(g);
    m_redo.clear();
    m_undo.append(std::move(gesture));
    trim();
}

void UndoHistory::undone(FilePlan::Record replayed)
{
    moveLast(m_undo, m_redo, std::move(replayed));
}

void UndoHistory::redone(FilePlan::Record replayed)
{
    moveLast(m_redo, m_undo, std::move(replayed));
}

void UndoHistory::moveLast(QList<Gesture> &from, QList<Gesture> &to, FilePlan::Record replayed)
{
    // The list must not be empty: callers check canUndo or canRedo first.
    Gesture gesture = from.takeLast();
    drop(gesture);
    gesture.record = std::move(replayed);
    to.append(std::move(gesture));
    trim();
}

void UndoHistory::clear()
{
    for (QList<Gesture> *list : {&m_undo, &m_redo}) {
        for (Gesture &g : *list)
            drop(g);
        list->clear();
    }
}
