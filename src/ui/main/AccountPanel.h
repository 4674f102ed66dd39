#pragma once

#include "ui/WindowState.h"

#include <QString>
#include <QStringList>

struct WindowContext;

// The account panel (Frame2) "Créer un nouveau Compte ": creates and deletes accounts
// and folders. A folder is picked from an existing main account in List3, then named with
// its short name and the main account's abbreviation.
class AccountPanel : public WindowState
{
    Q_OBJECT

public:
    explicit AccountPanel(const WindowContext &context);

    static QString foldersHelp(); // the text of "Aide"

    bool visible = false;
    QString labCptFrs = QStringLiteral("Frs."); // caption of Text2: the entry currency
    QString labCptEur = QStringLiteral("Euro"); // caption of Text2E: the second currency

    QStringList list3; // every account and folder, in list order
    qsizetype list3Selected = -1;
    QString text1;                        // account name
    QString txtDossier;                   // folder short name, 8 characters
    QString txtBref;                      // abbreviation of the main account, 3 characters
    QString text2 = QStringLiteral("0");  // initial amount, entry currency, 10 characters
    QString text2E = QStringLiteral("0"); // initial amount, second currency
    bool txtDossierEnabled = false;
    bool txtBrefEnabled = false;
    bool amountsRed = false; // a negative initial amount shows Text2 and Text2E in red

    static constexpr int TxtDossierLimit = 8;
    static constexpr int TxtBrefLimit = 3;
    static constexpr int Text2Limit = 10;

    // The boxes the user types in.
    enum Box
    {
        Text1,
        TxtDossier,
        TxtBref,
        Text2,
        Text2E
    };
    // The user changed a box: its text taken as typed, shown at the next repaint.
    void boxEdited(Box box, const QString &text);

    // Menus "Comptes" › "Nouveau " and "&Listes" › "Comptes".
    void openForCreation();
    // Menu "Comptes" › "Supprimer un Compte".
    void openForDeletion();
    // A click on a name of List3.
    void list3Clicked(qsizetype row);
    // "Enregistrer" (Command1), also Enter in the panel.
    void command1();
    // "Supprimer" (CmdSupConte).
    void cmdSupConte();
    // "Fermer" (CmdCloseConte): the panel goes, and the sheet it put away comes back.
    void cmdCloseConte();
    // "Aide" (Command8): what folders are for.
    void command8();
    // A key released in Text2 / Text2E: the other box shows the converted amount, once the
    // box was typed in since (Tab pressed in one box is released in the other).
    void text2Released();
    void text2EReleased();
    // The keys the two amount boxes take: digits, ".", "-" (Backspace is let through).
    static bool acceptsAmountKey(QChar c);

private:
    void registerCommands();
    void hide();
    // The name to create from the fields, or an empty text after a refusal.
    QString nameToCreate();
    bool refuseName(const QString &name);
    void refuse(const QString &text, const QString &title);
    bool createAccount(const QString &name);
    qsizetype entryToDelete(const QString &name) const;
    void deleteAccount(qsizetype index);
    void clearFields();
    void closePanel();

    const WindowContext &m_context;
    // Text2 / Text2E typed in since their last conversion.
    bool m_text2Edited = false;
    bool m_text2EEdited = false;
};
