#pragma once

#include <QStringList>
#include <QWidget>

class FrmCalend;
class MonthGridView;
class QGroupBox;
class QLabel;
class QListWidget;

// The calendar window on screen: a window of its own beside the main one, shown while
// FrmCalend says so, with the year list, the four buttons, the twelve month panels in three
// rows of four and the planned-operations panel laid over them; it forwards the user's
// gestures to FrmCalend and repaints once for each of its notices.
class FrmCalendView : public QWidget
{
    Q_OBJECT

public:
    FrmCalendView(FrmCalend &calend, QWidget *mainWindow);

    MonthGridView *month(int month) const { return m_months[month - 1]; }
    // How many times the window rendered FrmCalend's state.
    int renderCount() const { return m_renders; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildYearColumn();
    QWidget *buildMonths();
    void buildPanel();
    void render();
    void showOnScreen();

    FrmCalend &m_calend;
    QListWidget *m_list1 = nullptr;
    MonthGridView *m_months[12] = {};
    QGroupBox *m_frame1 = nullptr;
    QListWidget *m_list2 = nullptr;
    QLabel *m_label1 = nullptr;
    QStringList m_list2Lines;
    bool m_shown = false;
    bool m_rendering = false;
    int m_renders = 0;
};
