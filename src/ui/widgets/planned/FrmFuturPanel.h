#pragma once

#include <QFrame>

class FilteredLineEdit;
class FrmFutur;
class QComboBox;
class QLabel;
class QPushButton;

// The planned-entry panel of the planned-operations window: renders the panel's fields of
// FrmFutur and forwards typing, clicks and choices to it.
class FrmFuturPanel : public QFrame
{
    Q_OBJECT

public:
    explicit FrmFuturPanel(FrmFutur &futur, QWidget *parent = nullptr);

    void render();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    FilteredLineEdit *amountBox(int field);
    FilteredLineEdit *euroBox(int box);
    QComboBox *choice(int index);

    FrmFutur &m_futur;
    FilteredLineEdit *m_txtfutur[5] = {};
    FilteredLineEdit *m_txteuro[5] = {};
    QComboBox *m_combfutur[4] = {};
    QLabel *m_labfutur8 = nullptr;
    QWidget *m_euroRow = nullptr;
    bool m_rendering = false;
};
