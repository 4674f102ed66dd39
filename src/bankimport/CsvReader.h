#pragma once

#include "Statement.h"
#include "StatementText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Which column of a bank's CSV holds what: a single signed amount, or a debit and a credit
// column. Columns count from 0; -1 is none. Kept per account in the program's options, as text.
struct CsvLayout
{
    QChar separator = u';';
    int date = -1;
    int label = -1;
    int amount = -1;
    int debit = -1;
    int credit = -1;
    int cheque = -1;
    int memo = -1;
    int category = -1;
    int mark = -1; // "P" ticked, "E" consolidated: what this program's own export writes
    StatementText::DateOrder order = StatementText::DateOrder::DayFirst;

    bool usable() const { return date >= 0 && (amount >= 0 || debit >= 0 || credit >= 0); }
    QString toText() const;
    static std::optional<CsvLayout> fromText(const QString &text);
    bool operator==(const CsvLayout &) const = default;
};

// A CSV statement as French banks write it: ";" or "," between fields, fields in double quotes
// where they hold one ("" for a quote), a header line first, amounts with a decimal comma or
// point, Windows-1252 or UTF-8 with or without its mark.
namespace CsvReader {

// The fields of each record, with the line of the file each starts on.
struct Records
{
    QList<QStringList> rows;
    QList<int> lines;
    int unterminatedQuote = 0; // the line of a quote never closed, or 0
};
Records records(const QString &text, QChar separator);

// The separator of the header line (";" unless "," or a tab is more frequent outside quotes).
QChar guessSeparator(const QString &text);
// The header's names, with the layout they suggest.
QStringList header(const QByteArray &bytes, QChar separator);
CsvLayout guess(const QByteArray &bytes);

// The operations of every record after the header.
Statement read(const QByteArray &bytes, const CsvLayout &layout);

} // namespace CsvReader
