#pragma once

#include "ui/WindowState.h"

#include <QString>

struct WindowContext;

// The access-code window FrmPass, headless: asked at start-up when a code is stored, and
// opened from the main window to set, change or remove the code. The code typed is held
// here only while the window is open, and never shown nor logged: the box shows stars.
class FrmPass : public WindowState
{
    Q_OBJECT

public:
    explicit FrmPass(const WindowContext &context);

    static QString instruction();  // the text asking for the code
    static QString newCodeText();  // the text shown when no code is stored yet
    static QString weakFormText(); // the earlier form opened: a new code is asked
    static constexpr int MaxLength = 10;

    // Keys in the code box: letters A-Z, a-z and digits (backspace and deletions pass).
    static bool acceptInput(const QString &inserted);

    // The start-up question: no "Annuler", so the right code or the end of the program.
    void askAtStartup();
    // "Outils" › "Code d'Accès" and the toolbar's "Code d'accès": with "Annuler".
    void openFromMain();
    // Whether the right code was given (at the key or to change it) since the start-up asked.
    bool accessGranted() const { return m_granted; }

    // The user's edit of the code box Text1; what the filter lets through is kept.
    void setText1(const QString &text);
    const QString &text1() const { return m_text1; }

    void keyClicked();     // the key picture, the "Clé"
    void enterPressed();   // Enter in the window
    void changerClicked(); // "Changer de code"
    void validezClicked(); // "Validez"
    void quitterClicked(); // "Quitter"
    void annulerClicked(); // "Annuler"
    void aideClicked();    // " ?"
    // Escape, or the window closed by the desktop: "Annuler" when it is there, else "Quitter".
    void escapePressed();

    bool visible = false;
    bool modal = false;
    QString label1 = instruction();
    bool cleVisible = true;
    bool changerVisible = true;
    bool validezVisible = false;
    bool annulerVisible = false; // "Quitter" stands in its place when it is hidden

Q_SIGNALS:
    // The code box is to take the keyboard focus.
    void focusRequested();

private:
    void registerCommands();
    void load();
    void close();
    void focusText1();
    // The earlier form opened: it is said to be weak and a new code is asked, the window
    // turned to the choice of a code; "Annuler" keeps the earlier form as it is.
    void askForNewCode();
    // What the user is told when line 14 holds nothing a code can be checked against.
    QString unreadableText() const;
    void saveKod(const QString &stored);

    const WindowContext &m_context;
    QString m_codBank; // the stored form as the window found it
    QString m_text1;
    QString m_text2; // the first entry of a new code, waiting for its confirmation
    bool m_granted = false;
};
