#pragma once

#include <QWidget>

class FrmGene;
class FilteredLineEdit;
class QLabel;
class QLineEdit;

// The entry panel's second-currency row: Label33, then Txteuro(3) under the debit,
// Txteuro(4) under the credit and Txteuro(5) under the balance.
class EuroEntryRow : public QWidget
{
    Q_OBJECT

public:
    explicit EuroEntryRow(FrmGene &gene, QWidget *parent = nullptr);

private:
    FilteredLineEdit *amountField(int field);
    void render();

    FrmGene &m_gene;
    QLabel *m_label33 = nullptr;
    FilteredLineEdit *m_debit = nullptr;
    FilteredLineEdit *m_credit = nullptr;
    QLineEdit *m_balance = nullptr;
};

// The account's final balance in the second currency, beside LabResultat: Label25, Txteuro(2).
class EuroResultView : public QWidget
{
    Q_OBJECT

public:
    explicit EuroResultView(FrmGene &gene, QWidget *parent = nullptr);

private:
    void render();

    FrmGene &m_gene;
    QLabel *m_label25 = nullptr;
    QLineEdit *m_result = nullptr;
};
