#pragma once

#include "ui/EntryPanel.h"

#include <QFrame>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The entry panel on screen (Frame5): renders the entry's fields and forwards every key,
// click, focus change and edit to the logic, which decides what a field takes.
class EntryPanelView : public QFrame
{
    Q_OBJECT

public:
    explicit EntryPanelView(EntryPanel &entry, QWidget *parent = nullptr);

    void render();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildFields();
    void buildHeadings();
    void setTabOrder();
    QComboBox *makeCombo(const QString &name, EntryPanel::Combo combo, bool editable);
    int fieldOf(QObject *watched) const;
    bool filterKey(EntryPanel::Field field, QLineEdit *edit, QKeyEvent *key);
    void edited(EntryPanel::Field field, const QString &text);
    void renderCombo(QComboBox *combo, const QStringList &items, const QString &text);

    EntryPanel &m_entry;
    QLineEdit *m_txt[EntryPanel::FieldCount] = {};
    QComboBox *m_combo[4] = {}; // Combo1 to Combo3, by their numbers
    QPushButton *m_cmdSave = nullptr;
    QList<QLabel *> m_headings;
    bool m_rendering = false;
};
