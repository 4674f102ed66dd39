#pragma once

#include "ui/WindowState.h"

#include <QList>
#include <QString>
#include <QStringList>

struct WindowContext;

// The archive panel "Archiver" (Frame10): every account's sheet copied to the Dth folder of
// drive A, then the operations dated before the archive date removed from the accounts
// picked in ListArchive(0).
class ArchivePanel : public WindowState
{
    Q_OBJECT

public:
    explicit ArchivePanel(const WindowContext &context);

    static QString caption(); // "Archiver"
    // The texts of the panel, top to bottom.
    static QStringList instructions();
    static QString dateLabel(); // "Archiver Jusqu'au :   ( ex :   02/04/1997)"
    static QString helpText();  // "Aide"
    // The drive the archive goes to.
    static QString driveLetter() { return QStringLiteral("A"); }

    bool visible = false;
    QStringList listArchive; // ListArchive(0): every account of the chooser, in its order
    QList<bool> selected;    // parallel to listArchive
    QString txtDatArchive;   // at most 10 characters

    // Menu "Outils" › "Archiver".
    void open();
    // A click on an account of the list: its selection flips.
    void toggle(qsizetype row);
    void setDate(const QString &text);
    // ListArchive(1): the names selected, in the order of the list.
    QStringList selection() const;
    // "O.K": ArchiveCopy, then ArchivePurge when every sheet was copied. True when it went
    // through.
    bool ok();
    // "Fermer", or a click on the panel outside its controls.
    void fermer();
    // "Aide".
    void aide();

private:
    // Every account's sheet to the drive; false, with a message, at the first failure.
    bool archiveCopy();
    bool archivePurge(qint64 limit);
    void copyFailed(int number);

    const WindowContext &m_context;
};
