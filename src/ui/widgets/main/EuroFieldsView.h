#pragma once

#include <QObject>
#include <QWidget>

class EntryPanel;
class FilteredLineEdit;
class QGridLayout;
class QLabel;
class QLineEdit;

// The entry panel's second-currency row: Label33, then Txteuro(3) under the debit,
// Txteuro(4) under the credit and Txteuro(5) under the balance. The entry panel places the
// boxes in its own grid, so they line up with the fields they convert.
class EuroEntryRow : public QObject
{
    Q_OBJECT

public:
    struct Columns
    {
        int label, labelSpan, debit, credit, balance;
    };

    explicit EuroEntryRow(EntryPanel &entry, QWidget *parent = nullptr);
    void placeIn(QGridLayout *grid, int row, const Columns &columns);

private:
    FilteredLineEdit *amountField(int field);
    void render();

    EntryPanel &m_entry;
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
    explicit EuroResultView(EntryPanel &entry, QWidget *parent = nullptr);

private:
    void render();

    EntryPanel &m_entry;
    QLabel *m_label25 = nullptr;
    QLineEdit *m_result = nullptr;
};
