#include "ui/widgets/services/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon boxIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::Exclamation:
        return QMessageBox::Warning;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString titleOrDefault(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("Tirelyx") : title;
}

// A message box takes the width of its text, and the window manager cuts a longer title
// ("Abse…tion" over "Imprimer quoi ? "). A strut across the box's grid keeps it as wide as
// its title in a bold font, as title bars write it, with room for the bar's icon and buttons.
void makeRoomForTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont bold = box.font();
    bold.setBold(true);
    constexpr int BarIconAndButtons = 140;
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + BarIconAndButtons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

// A box stands over the window the user is working in (the planned operations, the access
// code), so that window stays in sight behind it and gets the keys back when the box closes;
// the main window when none of the program's is active.
QWidget *WidgetDialogs::owner() const
{
    QWidget *active = QApplication::activeWindow();
    // The about window is still the active one for a moment when the main window comes up:
    // a box over it would bring it back in front of the main window when it closes.
    if (!active || !active->isVisible() || active->objectName() == u"frmAbout")
        // Before the main window is up, a box over it would stand where the hidden window
        // lies: with no owner, it comes up in the middle of the screen.
        return m_parent && m_parent->isVisible() ? m_parent : nullptr;
    return active;
}

Dialogs::Answer WidgetDialogs::message(const QString &text, const QString &title, Icon icon,
                                       Buttons buttons)
{
    QMessageBox box(boxIcon(icon), titleOrDefault(title), text, QMessageBox::NoButton, owner());
    QPushButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr;
    switch (buttons) {
    case Buttons::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        break;
    case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(cancel);
        break;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
        if (buttons == Buttons::YesNoCancel)
            cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(buttons == Buttons::YesNoCancel ? cancel : no);
        break;
    }
    makeRoomForTitle(box);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked == yes && yes)
        return Answer::Yes;
    if (clicked == no && no)
        return Answer::No;
    if (clicked == ok && ok)
        return Answer::Ok;
    if (cancel)
        return Answer::Cancel;
    return yes ? Answer::No : Answer::Ok;
}

std::optional<QString> WidgetDialogs::input(const QString &prompt, const QString &title,
                                            const QString &initial)
{
    QInputDialog dialog(owner());
    dialog.setWindowTitle(titleOrDefault(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString WidgetDialogs::chooseFile(const QString &title, const QString &folder,
                                  const QString &pattern)
{
    return QFileDialog::getOpenFileName(owner(), titleOrDefault(title), folder, pattern);
}

QString WidgetDialogs::chooseSaveFile(const QString &title, const QString &folder,
                                      const QString &pattern)
{
    return QFileDialog::getSaveFileName(owner(), titleOrDefault(title), folder, pattern);
}
