#pragma once

#include <QDate>
#include <QString>
#include <optional>

// One planned operation as one line of Cfdat/Futur.dat, 132 columns without separators:
// due date (12, left), periodicity (12, left), label (24, left), debit and credit (13 each,
// right), account to debit (34, right), account to credit (24, right). Every field is read
// as the text of its columns with the blanks around it removed, so a line shortened or
// lengthened by hand still reads field by field.
struct PlannedOperation
{
    static constexpr int DateWidth = 12;
    static constexpr int PeriodicityWidth = 12;
    static constexpr int LabelWidth = 24;
    static constexpr int AmountWidth = 13;
    static constexpr int DebitAccountWidth = 34;
    static constexpr int CreditAccountWidth = 24;
    static constexpr int LineWidth = 132;

    static constexpr int DateLimit = 10;
    static constexpr int PeriodicityLimit = 11;
    static constexpr int TextLimit = 22; // label and account names
    static constexpr int AmountLimit = 10;

    enum class Kind
    {
        None, // no account: nothing to execute
        Credit,
        Debit,
        Transfer
    };

    QString date;
    QString periodicity;
    QString label;
    QString debit;
    QString credit;
    QString debitAccount;
    QString creditAccount;

    // Whether an amount field holds what the panel's amount boxes let through: digits and
    // one point at most, AmountLimit characters at most (empty reads as 0). A file edited by
    // hand can hold anything else ("abc", "-5,0"), which is never entered in a sheet.
    static bool isAmountText(QStringView text);

    static PlannedOperation read(QStringView line);
    // The fields filled to their widths. Texts are taken as they stand: the panel cuts them.
    QString line() const;

    Kind kind() const;
    // The due date when the date field reads as one.
    std::optional<QDate> dueDate() const;

    // The field of a line the due check and the sort read.
    static std::optional<QDate> dueDateOf(QStringView line);
};
