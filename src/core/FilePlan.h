#pragma once

#include "core/TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ScratchFile;

// Every file change of one gesture, done at once and put back together: a write (through a
// temporary file and a rename, as TextFile writes), a copy, a removal, a folder made or
// removed. Before its first change the plan opens a journal in its own folder of the data
// folder; each step is added to the journal, synced, before the step itself, and the file it
// replaces or removes is kept there as a hard link (a copy where links are refused). A plan
// put back, or found at the next start after a kill or a power cut, restores every file of
// its journal in reverse order; a plan committed drops its journal first, and hands what it
// kept to the undo history. The journal is the program's own, in no documented format.
class FilePlan
{
public:
    // Where a plan keeps its journal and images, in the data folder.
    static QString folderName(); // ".tirelyx-plan"

    // A file's state after the plan: enough to tell, later, that nobody changed it since.
    struct Stamp
    {
        bool exists = false;
        bool folder = false;
        qint64 size = 0;
        qint64 mtimeNs = 0;
        quint64 inode = 0;
        // Of the bytes the plan wrote; 0 when the plan did not hold them (a copy from an image).
        size_t hash = 0;
        bool operator==(const Stamp &other) const = default;
    };
    // One path the plan changed: what it was before (an image kept in `images`, or absent),
    // and what the plan left.
    struct Change
    {
        QString path;
        bool beforeExists = false;
        bool beforeFolder = false;
        QString beforeImage;   // a file of the record's folder; empty for a folder or nothing
        size_t beforeHash = 0; // of the image's bytes, when known
        Stamp after;
    };
    // What a committed plan did, its images moved to a folder of their own.
    struct Record
    {
        QString folder; // holds the images; removed with the record
        QList<Change> changes;
        qint64 bytesHeld = 0;   // the record's memory, for the history's bound
        qint64 bytesOnDisk = 0; // the images it keeps alive
    };

    explicit FilePlan(const QString &dataFolder);
    ~FilePlan(); // a plan neither committed nor put back is put back
    FilePlan(const FilePlan &) = delete;
    FilePlan &operator=(const FilePlan &) = delete;

    // Every step refuses (false) from now on: the journal of an earlier run is still there.
    void refuseSteps(const QString &why) { m_refused = why; }
    // Called before a step changes anything, even its journal: with the bytes a write
    // brings (null for a file put back from an image, a removal or a folder).
    using BeforeChange = std::function<void(const QString &path, const QByteArray *bytes)>;
    void setBeforeChange(BeforeChange before) { m_beforeChange = std::move(before); }

    // Each step is done at once; false when it could not be, and then that step changed
    // nothing (the steps before it stay done until the plan is put back).
    // `read` is told of the bytes as they are read (TextFile::BytesRead), for the hash and
    // for the write.
    // `copy`, when given, holds these very bytes in a file of its own beside `path`: it takes
    // the file's place (ScratchFile::becomeFile), rather than the bytes being written again.
    bool write(const QString &path, const QByteArray &bytes,
               const TextFile::BytesRead &read = {}, ScratchFile *copy = nullptr);
    // A file that already holds exactly these bytes is left alone and counts as written.
    bool writeIfChanged(const QString &path, const QByteArray &bytes);
    bool copy(const QString &from, const QString &to);
    // A file put back from an image the history kept (linked where it can be, not read).
    bool restore(const QString &path, const QString &image, size_t imageHash);
    // A missing file counts as removed.
    bool remove(const QString &path);
    // Makes the folder and those above it; one that exists counts as made.
    bool makeFolder(const QString &path);
    // Removes an empty folder; a missing one counts as removed, one with entries refuses.
    bool removeFolder(const QString &path);

    bool isEmpty() const { return m_steps.isEmpty(); }
    // The paths the plan changed so far, each once, in the order first changed.
    QStringList paths() const;
    // The steps done so far, to put back only those done after this point.
    qsizetype mark() const { return m_steps.size(); }
    void rollbackTo(qsizetype mark);
    void rollback() { rollbackTo(0); }
    // The plan's changes are for good: the journal goes, and the images kept move to
    // `recordFolder` for the undo history (or are dropped when it is empty).
    Record commit(const QString &recordFolder);

    // At start, before anything is read: a journal left by a run that was stopped is played
    // back (every step of it put back) and removed. A journal that cannot be read is left
    // where it is, and the result says why, in French.
    struct Recovery
    {
        bool found = false;   // a plan had been left unfinished, and was put back
        QString error;        // the journal could not be read or played back
        QStringList restored; // the paths put back, relative to the data folder
    };
    static Recovery recover(const QString &dataFolder);
    // The images of the last run's undo history, of no use to this one.
    static void removeOldHistory(const QString &dataFolder);

    // Where the undo history keeps the images of its gestures.
    static QString historyFolder(const QString &dataFolder);
    // The file's state as it stands (hash left at 0).
    static Stamp stampOf(const QString &path);
    static size_t hashOf(const QByteArray &bytes, const TextFile::BytesRead &read = {});
    // The same hash of a file's bytes, read in place; 0 when it cannot be read.
    static size_t hashOfFile(const QString &path);

private:
    enum class Kind : char
    {
        Write = 'W',
        Remove = 'R',
        MakeFolder = 'M',
        RemoveFolder = 'D'
    };
    struct Step
    {
        Kind kind = Kind::Write;
        QString path;
        QString image; // the file as it was, in the plan's folder; empty when there was none
        size_t hash = 0;
    };

    bool begin();
    bool journal(const Step &step);
    QString keepImage(const QString &path);
    bool writeStep(const QString &path, const std::optional<QByteArray> &bytes,
                   const QString &from, const TextFile::BytesRead &read = {},
                   ScratchFile *copy = nullptr);
    static bool undoStep(const QString &dataFolder, Kind kind, const QString &path,
                         const QString &image);
    void closeJournal();
    QString relative(const QString &path) const;

    QString m_dataFolder;
    QString m_folder;
    QList<Step> m_steps;
    int m_journal = -1;
    int m_nextImage = 0;
    QString m_refused;
    BeforeChange m_beforeChange;
};
