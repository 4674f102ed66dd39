#include "FileTransaction.h"

#include "TextFile.h"

#include <QFile>
#include <optional>

namespace {

struct Before
{
    QString path;
    std::optional<QByteArray> bytes; // nullopt: the file did not exist
};

// The file as it stands, to put it back; false when it exists but cannot be read, for then
// it could not be put back either.
bool snapshot(const QString &path, Before &before)
{
    before.path = path;
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    before.bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

void undo(const QList<Before> &written)
{
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        if (it->bytes)
            TextFile::writeBytes(it->path, *it->bytes);
        else
            QFile::remove(it->path);
    }
}

} // namespace

void FileTransaction::write(const QString &path, const QByteArray &bytes)
{
    m_changes.append({path, bytes});
}

bool FileTransaction::commit()
{
    QList<Before> written;
    for (const Change &change : std::as_const(m_changes)) {
        Before before;
        if (!snapshot(change.path, before) || !TextFile::writeBytes(change.path, change.bytes)) {
            m_failed = change.path;
            undo(written);
            return false;
        }
        written.append(before);
    }
    return true;
}
