#pragma once

#include "Options.h"
#include "core/Drives.h"

class Book;

// The drives as the program's own options map them (never REruz.ini): "A" and every other
// letter stand for the folder the user chose, and are unmapped until then.
class DriveMap : public Drives
{
public:
    explicit DriveMap(Book &book);

    QString folder(const QString &letter) const override;
    QStringList letters() const override;
    void configure() override {}

    // Written at once through the book; an empty folder unmaps the letter.
    bool map(const QString &letter, const QString &folder);

    // The removable volumes mounted now, offered to the user first: the folders of
    // /media/<user>, /run/media/<user> and /mnt (the roots given here, for tests).
    static QStringList mountedVolumes(const QStringList &roots);
    static QStringList volumeRoots(const QString &user);

private:
    Options m_options;
};
