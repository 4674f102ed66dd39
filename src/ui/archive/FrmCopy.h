#pragma once

#include "ui/WindowState.h"

#include <QString>

struct WindowContext;

// The backup window FrmCopy "Sauvegarde": every file of the Dth and Cfdat folders copied to
// the same two folders of a drive, then the program ends. Offered at every quit while
// "&Sauvegarde en quittant" is checked.
class FrmCopy : public WindowState
{
    Q_OBJECT

public:
    explicit FrmCopy(const WindowContext &context);

    static QString caption();      // "Sauvegarde"
    static QString frameCaption(); // "Copie de Sauvegarde"
    static QString explanation();  // "La sauvegarde des enregistrements se fait …"
    static QString driveLabel();   // "Insérez une disquette en  :"
    static QString helpText();     // "?"
    // The progress bar, in the window's units (twips).
    static constexpr int BarFrameWidth = 2052;
    static constexpr int BarStart = 15;

    bool visible = false;
    QString text1 = QStringLiteral("A"); // the drive letter
    bool check3 = false;                 // "Rappel à la fermeture"
    bool barVisible = false;
    int barWidth = BarStart;
    bool busy = false;

    // The toolbar button 11 and "Sauve&garde sur disquette" (Ctrl+G): a pending entry
    // saved, the reminder box as the menu's check mark stands.
    void open();
    // The quit sequence, "&Sauvegarde en quittant" being checked.
    void openAtQuit();
    void setDrive(const QString &text);
    // "OUI": BackupCopy. True when every file was copied (the program then ends).
    bool backupCopy();
    // Comd1: the window back to idle.
    void comd1();
    // "NON / Quitter", and the window's close box: the program ends.
    void non();
    // "Annuler": the window hidden, the program goes on.
    void annuler();
    // "Rappel à la fermeture" clicked: the menu's check mark follows, and the settings file
    // is written at once.
    void setReminder(bool checked);
    // "?".
    void aide();

Q_SIGNALS:
    // The bar grew in the middle of the copy: shown at once, not at the gesture's end.
    void progressed();

private:
    void show(bool reminder, bool fromQuit);
    void grow(int below);
    void copyFailed(int number);
    void end();

    const WindowContext &m_context;
    // Opened by the quit sequence, which has already saved the entry and the settings.
    bool m_fromQuit = false;
};
