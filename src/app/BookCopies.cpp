// The book's side of the copies it keeps of the data files: the day's copy before its first
// change, a copy taken at once, and a copy put back as one gesture.
#include "Book.h"

#include "KeptCopies.h"
#include "core/Clock.h"
#include "core/DataFiles.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

namespace {

bool samePath(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Whether a file already holds exactly these bytes.
bool holdsAlready(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

QString notRestored(const QString &name, const QString &why)
{
    return QStringLiteral("La copie du ") + KeptCopies::caption(name) +
           QStringLiteral(" n'a pas pu être remise en place : ") + why +
           QStringLiteral(". Rien n'a été changé.");
}

} // namespace

void Book::beforeChange(const QString &path, const QByteArray *bytes)
{
    if (!m_clock || !m_writesRefused.isEmpty())
        return;
    const QDate today = m_clock->today();
    if (m_copyCheckedOn == today)
        return;
    // Where the windows stood is no data; the settings written again as they stand (each
    // quit writes them) change nothing.
    if (samePath(path, m_dir.path(DataFiles::options())))
        return;
    if (bytes && samePath(path, m_dir.path(DataFiles::settings())) && holdsAlready(path, *bytes))
        return;
    // A folder with nothing in it yet (a first start) has nothing to keep.
    if (KeptCopies::dataFiles(m_dir.root()).isEmpty())
        return;
    // Tried once a day: a copy that cannot be made is said once, and the changes go on.
    m_copyCheckedOn = today;
    if (KeptCopies::hasCopyOf(m_dir.root(), today))
        return;
    const KeptCopies::Taken taken = KeptCopies::take(m_dir.root(), m_clock->now());
    if (!taken.error.isEmpty()) {
        m_copyFailure = taken.error + QStringLiteral("\nLa modification se fait sans elle.");
        return;
    }
    m_oldCopiesDue = true;
    m_copyKeptForRemoval = m_copyKeptAside;
    askOldCopiesRemoved();
}

Result Book::takeCopy()
{
    if (!m_writesRefused.isEmpty())
        return Result::failed(m_writesRefused);
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    const KeptCopies::Taken taken = KeptCopies::take(m_dir.root(), now);
    if (!taken.error.isEmpty())
        return Result::failed(taken.error);
    m_copyCheckedOn = now.date();
    m_oldCopiesDue = true;
    m_copyKeptForRemoval = m_copyKeptAside;
    askOldCopiesRemoved();
    return Result::done();
}

// The removal of the oldest copies costs as much as a third of the copy: the change the user
// made waits for the copy alone, and the oldest go at the next pass of the event loop after
// the gesture. A stop before then leaves one copy too many, removed after the next copy.
void Book::askOldCopiesRemoved()
{
    if (m_oldCopiesDue && !gestureOpen())
        QMetaObject::invokeMethod(this, &Book::removeOldCopies, Qt::QueuedConnection);
}

void Book::removeOldCopies()
{
    // A gesture still open (a question asked halfway) asks again at its end.
    if (!m_oldCopiesDue || gestureOpen())
        return;
    m_oldCopiesDue = false;
    QStringList keep{std::exchange(m_copyKeptForRemoval, {})};
    if (!m_copyKeptAside.isEmpty())
        keep.append(m_copyKeptAside);
    KeptCopies::removeBeyondKept(m_dir.root(), keep);
}

QStringList Book::copies() const
{
    QStringList names = KeptCopies::list(m_dir.root());
    std::reverse(names.begin(), names.end());
    return names;
}

Result Book::restoreCopy(const QString &name)
{
    // Only a copy of the list: a name that leads elsewhere, or a link, is none.
    const QString from = KeptCopies::folderOf(m_dir.root(), name);
    if (!KeptCopies::list(m_dir.root()).contains(name))
        return Result::failed(QStringLiteral("Cette copie n'existe plus."));
    if (!m_writesRefused.isEmpty())
        return Result::failed(m_writesRefused);
    Batch batch(*this);
    nameGesture(QStringLiteral("restauration de la copie du ") + KeptCopies::caption(name));
    // The day's copy, taken before the first file put back, must not push this one out.
    m_copyKeptAside = name;
    const auto keptAside = qScopeGuard([this] { m_copyKeptAside.clear(); });
    const QStringList wanted = KeptCopies::restoredFiles(from);
    const QStringList present = KeptCopies::restoredFiles(m_dir.root());
    FilePlan &files = plan();
    const qsizetype mark = files.mark();
    auto failed = [&](const QString &why) {
        files.rollbackTo(mark);
        return Result::failed(notRestored(name, why));
    };
    for (const QString &relative : wanted) {
        const QString target = m_dir.path(relative);
        if (!m_dir.holds(target))
            return failed(QStringLiteral("le chemin de ") + relative +
                          QStringLiteral(" mène hors du dossier de données"));
        const TextFile::Bytes read =
            TextFile::readBytes(QDir(from).filePath(relative), TextFile::SheetLimit);
        if (read.status != TextFile::Bytes::Status::Read)
            return failed(QStringLiteral("le fichier ") + relative +
                          QStringLiteral(" de la copie n'a pas pu être lu"));
        if (!ensureFolder(QFileInfo(relative).path()) || !files.writeIfChanged(target, read.bytes))
            return failed(QStringLiteral("le fichier ") + relative +
                          QStringLiteral(" n'a pas pu être écrit (disque plein ou fichier "
                                         "protégé)"));
    }
    // What was made since the copy goes: an account created later, its sheet.
    for (const QString &relative : present) {
        const bool kept = std::any_of(wanted.cbegin(), wanted.cend(), [&](const QString &w) {
            return w.compare(relative, Qt::CaseInsensitive) == 0;
        });
        if (!kept && !files.remove(m_dir.path(relative)))
            return failed(QStringLiteral("le fichier ") + relative +
                          QStringLiteral(" n'a pas pu être supprimé"));
    }
    reloadAfter(files.paths());
    return Result::done();
}
