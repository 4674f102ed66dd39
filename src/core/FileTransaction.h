#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Several files written as one action: when one of them cannot be written, the files
// already written are put back as they were (or removed, when they did not exist), so a
// failure never leaves a list naming an account whose sheet was not written.
class FileTransaction
{
public:
    void write(const QString &path, const QByteArray &bytes);
    // Writes every file in the order given; false when one failed, after the undo.
    bool commit();
    // After a failed commit, the file that could not be written (or read to be put back).
    const QString &failedPath() const { return m_failed; }

private:
    struct Change
    {
        QString path;
        QByteArray bytes;
    };
    QList<Change> m_changes;
    QString m_failed;
};
