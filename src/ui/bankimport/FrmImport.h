#pragma once

#include "bankimport/CsvReader.h"
#include "bankimport/Statement.h"
#include "bankimport/StatementImport.h"
#include "ledger/LedgerLine.h"
#include "ui/WindowState.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct WindowContext;

// The import of a bank statement into the open account ("Fichiers" › "Importer un relevé
// bancaire…"): the file chosen, then a window previewing its operations as the sheet will
// hold them, one tick each, those the sheet already holds marked and unticked. "Importer"
// writes the ticked ones as the entry writes a typed operation, in one gesture that Ctrl+Z
// takes back whole; "Annuler" writes nothing.
class FrmImport : public WindowState
{
    Q_OBJECT

public:
    enum class Format
    {
        Ofx,
        Qif,
        Csv
    };
    // What a CSV column can be said to hold, in the order of the preview's choosers.
    enum class Column
    {
        Date,
        Label,
        Amount,
        Debit,
        Credit,
        Cheque,
        Memo,
        Category
    };
    struct Row
    {
        StatementLine line;
        LedgerLine fields; // as the sheet will hold them
        StatementImport::Presence presence = StatementImport::Presence::New;
        bool ticked = true;
    };

    explicit FrmImport(const WindowContext &context);

    static QString windowCaption(); // "Importer un relevé bancaire"
    static QString presentMark();   // "déjà présente"
    static QString filePattern();

    bool visible = false;
    QString fileName; // the statement's file name, without its folder
    Format format = Format::Csv;
    QList<Row> rows;
    int rowsRevision = 0; // counts each time the rows are made afresh (not a tick)
    QString readError;    // why the CSV could not be read with the columns chosen
    CsvLayout csvLayout;
    QStringList csvHeader;
    // QIF dates that read either way, and every CSV: the order of day and month is asked.
    bool dateOrderAsked = false;
    StatementText::DateOrder dateOrder = StatementText::DateOrder::DayFirst;

    qsizetype tickedCount() const;
    qsizetype presentCount() const;
    // "20 opérations, 5 déjà présentes, 15 à importer"
    QString summary() const;
    bool canImport() const { return tickedCount() > 0; }

    // The menu item: the file chooser, then the preview. False when nothing is shown.
    bool open();
    // The file chosen: read, matched and previewed; a file that cannot be read is said, and
    // nothing is shown.
    bool openFile(const QString &path);
    void setTicked(qsizetype row, bool ticked);
    void setColumn(Column column, int index); // -1: none
    int column(Column column) const;
    void setSeparator(QChar separator);
    void setDateOrder(StatementText::DateOrder order);
    // "Importer": writes the ticked operations. False when nothing was written.
    bool importer();
    // "Annuler", or the window closed.
    void annuler();

private:
    void reread();
    QString refusal() const;
    bool abandon(const QString &why);

    const WindowContext &m_context;
    QByteArray m_bytes;
    QString m_account; // the account the preview was made for
};
