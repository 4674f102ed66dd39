#pragma once

#include <QString>
#include <optional>

// Every question and message of the program goes through this service, so the window
// logic can be run and tested without a screen.
class Dialogs
{
public:
    enum class Icon
    {
        None,
        Critical,
        Exclamation,
        Question,
        Information
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    virtual ~Dialogs() = default;

    // A modal message box. An empty title shows the application title "Tirelyx".
    virtual Answer message(const QString &text, const QString &title, Icon icon,
                           Buttons buttons) = 0;
    // A modal input box; nullopt when the user cancels.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &initial) = 0;
    // A file chooser; an empty text when the user cancels.
    virtual QString chooseFile(const QString &title, const QString &folder,
                               const QString &pattern) = 0;
    // A chooser of a file to write (an export); an empty text when the user cancels. Where no
    // chooser of its own is given, the one of files to read stands for it.
    virtual QString chooseSaveFile(const QString &title, const QString &folder,
                                   const QString &pattern)
    {
        return chooseFile(title, folder, pattern);
    }

    // Shorthands for the common boxes.
    void inform(const QString &text, const QString &title = {}, Icon icon = Icon::None)
    {
        message(text, title, icon, Buttons::Ok);
    }
    bool askYesNo(const QString &text, const QString &title)
    {
        return message(text, title, Icon::Question, Buttons::YesNo) == Answer::Yes;
    }
};
