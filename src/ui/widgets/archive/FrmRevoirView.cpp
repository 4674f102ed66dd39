/*
 * Shows FrmRevoir as a chooser of drive, folder and file, with the resulting path in an edit box.
 * A choice in a list is passed to FrmRevoir, whose changed signal brings render(); that refills
 * all the lists and shows or hides the window. The file lists are never changed directly by a
 * click. The class also makes the return button, which stands outside this window and runs a
 * command of the CommandTable.
 */
#include "ui/widgets/archive/FrmRevoirView.h"

#include "ui/CommandTable.h"
#include "ui/archive/FrmRevoir.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

FrmRevoirView::FrmRevoirView(FrmRevoir &chooser, CommandTable &commands, QWidget *parent)
    : QDialog(parent), m_chooser(chooser)
{
    setObjectName(QStringLiteral("FrmRevoir"));
    setWindowTitle(FrmRevoir::caption());
    setModal(true);
    auto *column = new QVBoxLayout(this);
    auto *instruction = new QLabel(FrmRevoir::instruction());
    instruction->setWordWrap(true);
    column->addWidget(instruction);

    auto *grid = new QGridLayout;
    auto *driveLabel = new QLabel(QStringLiteral("Lecteur :"));
    m_drive1 = new QComboBox;
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    driveLabel->setBuddy(m_drive1);
    grid->addWidget(driveLabel, 0, 0);
    grid->addWidget(m_drive1, 1, 0);
    auto *folderLabel = new QLabel(QStringLiteral("Dossiers :"));
    m_dir1 = new QListWidget;
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    folderLabel->setBuddy(m_dir1);
    // A list is not named by its label's buddy: the screen reader is told the caption.
    m_dir1->setAccessibleName(QStringLiteral("Dossiers"));
    m_folder = new QLabel;
    m_folder->setObjectName(QStringLiteral("LabDossier"));
    m_folder->setWordWrap(true);
    grid->addWidget(folderLabel, 2, 0);
    grid->addWidget(m_folder, 3, 0);
    grid->addWidget(m_dir1, 4, 0);
    auto *fileLabel = new QLabel(QStringLiteral("Fichiers (*.dth) :"));
    m_file1 = new QListWidget;
    m_file1->setObjectName(QStringLiteral("File1"));
    fileLabel->setBuddy(m_file1);
    m_file1->setAccessibleName(QStringLiteral("Fichiers (*.dth)"));
    grid->addWidget(fileLabel, 2, 1);
    // The file list spans two rows, so it stands beside both the folder's name and the folder
    // list.
    grid->addWidget(m_file1, 3, 1, 2, 1);
    column->addLayout(grid, 1);

    auto *pathLabel = new QLabel(FrmRevoir::pathLabel());
    m_text1 = new QLineEdit;
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAlignment(Qt::AlignCenter);
    pathLabel->setBuddy(m_text1);
    column->addWidget(pathLabel);
    column->addWidget(m_text1);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("CmdOk"));
    auto *cancel = new QPushButton(QStringLiteral("annuler"));
    cancel->setObjectName(QStringLiteral("CmdAnnuler"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    resize(560, 420);

    connect(m_drive1, &QComboBox::activated, this, [this](int index) {
        if (!m_rendering)
            m_chooser.chooseDrive(index);
    });
    connect(m_dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (!m_rendering)
            m_chooser.chooseFolder(item->text());
    });
    connect(m_file1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (!m_rendering)
            m_chooser.chooseFile(item->text());
    });
    // A click chooses a file; activating it, by a double-click for instance, chooses it and
    // confirms at once.
    connect(m_file1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (m_rendering)
            return;
        // If this brings a changed signal, render() clears the list and deletes the item, so the
        // item must not be used after this call.
        m_chooser.chooseFile(item->text());
        m_chooser.ok();
    });
    connect(m_text1, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_chooser.setPath(text); });
    connect(ok, &QPushButton::clicked, this, [this] { m_chooser.ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_chooser.annuler(); });

    // Made without a parent: until the layout of another window takes it in, showing it would open
    // it as a window of its own.
    m_return = new QPushButton(FrmRevoir::returnText());
    m_return->setObjectName(QStringLiteral("CmdRetour"));
    m_return->hide();
    // The table is captured by reference and must outlive the button.
    connect(m_return, &QPushButton::clicked, this,
            [&commands] { commands.run(QStringLiteral("CmdRetour")); });

    connect(&chooser, &FrmRevoir::changed, this, &FrmRevoirView::render);
    render();
}

void FrmRevoirView::render()
{
    // Guards the handlers of the three lists while they are emptied and filled again.
    m_rendering = true;
    // The drives, folders and files are rebuilt whole at each change, so the lists keep neither
    // their scroll position nor their selection from one render to the next.
    m_drive1->clear();
    for (const FrmRevoir::Drive &d : m_chooser.drive1)
        m_drive1->addItem(d.name);
    m_drive1->setCurrentIndex(m_chooser.driveIndex);
    m_folder->setText(m_chooser.folder);
    m_dir1->clear();
    m_dir1->addItems(m_chooser.dir1);
    m_file1->clear();
    m_file1->addItems(m_chooser.file1);
    // Left alone when equal, as it is while the user types: setText() would send the cursor to the
    // end.
    if (m_text1->text() != m_chooser.text1)
        m_text1->setText(m_chooser.text1);
    // Follows reviewing() and not visible, so the button can stay on after the chooser has been
    // put away.
    m_return->setVisible(m_chooser.reviewing());
    if (m_chooser.visible && !isVisible()) {
        if (QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
        show();
        raise();
        activateWindow();
    } else if (!m_chooser.visible && isVisible()) {
        hide();
    }
    m_rendering = false;
}

// annuler() is called only while the chooser is still visible, so closing a window already put
// away cancels nothing.
void FrmRevoirView::closeEvent(QCloseEvent *event)
{
    if (m_chooser.visible)
        m_chooser.annuler();
    event->accept();
}

// Both keys are taken before QDialog sees them, because it would dismiss the window on Escape
// without telling FrmRevoir. Enter on a focused button does not come this way: in a dialog the
// button takes it as a click, so Enter on "annuler" still cancels.
void FrmRevoirView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_chooser.annuler();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_chooser.ok();
        return;
    }
    QDialog::keyPressEvent(event);
}
