#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class SearchBar;

// The search bar over the sheet on screen, shown while SearchBar says so: its field
// (TxtRecherche), the buttons of the next and the previous line found, and what was not found.
class SearchBarView : public QWidget
{
    Q_OBJECT

public:
    explicit SearchBarView(SearchBar &bar, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();

    SearchBar &m_bar;
    QLineEdit *m_text = nullptr;
    QLabel *m_status = nullptr;
};
