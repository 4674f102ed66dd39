#pragma once

#include "ui/main/EntryPanel.h"

#include <QFrame>

class ColumnHeading;
class QComboBox;
class QKeyEvent;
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
    // The least size: the fields wrapped into two rows. Wider than `oneRowWidth`, they stand
    // on one row.
    QSize minimumSizeHint() const override;
    int oneRowWidth() const { return m_oneRowWidth; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A place in the grid.
    struct Cell
    {
        int row, column, rowSpan, columnSpan;
    };
    struct Placement
    {
        QWidget *widget;
        Cell oneRow, wrapped;
    };

    void place(QWidget *widget, Cell oneRow, Cell wrapped);
    void arrange(bool wrapped);
    void measure();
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
    QList<ColumnHeading *> m_headings;
    QList<Placement> m_cells;
    bool m_wrapped = false;
    int m_oneRowWidth = 0;
    int m_wrappedWidth = 0;
    bool m_rendering = false;
};
