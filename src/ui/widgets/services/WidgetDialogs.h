#pragma once

#include "core/Dialogs.h"

class QWidget;

// Message boxes, input boxes and file choosers on the screen, with French buttons.
// Question boxes take Enter as "Oui" and Escape as "Non".
class WidgetDialogs : public Dialogs
{
public:
    explicit WidgetDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer message(const QString &text, const QString &title, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial) override;
    QString chooseFile(const QString &title, const QString &folder,
                       const QString &pattern) override;
    QString chooseSaveFile(const QString &title, const QString &folder,
                           const QString &pattern) override;

private:
    // The window the user is in, else the main window: a box closed gives it the keys back.
    QWidget *owner() const;

    QWidget *m_parent;
};
