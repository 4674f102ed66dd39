#include "FilePlan.h"

#include "core/ScratchFile.h"

#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray JournalHeader = QByteArrayLiteral("TIRELYX-PLAN 1\n");
// The hashes only compare files within one run: any fixed seed does.
constexpr size_t HashSeed = 0x7469726cu;

QString journalName()
{
    return QStringLiteral("journal");
}

QString historyName()
{
    return QStringLiteral("history");
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QString parentOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

bool renameFile(const QString &from, const QString &to)
{
    return ::rename(nativePath(from).constData(), nativePath(to).constData()) == 0;
}

bool isFile(const QString &path)
{
    struct stat st;
    return ::lstat(nativePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(nativePath(path).constData(), &st) == 0;
}

// A temporary name beside the file, of the form the start-up sweep knows ("x.dth.Ab12Cd").
QString temporaryBeside(const QString &path)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = path + u'.';
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return name;
}

// An earlier state kept for undo is seldom read again: its pages leave the cache at once
// (they are on disk), so that the next save does not pay for memory they still hold.
void forgetCachedPages(const QString &path)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

bool copyBytes(const QString &from, const QString &to)
{
    const TextFile::Bytes read = TextFile::readBytes(from, TextFile::SheetLimit);
    return read.status == TextFile::Bytes::Status::Read && TextFile::writeBytes(to, read.bytes);
}

// The file that already holds `bytes` put in place of `path` under a temporary name and a
// rename, as a write would leave it: the permissions of the file it replaces (the owner's
// alone for a new one), synced, its folder synced. False, with `path` as it was, when it
// cannot be; the bytes are then written.
bool installCopy(ScratchFile &copy, const QByteArray &bytes, const QString &path)
{
    if (copy.data() != bytes.constData() || bytes.isEmpty())
        return false;
    struct stat st;
    unsigned mode = S_IRUSR | S_IWUSR;
    if (::stat(nativePath(path).constData(), &st) == 0) {
        // A file the user made read-only stays as it is, as TextFile keeps it for a write.
        if (!(st.st_mode & S_IWUSR))
            return false;
        mode = st.st_mode & 07777;
    }
    const QString temporary = temporaryBeside(path);
    if (!copy.becomeFile(temporary, bytes.size(), mode)) {
        QFile::remove(temporary);
        return false;
    }
    if (!renameFile(temporary, path)) {
        QFile::remove(temporary);
        return false;
    }
    syncFolder(parentOf(path));
    return true;
}

} // namespace

QString FilePlan::folderName()
{
    return QStringLiteral(".tirelyx-plan");
}

FilePlan::FilePlan(const QString &dataFolder)
    : m_dataFolder(QDir(dataFolder).absolutePath()),
      m_folder(QDir(m_dataFolder).filePath(folderName()))
{
}

FilePlan::~FilePlan()
{
    if (!m_steps.isEmpty())
        rollback();
    closeJournal();
}

QString FilePlan::relative(const QString &path) const
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString inside = QDir(m_dataFolder).relativeFilePath(absolute);
    return inside.startsWith(QStringLiteral("..")) ? absolute : inside;
}

// The journal exists, synced with its folder, before the first change it guards.
bool FilePlan::begin()
{
    if (!m_refused.isEmpty())
        return false;
    if (m_journal >= 0)
        return true;
    if (!QFileInfo::exists(m_folder)) {
        if (!QDir().mkpath(m_folder))
            return false;
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
        syncFolder(m_dataFolder);
    }
    const QString path = QDir(m_folder).filePath(journalName());
    m_journal =
        ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (m_journal < 0)
        return false;
    if (::write(m_journal, JournalHeader.constData(), size_t(JournalHeader.size())) !=
        JournalHeader.size()) {
        closeJournal();
        return false;
    }
    return true;
}

bool FilePlan::journal(const Step &step)
{
    QByteArray line;
    line += char(step.kind);
    line += '\t';
    line += step.image.isEmpty() ? QByteArray("-") : QFileInfo(step.image).fileName().toUtf8();
    line += '\t';
    line += QUrl::toPercentEncoding(relative(step.path));
    line += '\n';
    if (::write(m_journal, line.constData(), size_t(line.size())) != line.size() ||
        ::fdatasync(m_journal) != 0)
        return false;
    // The journal's entry and the image's link reach the disk before the change they guard.
    syncFolder(m_folder);
    return true;
}

void FilePlan::closeJournal()
{
    if (m_journal < 0)
        return;
    ::close(m_journal);
    m_journal = -1;
    QFile::remove(QDir(m_folder).filePath(journalName()));
    syncFolder(m_folder);
}

// The file as it stands, kept under a name of the plan's folder: a hard link costs no copy.
QString FilePlan::keepImage(const QString &path)
{
    const QString image = QDir(m_folder).filePath(QString::number(m_nextImage++));
    QFile::remove(image);
    if (::link(nativePath(path).constData(), nativePath(image).constData()) == 0)
        return image;
    return copyBytes(path, image) ? image : QString();
}

bool FilePlan::writeStep(const QString &path, const std::optional<QByteArray> &bytes,
                         const QString &from, const TextFile::BytesRead &read,
                         ScratchFile *copy)
{
    if (m_beforeChange && m_refused.isEmpty())
        m_beforeChange(path, bytes ? &*bytes : nullptr);
    if (!begin())
        return false;
    if (exists(path) && !isFile(path))
        return false;
    // A file the user made read-only stays as it is, as TextFile keeps it for a write.
    if (!bytes && isFile(path) && !(QFileInfo(path).permissions() & QFileDevice::WriteOwner))
        return false;
    Step step{Kind::Write, path, {}, bytes ? hashOf(*bytes, read) : 0};
    if (isFile(path)) {
        step.image = keepImage(path);
        if (step.image.isEmpty())
            return false;
    }
    if (!journal(step)) {
        if (!step.image.isEmpty())
            QFile::remove(step.image);
        return false;
    }
    bool written = false;
    if (bytes) {
        written = copy && installCopy(*copy, *bytes, path);
        if (!written)
            written = TextFile::writeBytes(path, *bytes, read);
    } else {
        // From an image of the history: linked in under a temporary name, then renamed.
        const QString temporary = temporaryBeside(path);
        written = ::link(nativePath(from).constData(), nativePath(temporary).constData()) == 0 &&
                  renameFile(temporary, path);
        if (written)
            syncFolder(parentOf(path));
        else
            QFile::remove(temporary);
        if (!written)
            written = copyBytes(from, path);
    }
    if (!written) {
        // Nothing changed: the step is forgotten (its journal line would put back the same file).
        if (!step.image.isEmpty())
            QFile::remove(step.image);
        return false;
    }
    m_steps.append(step);
    return true;
}

bool FilePlan::write(const QString &path, const QByteArray &bytes,
                     const TextFile::BytesRead &read, ScratchFile *copy)
{
    return writeStep(path, bytes, {}, read, copy);
}

bool FilePlan::writeIfChanged(const QString &path, const QByteArray &bytes)
{
    if (m_refused.isEmpty()) {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() &&
            existing.readAll() == bytes && existing.error() == QFileDevice::NoError)
            return true;
    }
    return write(path, bytes);
}

bool FilePlan::copy(const QString &from, const QString &to)
{
    const TextFile::Bytes read = TextFile::readBytes(from, TextFile::SheetLimit);
    return read.status == TextFile::Bytes::Status::Read && write(to, read.bytes);
}

bool FilePlan::restore(const QString &path, const QString &image, size_t imageHash)
{
    if (!writeStep(path, std::nullopt, image))
        return false;
    m_steps.last().hash = imageHash;
    return true;
}

bool FilePlan::remove(const QString &path)
{
    if (!exists(path))
        return true;
    if (m_beforeChange && m_refused.isEmpty())
        m_beforeChange(path, nullptr);
    if (QFileInfo(path).isDir() || !begin())
        return false;
    Step step{Kind::Remove, path, QDir(m_folder).filePath(QString::number(m_nextImage++)), 0};
    QFile::remove(step.image);
    if (!journal(step))
        return false;
    if (!renameFile(path, step.image))
        return false;
    syncFolder(parentOf(path));
    syncFolder(m_folder);
    m_steps.append(step);
    return true;
}

bool FilePlan::makeFolder(const QString &path)
{
    QStringList missing;
    for (QString folder = QFileInfo(path).absoluteFilePath(); !exists(folder);
         folder = parentOf(folder)) {
        missing.prepend(folder);
        if (parentOf(folder) == folder)
            break;
    }
    if (!missing.isEmpty() && m_beforeChange && m_refused.isEmpty())
        m_beforeChange(path, nullptr);
    for (const QString &folder : std::as_const(missing)) {
        Step step{Kind::MakeFolder, folder, {}, 0};
        if (!begin() || !journal(step) || !QDir().mkdir(folder))
            return false;
        // The program's own folders are the owner's alone, whatever the umask.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        syncFolder(parentOf(folder));
        m_steps.append(step);
    }
    return QFileInfo(path).isDir();
}

bool FilePlan::removeFolder(const QString &path)
{
    if (!exists(path))
        return true;
    if (!QFileInfo(path).isDir() ||
        !QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return false;
    if (m_beforeChange && m_refused.isEmpty())
        m_beforeChange(path, nullptr);
    Step step{Kind::RemoveFolder, QFileInfo(path).absoluteFilePath(), {}, 0};
    if (!begin() || !journal(step) || !QDir().rmdir(path))
        return false;
    syncFolder(parentOf(step.path));
    m_steps.append(step);
    return true;
}

QStringList FilePlan::paths() const
{
    QStringList all;
    for (const Step &step : m_steps)
        if (!all.contains(step.path))
            all.append(step.path);
    return all;
}

bool FilePlan::undoStep(const QString &dataFolder, Kind kind, const QString &path,
                        const QString &image)
{
    Q_UNUSED(dataFolder);
    switch (kind) {
    case Kind::Write:
        if (image.isEmpty()) {
            if (isFile(path) && !QFile::remove(path))
                return false;
        } else if (isFile(image) && !renameFile(image, path)) {
            return false;
        }
        break;
    case Kind::Remove:
        if (exists(image) && !renameFile(image, path))
            return false;
        break;
    case Kind::MakeFolder:
        // A folder the plan made, emptied by the steps put back before this one.
        if (QFileInfo(path).isDir())
            QDir().rmdir(path);
        break;
    case Kind::RemoveFolder:
        if (!exists(path) && !QDir().mkdir(path))
            return false;
        break;
    }
    syncFolder(parentOf(path));
    return true;
}

void FilePlan::rollbackTo(qsizetype mark)
{
    while (m_steps.size() > mark) {
        const Step step = m_steps.takeLast();
        undoStep(m_dataFolder, step.kind, step.path, step.image);
    }
    if (m_steps.isEmpty())
        closeJournal();
}

FilePlan::Record FilePlan::commit(const QString &recordFolder)
{
    Record record;
    if (m_steps.isEmpty()) {
        closeJournal();
        return record;
    }
    closeJournal();
    const bool keep = !recordFolder.isEmpty() && QDir().mkpath(recordFolder);
    if (keep)
        record.folder = recordFolder;
    QHash<QString, qsizetype> byPath;
    for (const Step &step : std::as_const(m_steps)) {
        const auto found = byPath.constFind(step.path);
        if (found != byPath.constEnd()) {
            // A later step of the same path: the first one holds what the gesture found.
            if (!step.image.isEmpty())
                QFile::remove(step.image);
            if (step.kind == Kind::Write)
                record.changes[*found].after.hash = step.hash;
            continue;
        }
        Change change;
        change.path = step.path;
        change.beforeExists = step.kind == Kind::RemoveFolder || !step.image.isEmpty();
        change.beforeFolder = step.kind == Kind::RemoveFolder;
        if (!step.image.isEmpty()) {
            const QString kept = QDir(recordFolder).filePath(QFileInfo(step.image).fileName());
            if (keep && renameFile(step.image, kept)) {
                change.beforeImage = kept;
                record.bytesOnDisk += QFileInfo(kept).size();
                forgetCachedPages(kept);
            } else {
                QFile::remove(step.image);
            }
        }
        change.after.hash = step.kind == Kind::Write ? step.hash : 0;
        byPath.insert(step.path, record.changes.size());
        record.changes.append(change);
    }
    for (Change &change : record.changes) {
        const size_t hash = change.after.hash;
        change.after = stampOf(change.path);
        change.after.hash = change.after.exists && !change.after.folder ? hash : 0;
        record.bytesHeld +=
            qint64(sizeof(Change)) + 2 * (change.path.size() + change.beforeImage.size());
    }
    m_steps.clear();
    return record;
}

FilePlan::Stamp FilePlan::stampOf(const QString &path)
{
    Stamp stamp;
    struct stat st;
    if (::lstat(nativePath(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.folder = S_ISDIR(st.st_mode);
    if (stamp.folder)
        return stamp;
    stamp.size = st.st_size;
    stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.inode = st.st_ino;
    return stamp;
}

namespace {

// A megabyte at a time, each hash the seed of the next: the reader of a long buffer can be
// told of each part once read. Never 0, which stands for "not known".
size_t hashBytes(const char *bytes, size_t size, const TextFile::BytesRead &read)
{
    constexpr size_t Step = size_t(TextFile::BytesReadStep);
    size_t hash = qHashBits(bytes, 0, HashSeed);
    for (size_t at = 0; at < size; at += Step) {
        const size_t count = qMin(Step, size - at);
        hash = qHashBits(bytes + at, count, hash);
        if (read)
            read(qsizetype(at), qsizetype(at + count));
    }
    return hash | 1u;
}

} // namespace

size_t FilePlan::hashOf(const QByteArray &bytes, const TextFile::BytesRead &read)
{
    return hashBytes(bytes.constData(), size_t(bytes.size()), read);
}

size_t FilePlan::hashOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    if (file.size() == 0)
        return hashOf(QByteArray());
    // Mapped, not copied: a sheet of 100,000 lines is hashed straight from the page cache.
    uchar *mapped = file.map(0, file.size());
    if (!mapped) {
        const QByteArray bytes = file.readAll();
        return file.error() == QFileDevice::NoError ? hashOf(bytes) : 0;
    }
    // Each part's pages let go once hashed, as a mapped sheet's are.
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    const size_t hash = hashBytes(reinterpret_cast<const char *>(mapped), size_t(file.size()),
                                  [mapped, page](qsizetype from, qsizetype to) {
                                      const size_t end = size_t(to) / page * page;
                                      if (end > size_t(from))
                                          ::madvise(mapped + from, end - size_t(from),
                                                    MADV_DONTNEED);
                                  });
    file.unmap(mapped);
    return hash;
}

// ---------------------------------------------------------------- at start

namespace {

QString unreadableJournal(const QString &path, const QString &why)
{
    return QStringLiteral("Le journal des écritures ") + path +
           QStringLiteral(" n'a pas pu être lu (") + why +
           QStringLiteral(") : une opération interrompue n'a peut-être pas été remise en "
                          "place. Le journal est laissé tel quel, et rien n'est écrit dans le "
                          "dossier de données pendant cette session.");
}

} // namespace

FilePlan::Recovery FilePlan::recover(const QString &dataFolder)
{
    Recovery recovery;
    const QString data = QDir(dataFolder).absolutePath();
    const QString folder = QDir(data).filePath(folderName());
    const QString path = QDir(folder).filePath(journalName());
    if (!exists(path)) {
        removeOldHistory(dataFolder);
        return recovery;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        recovery.error = unreadableJournal(path, file.errorString());
        return recovery;
    }
    QByteArray bytes = file.readAll();
    file.close();
    if (!bytes.startsWith(JournalHeader)) {
        // A journal cut before its header was written guards no change yet.
        if (JournalHeader.startsWith(bytes)) {
            QFile::remove(path);
            syncFolder(folder);
            removeOldHistory(dataFolder);
            return recovery;
        }
        recovery.error = unreadableJournal(path, QStringLiteral("en-tête inconnu"));
        return recovery;
    }
    bytes.remove(0, JournalHeader.size());
    // A last line without its end was cut by the stop: its step had not begun.
    const qsizetype end = bytes.lastIndexOf('\n');
    bytes.truncate(end + 1);
    struct Line
    {
        Kind kind;
        QString path;
        QString image;
    };
    QList<Line> lines;
    for (const QByteArray &text : bytes.split('\n')) {
        if (text.isEmpty())
            continue;
        const QList<QByteArray> fields = text.split('\t');
        const char kind = fields.value(0).size() == 1 ? fields.at(0).at(0) : '?';
        if (fields.size() != 3 || !QByteArrayView("WRMD").contains(kind)) {
            recovery.error = unreadableJournal(path, QStringLiteral("ligne inconnue"));
            return recovery;
        }
        const QString target = QUrl::fromPercentEncoding(fields.at(2));
        // Only files of the data folder are put back, and only from the plan's own images:
        // a journal is never a way to rename or remove anything else.
        bool numbered = false;
        fields.at(1).toUInt(&numbered);
        const QString clean = QDir::cleanPath(target);
        if (clean.isEmpty() || QDir::isAbsolutePath(clean) ||
            clean.startsWith(QStringLiteral("..")) || (fields.at(1) != "-" && !numbered)) {
            recovery.error = unreadableJournal(path, QStringLiteral("chemin hors du dossier"));
            return recovery;
        }
        const QString image = fields.at(1) == "-"
                                  ? QString()
                                  : QDir(folder).filePath(QString::fromUtf8(fields.at(1)));
        const QString absolute = QDir(data).absoluteFilePath(clean);
        const QString parent = QFileInfo(QFileInfo(absolute).absolutePath()).canonicalFilePath();
        const QString root = QFileInfo(data).canonicalFilePath();
        if (!parent.isEmpty() && parent != root && !parent.startsWith(root + u'/')) {
            recovery.error = unreadableJournal(path, QStringLiteral("chemin hors du dossier"));
            return recovery;
        }
        lines.append({Kind(kind), absolute, image});
    }
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (!undoStep(data, it->kind, it->path, it->image)) {
            recovery.error = unreadableJournal(path, QStringLiteral("un fichier n'a pas pu être "
                                                                    "remis en place"));
            return recovery;
        }
        const QString shown = QDir(data).relativeFilePath(it->path);
        if (!recovery.restored.contains(shown))
            recovery.restored.append(shown);
    }
    QFile::remove(path);
    syncFolder(folder);
    recovery.found = true;
    // The images not put back belonged to steps undone before the stop.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : left)
        QFile::remove(QDir(folder).filePath(name));
    removeOldHistory(dataFolder);
    return recovery;
}

QString FilePlan::historyFolder(const QString &dataFolder)
{
    return QDir(QDir(dataFolder).filePath(folderName())).filePath(historyName());
}

void FilePlan::removeOldHistory(const QString &dataFolder)
{
    QDir(historyFolder(dataFolder)).removeRecursively();
}
