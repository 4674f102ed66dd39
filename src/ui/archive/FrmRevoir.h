#pragma once

#include "ui/WindowState.h"

#include <QString>
#include <QStringList>

struct WindowContext;

// The archive chooser FrmRevoir "Revoir" and the review it opens: any sheet file (an archive
// on a drive, or one of the hard disk) shown read-only in the main window under "(Archives)",
// the toolbar hidden, the menus that reach a writing function shut and the entry locked,
// until "Retour  feuille de Comptes" (RefArchive).
class FrmRevoir : public WindowState
{
    Q_OBJECT

public:
    explicit FrmRevoir(const WindowContext &context);

    static QString caption();     // "Revoir"
    static QString instruction(); // "Sélectionnez le fichier que vous désirez ouvrir , …"
    static QString pathLabel();   // "Chemin de la Sélection"
    static QString returnText();  // "Retour  feuille de Comptes"

    // --- The chooser
    struct Drive
    {
        QString name; // what the drive list shows: "A:  /media/…", the home folder, "/"
        QString folder;
    };
    bool visible = false;
    QList<Drive> drive1; // the mapped letters, the home folder and the root
    int driveIndex = -1;
    QString folder;    // the folder list's folder
    QStringList dir1;  // its sub-folders, ".." first when it has a parent
    QStringList file1; // its files "*.dth", without regard to case
    QString text1;     // the path box

    // Menu "&Revoir une Archive" (Ctrl+R).
    void open();
    void chooseDrive(int index);
    // A folder of the list (".." the one above), or any folder.
    void chooseFolder(const QString &name);
    void chooseFile(const QString &name);
    void setPath(const QString &text) { text1 = text; }
    // "OK": the chooser closes and the path box's file is opened for review.
    bool ok();
    // "annuler", or the chooser's close box: nothing is opened.
    void annuler();

    // --- The review
    bool reviewing() const;
    // Opens the sheet file at `path` read-only; false, with a message, when it cannot be read.
    bool openArchive(const QString &path);
    // Leaves the review: the first account of the list is opened.
    void refArchive();

private:
    void showFolder(const QString &path);
    void readFailed(const QString &path, int number);

    const WindowContext &m_context;
    bool m_reviewedOnce = false;
};
