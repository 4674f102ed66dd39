#pragma once

#include "core/FilePlan.h"

#include <QList>
#include <QString>

// The gestures of this run that changed files, for undo and redo: each one's caption and the
// record of its plan (the files as they were before it, kept in the plan's folder, and the
// state it left them in). Bounded in gestures and in memory, the oldest dropped first; the
// images of a gesture dropped are removed with it.
class UndoHistory
{
public:
    static constexpr qsizetype MaxGestures = 100;
    static constexpr qint64 MaxBytes = 64ll * 1024 * 1024;
    // The earlier states of the files, kept on disk beside the data: a hundred of a sheet of
    // 100,000 lines fit.
    static constexpr qint64 MaxDiskBytes = 2ll * 1024 * 1024 * 1024;

    struct Gesture
    {
        QString caption;
        FilePlan::Record record;
    };

    UndoHistory() = default;
    ~UndoHistory();
    UndoHistory(const UndoHistory &) = delete;
    UndoHistory &operator=(const UndoHistory &) = delete;

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    QString undoCaption() const { return canUndo() ? m_undo.last().caption : QString(); }
    QString redoCaption() const { return canRedo() ? m_redo.last().caption : QString(); }
    const Gesture &nextUndo() const { return m_undo.last(); }
    const Gesture &nextRedo() const { return m_redo.last(); }
    qsizetype undoCount() const { return m_undo.size(); }
    qint64 bytesHeld() const;
    qint64 bytesOnDisk() const;

    // A new gesture: what was undone can no longer be redone.
    void push(Gesture gesture);
    // An undo went through: the gesture moves over, with the record of the undo's own plan
    // (what the undo found, to write it again).
    void undone(FilePlan::Record replayed);
    void redone(FilePlan::Record replayed);
    void clear();

private:
    static void drop(Gesture &gesture);
    // The last gesture of one list goes to the other, holding the record of the plan that
    // replayed it.
    void moveLast(QList<Gesture> &from, QList<Gesture> &to, FilePlan::Record replayed);
    void trim();

    QList<Gesture> m_undo;
    QList<Gesture> m_redo;
};
