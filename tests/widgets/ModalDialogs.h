#pragma once

#include "support/FakeServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

// The scripted answers of FakeDialogs, given the way a real box gives them: while it is open
// it is the active window and holds the keyboard focus, so the field the user was typing in
// loses the focus first and gets it back when the box closes. Widgets that act on losing the
// focus are caught acting in the middle of a question.
class ModalDialogs : public Dialogs
{
public:
    explicit ModalDialogs(FakeDialogs &script) : m_script(script)
    {
        auto *layout = new QVBoxLayout(&m_box);
        layout->addWidget(new QLineEdit(&m_box));
        m_box.setWindowTitle(QStringLiteral("box"));
    }

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        QWidget *window = QApplication::activeWindow();
        if (!window)
            return m_script.message(text, title, icon, buttons);
        m_box.show();
        QApplication::setActiveWindow(&m_box);
        const Answer answer = m_script.message(text, title, icon, buttons);
        m_box.hide();
        QApplication::setActiveWindow(window);
        return answer;
    }
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial) override
    {
        return m_script.input(prompt, title, initial);
    }
    QString chooseFile(const QString &title, const QString &folder, const QString &pattern) override
    {
        return m_script.chooseFile(title, folder, pattern);
    }

private:
    FakeDialogs &m_script;
    QWidget m_box;
};
