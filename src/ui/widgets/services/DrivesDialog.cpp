#include "ui/widgets/services/DrivesDialog.h"

#include "core/TextFile.h"

#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

DrivesDialog::DrivesDialog(DriveMap &drives, QWidget *parent) : QDialog(parent), m_drives(drives)
{
    setObjectName(QStringLiteral("FrmLecteurs"));
    setWindowTitle(QStringLiteral("Lecteurs"));
    auto *column = new QVBoxLayout(this);
    auto *explanation = new QLabel(
        QStringLiteral("Chaque lettre de lecteur (« A » pour l'archivage, celle de la sauvegarde) "
                       "désigne un dossier : une clé USB ou un disque branché, ou tout autre "
                       "dossier. Une lettre sans dossier n'est pas un lecteur."));
    explanation->setWordWrap(true);
    column->addWidget(explanation);

    auto *grid = new QGridLayout;
    auto *letterLabel = new QLabel(QStringLiteral("Lecteur :"));
    m_letter = new QComboBox;
    m_letter->setObjectName(QStringLiteral("CboLettre"));
    for (char c = 'A'; c <= 'Z'; ++c)
        m_letter->addItem(QString(QChar::fromLatin1(c)));
    letterLabel->setBuddy(m_letter);
    grid->addWidget(letterLabel, 0, 0);
    grid->addWidget(m_letter, 0, 1);
    auto *folderLabel = new QLabel(QStringLiteral("Dossier :"));
    m_folder = new QComboBox;
    m_folder->setObjectName(QStringLiteral("CboDossier"));
    m_folder->setEditable(true);
    // A folder's name is the user's to type: the volumes are offered in a list under the
    // field, never written into it, and a name that differs from one only by case is another
    // folder. Enter saves the typing as it is, without adding it to the volumes offered.
    m_folder->setInsertPolicy(QComboBox::NoInsert);
    m_folder->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_folder->completer()->setCaseSensitivity(Qt::CaseSensitive);
    m_folder->setMinimumWidth(320);
    folderLabel->setBuddy(m_folder);
    auto *browse = new QPushButton(QStringLiteral("Parcourir…"));
    browse->setObjectName(QStringLiteral("CmdParcourir"));
    grid->addWidget(folderLabel, 1, 0);
    grid->addWidget(m_folder, 1, 1);
    grid->addWidget(browse, 1, 2);
    column->addLayout(grid);

    auto *mappedLabel = new QLabel(QStringLiteral("Lecteurs définis :"));
    m_mapped = new QListWidget;
    m_mapped->setObjectName(QStringLiteral("ListLecteurs"));
    mappedLabel->setBuddy(m_mapped);
    m_mapped->setAccessibleName(QStringLiteral("Lecteurs définis"));
    column->addWidget(mappedLabel);
    column->addWidget(m_mapped, 1);

    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Enregistrer"));
    save->setObjectName(QStringLiteral("CmdEnregistrer"));
    auto *unmap = new QPushButton(QStringLiteral("Retirer"));
    unmap->setObjectName(QStringLiteral("CmdRetirer"));
    auto *close = new QPushButton(QStringLiteral("Fermer"));
    close->setObjectName(QStringLiteral("CmdFermer"));
    // Enter in a field saves, rather than opening the folder chooser that stands after it.
    save->setDefault(true);
    buttons->addWidget(save);
    buttons->addWidget(unmap);
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addLayout(buttons);

    connect(m_letter, &QComboBox::currentIndexChanged, this, &DrivesDialog::letterChosen);
    connect(browse, &QPushButton::clicked, this, &DrivesDialog::browse);
    connect(save, &QPushButton::clicked, this, &DrivesDialog::save);
    connect(unmap, &QPushButton::clicked, this, &DrivesDialog::unmap);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // A row chosen (clicked, or moved to with the arrows) brings its letter; the row the list
    // makes current when Tab brings the focus to it is not a choice, and must not replace the
    // letter and folder being typed.
    connect(m_mapped, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = m_mapped->selectedItems();
        const int row = chosen.isEmpty() ? -1 : m_mapped->row(chosen.first());
        if (row >= 0 && row < m_drives.letters().size())
            m_letter->setCurrentText(m_drives.letters().at(row));
    });
    render();
    letterChosen();
}

void DrivesDialog::letterChosen()
{
    // The volumes mounted now come first, then the folder the letter stands for.
    m_folder->clear();
    m_folder->addItems(
        DriveMap::mountedVolumes(DriveMap::volumeRoots(qEnvironmentVariable("USER"))));
    const QString mapped = m_drives.folder(m_letter->currentText());
    m_folder->setCurrentText(mapped);
}

void DrivesDialog::browse()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Dossier du lecteur ") + m_letter->currentText(),
        m_folder->currentText().isEmpty() ? QDir::homePath() : m_folder->currentText());
    if (!chosen.isEmpty())
        m_folder->setCurrentText(chosen);
}

void DrivesDialog::save()
{
    const QString folder = QDir::cleanPath(m_folder->currentText().trimmed());
    if (m_folder->currentText().trimmed().isEmpty() || !QDir::isAbsolutePath(folder)) {
        QMessageBox::warning(this, QStringLiteral("Lecteurs"),
                             QStringLiteral("Indiquez le chemin complet d'un dossier."));
        return;
    }
    if (!TextFile::canEncode(folder)) {
        QMessageBox::warning(this, QStringLiteral("Lecteurs"),
                             QStringLiteral("Ce chemin contient des caractères que le fichier des "
                                            "options ne peut pas garder : choisissez un dossier "
                                            "dont le nom s'écrit en caractères occidentaux."));
        return;
    }
    if (!m_drives.map(m_letter->currentText(), folder))
        QMessageBox::critical(this, QStringLiteral("Lecteurs"),
                              QStringLiteral("Les options n'ont pas pu être enregistrées."));
    render();
}

void DrivesDialog::unmap()
{
    if (!m_drives.map(m_letter->currentText(), QString()))
        QMessageBox::critical(this, QStringLiteral("Lecteurs"),
                              QStringLiteral("Les options n'ont pas pu être enregistrées."));
    m_folder->setCurrentText(QString());
    render();
}

void DrivesDialog::render()
{
    m_mapped->clear();
    for (const QString &letter : m_drives.letters())
        m_mapped->addItem(letter + QStringLiteral(" :  ") + m_drives.folder(letter));
}

void WidgetDrives::configure()
{
    DrivesDialog dialog(*this, m_parent);
    dialog.exec();
}
