/*
 * Asks for the access code, at start-up or from the main window, and lets the user change or
 * remove it. Both openings go through load, which takes the stored code into m_codBank and shows
 * either the key, for a code to check, or "Validez", for a code to choose. keyClicked and
 * changerClicked compare what was typed with m_codBank and set m_granted when it is right.
 * validezClicked takes the new code in two passes, holding the first in m_text2, and saveKod
 * records it.
 */
#include "ui/access/FrmPass.h"

#include "app/AccessCode.h"
#include "app/Book.h"
#include "app/Settings.h"
#include "core/DataFiles.h"
#include "core/Dialogs.h"
#include "core/Help.h"
#include "ui/CommandTable.h"
#include "ui/MainWindow.h"
#include "ui/WindowContext.h"

namespace {

using Icon = Dialogs::Icon;

// Refused characters are dropped before the length is counted, so they use up no room. For
// example, MaxLength + 2 characters with one refused leave MaxLength + 1, and the last accepted
// one is cut.
QString keptCharacters(const QString &text)
{
    QString kept;
    for (QChar c : text)
        if (AccessCode::isCodeCharacter(c) && kept.size() < FrmPass::MaxLength)
            kept.append(c);
    return kept;
}

} // namespace

QString FrmPass::instruction()
{
    return QStringLiteral("L'accès des comptes est protègé ,Veuillez rentrer votre code , SVP ") +
           u'"' + QStringLiteral(" suivi d'un click sur la Clé");
}

QString FrmPass::newCodeText()
{
    return QStringLiteral(" Vous allez sécuriser vos comptes avec un nouveau code, Prenez en "
                          "note avant de valider");
}

QString FrmPass::weakFormText()
{
    return QStringLiteral("Votre code d'accès est encore enregistré sous une forme ancienne et "
                          "peu sûre : d'autres codes que le vôtre ouvrent aussi vos comptes.\n"
                          "Choisissez un nouveau code : tapez-le, « Validez », puis tapez-le une "
                          "seconde fois et « Validez » encore.\n« Annuler » garde pour cette "
                          "fois le code actuel, tel quel.");
}

// The text sends the user to the 15th line of the settings file, so it has to follow any change in
// where Settings::AccessCode is kept.
QString FrmPass::unreadableText() const
{
    return QStringLiteral("Le code d'accès enregistré dans le fichier ") +
           m_context.book.dir().path(DataFiles::settings()) +
           QStringLiteral(" ne peut pas être lu : il est abîmé, et aucun code ne peut ouvrir vos "
                          "comptes.\nPour retirer ce code, ouvrez ce fichier avec un éditeur de "
                          "texte, videz sa 15e ligne (celle qui suit la ligne « [Ini] ») sans "
                          "toucher aux autres et enregistrez-le : Tirelyx s'ouvrira alors sans "
                          "code, et « Outils › Code d'Accès » vous en fera choisir un nouveau.");
}

FrmPass::FrmPass(const WindowContext &context) : WindowState(context.book), m_context(context)
{
    registerCommands();
}

// The commands capture this window, so they must not be run once it is destroyed. The toolbar
// button saves an entry in progress before opening the window; the menu item opens it directly.
void FrmPass::registerCommands()
{
    Command menu = Command::menuItem(QStringLiteral("MnuOutils"), 10, QStringLiteral("MnuCode"),
                                     QStringLiteral("Code d'Accès"));
    menu.run = Command::always([this] { openFromMain(); });
    m_context.commands.add(menu);

    Command button =
        Command::button(12, 70, QStringLiteral("Code d'accès"), QStringLiteral("code"));
    button.run = Command::always([this] {
        m_context.main.savePendingEntry();
        openFromMain();
    });
    m_context.commands.add(button);
}

// One refused character turns down the whole insertion, whereas setText1 filters its text and
// keeps the rest. An empty insertion passes.
bool FrmPass::acceptInput(const QString &inserted)
{
    for (QChar c : inserted)
        if (!AccessCode::isCodeCharacter(c))
            return false;
    return true;
}

void FrmPass::askAtStartup()
{
    m_granted = false;
    // Without "Annuler", Escape quits the program instead of just closing the window.
    annulerVisible = false;
    modal = true;
    load();
    // No code could open it: the program ends at once rather than refuse each one typed.
    if (!AccessCode::isReadable(m_codBank)) {
        close();
        m_context.main.endProgram();
    }
}

void FrmPass::openFromMain()
{
    annulerVisible = true;
    modal = false;
    load();
}

void FrmPass::load()
{
    // Read again at each opening, because the other methods empty or outdate this copy. An empty
    // line means that no code is set, and that alone decides which buttons show.
    m_codBank = m_context.book.settings().line(Settings::AccessCode);
    m_text1.clear();
    m_text2.clear();
    const bool stored = !m_codBank.isEmpty();
    changerVisible = stored;
    cleVisible = stored;
    validezVisible = !stored;
    label1 = stored ? instruction() : newCodeText();
    visible = true;
    notifyChanged();
    // Both openings give this message, but only askAtStartup then ends the program; opened from
    // the main window, the panel stays up.
    if (!AccessCode::isReadable(m_codBank))
        m_context.dialogs().inform(unreadableText(), QStringLiteral("Code d'accès"),
                                   Icon::Critical);
    focusText1();
}

void FrmPass::close()
{
    m_text1.clear();
    m_text2.clear();
    visible = false;
    notifyChanged();
}

void FrmPass::focusText1()
{
    Q_EMIT focusRequested();
}

void FrmPass::setText1(const QString &text)
{
    m_text1 = keptCharacters(text);
    notifyChanged();
}

// Reached once the right code was given but is stored in the old form. Access is granted first, so
// that "Annuler" can close the window and keep the current code. Making that button visible also
// changes Escape, which at start-up would have quit.
void FrmPass::askForNewCode()
{
    m_granted = true;
    m_text1.clear();
    m_text2.clear();
    cleVisible = false;
    changerVisible = false;
    validezVisible = true;
    annulerVisible = true;
    label1 = newCodeText();
    notifyChanged();
    m_context.dialogs().inform(weakFormText(), QStringLiteral("Code"), Icon::Exclamation);
    focusText1();
}

// Both places must receive the same value: the main window's copy goes into the next write of the
// settings, and the settings line is what load reads when this window opens again.
void FrmPass::saveKod(const QString &stored)
{
    m_context.main.setLabKod(stored);
    m_context.book.settings().setLine(Settings::AccessCode, stored);
}

void FrmPass::keyClicked()
{
    // A wrong code ends the program even when the window was opened from the main window.
    if (!AccessCode::matches(m_codBank, m_text1)) {
        m_context.playCue(QStringLiteral("MisImpos.wav"));
        m_context.dialogs().inform(QStringLiteral("Erreur de code, accès interdit"),
                                   QStringLiteral("Accès refusé"), Icon::Critical);
        close();
        m_context.main.endProgram();
        return;
    }
    m_context.playCue(QStringLiteral("Save.wav"));
    // Tested only after the match, so the change of form is offered to someone who knows the code.
    if (AccessCode::isOldForm(m_codBank)) {
        askForNewCode();
        return;
    }
    m_granted = true;
    close();
}

void FrmPass::enterPressed()
{
    // Enter gives what the window asks for: a new code where "Validez" stands, else the key.
    if (validezVisible)
        validezClicked();
    else
        keyClicked();
}

void FrmPass::changerClicked()
{
    Dialogs &dialogs = m_context.dialogs();
    if (m_text1.isEmpty() && !m_codBank.isEmpty()) {
        dialogs.inform(QStringLiteral(" Veuillez  rentrer le code actuel SVP."), {},
                       Icon::Exclamation);
        focusText1();
        return;
    }
    if (!AccessCode::matches(m_codBank, m_text1)) {
        m_context.playCue(QStringLiteral("MisImpos.wav"));
        dialogs.inform(QStringLiteral("code erronné"), {}, Icon::Critical);
        return;
    }
    // The right code was given: at start-up, the program opens once the new one is set.
    m_granted = true;
    validezVisible = true;
    changerVisible = false;
    // Emptied so that the current code just typed is not taken by "Validez" as the first entry of
    // the new one.
    m_text1.clear();
    notifyChanged();
    dialogs.inform(QStringLiteral("Rentrez le nouveau code ,(ou laisser le en blanc pour le "
                                  "supprimer),et  Validez"));
    focusText1();
}

void FrmPass::validezClicked()
{
    Dialogs &dialogs = m_context.dialogs();
    // Only this window's copy goes. The settings line stands until saveKod, so closing the window
    // between the two passes leaves the old code in force.
    m_codBank.clear();
    if (m_text1.isEmpty()) {
        m_text2.clear();
        dialogs.inform(QStringLiteral("Attention ,Vos Comptes ne sont plus protègés."),
                       QStringLiteral("Code"), Icon::Exclamation);
        m_context.playCue(QStringLiteral("Save.wav"));
        saveKod({});
        close();
        return;
    }
    // An empty m_text2 marks the first pass: the text moves there and the field is cleared for the
    // second. If the second text equals it, the code is stored; if not, both are emptied and the
    // next "Validez" is a first pass again.
    if (m_text2.isEmpty()) {
        m_text2 = m_text1;
        m_text1.clear();
        notifyChanged();
        const QString confirm = QStringLiteral("SVP ,Veuillez confirmer votre code");
        dialogs.inform(confirm, QStringLiteral("Code"), Icon::Exclamation);
        focusText1();
        return;
    }
    if (m_text1 != m_text2) {
        m_text1.clear();
        m_text2.clear();
        notifyChanged();
        dialogs.inform(QStringLiteral("Ce code est différent du premier, veuillez recommencer ."),
                       QStringLiteral("Erreur"), Icon::Critical);
        focusText1();
        return;
    }
    // An empty result means failure and must not reach saveKod, where an empty line would remove
    // the protection.
    const QString stored = AccessCode::store(m_text1);
    if (stored.isEmpty()) {
        // The code that stood before is kept, in memory and in the file.
        dialogs.inform(QStringLiteral("Le code n'a pas pu être enregistré : la mémoire manque "
                                      "pour le chiffrer. L'ancien code reste en place."),
                       QStringLiteral("Erreur"), Icon::Critical);
        close();
        return;
    }
    dialogs.inform(QStringLiteral("Votre nouveau code est enregistré"), QStringLiteral("Code"),
                   Icon::Exclamation);
    saveKod(stored);
    m_context.playCue(QStringLiteral("Save.wav"));
    close();
}

void FrmPass::quitterClicked()
{
    m_codBank.clear();
    close();
    m_context.main.endProgram();
}

void FrmPass::annulerClicked()
{
    close();
}

void FrmPass::aideClicked()
{
    if (Help *help = m_context.services.help)
        help->show(Help::AccessCode);
}

// Follows the button on show: with "Annuler" it closes the window and changes nothing stored,
// without it the program ends.
void FrmPass::escapePressed()
{
    if (annulerVisible)
        annulerClicked();
    else
        quitterClicked();
}
