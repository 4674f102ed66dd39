#pragma once

#include "app/DriveMap.h"

#include <QDialog>

class QComboBox;
class QListWidget;

// The options dialog "Lecteurs": which folder each drive letter stands for, a mounted
// removable volume found now or any folder.
class DrivesDialog : public QDialog
{
    Q_OBJECT

public:
    DrivesDialog(DriveMap &drives, QWidget *parent);

private:
    void letterChosen();
    void browse();
    void save();
    void unmap();
    void render();

    DriveMap &m_drives;
    QComboBox *m_letter = nullptr;
    QComboBox *m_folder = nullptr;
    QListWidget *m_mapped = nullptr;
};

// The drives service of the program: the map of the options, set through the dialog.
class WidgetDrives : public DriveMap
{
public:
    using DriveMap::DriveMap;
    void setParent(QWidget *parent) { m_parent = parent; }
    void configure() override;

private:
    QWidget *m_parent = nullptr;
};
