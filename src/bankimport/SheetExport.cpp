/*
 * Writes sheet lines out as CSV or QIF bytes. Both functions split each line with LedgerLine::read
 * and build one record from its fields: a row of fixed columns for CSV, a group of lines opened by
 * a code letter for QIF.
 */
#include "SheetExport.h"

#include "core/DateText.h"
#include "core/TextFile.h"
#include "ledger/LedgerLine.h"

namespace SheetExport {

namespace {

QString csvField(const QString &text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    // Inner quotes are doubled before the outer ones go on, or those would be doubled too: a;"b"
    // becomes "a;""b""".
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// "1250,50", or empty for nothing: a spreadsheet then sums the column as numbers.
QString decimalComma(Amount value)
{
    // Used for debit and credit only; the balance is formatted directly in csv(), so a zero
    // balance is still written.
    return value.isZero() ? QString() : value.format().replace(u'.', u',');
}

} // namespace

QByteArray csv(const QStringList &lines)
{
    // These nine names and the nine fields below must stay in the same order.
    QString out =
        QStringLiteral("Date;N° chèque;Libellé;Débit;Crédit;Pointage;Solde;Infos;Catégorie\r\n");
    for (const QString &line : lines) {
        const LedgerLine f = LedgerLine::read(line);
        const QStringList fields = {csvField(f.date),
                                    csvField(f.cheque),
                                    csvField(f.label),
                                    decimalComma(f.debitValue()),
                                    decimalComma(f.creditValue()),
                                    csvField(f.mark),
                                    f.balanceValue().format().replace(u'.', u','),
                                    csvField(f.info),
                                    csvField(f.category)};
        out += fields.join(u';') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

QByteArray qif(const QStringList &lines)
{
    QStringList out = {QStringLiteral("!Type:Bank")};
    for (const QString &line : lines) {
        const LedgerLine f = LedgerLine::read(line);
        out.append(u'D' + f.date);
        // Debit and credit merge into one signed amount: a debit of 1250.50 with no credit gives
        // minus 1250.50.
        out.append(u'T' + (f.creditValue() - f.debitValue()).format());
        if (!f.cheque.isEmpty())
            out.append(u'N' + f.cheque);
        if (!f.label.isEmpty())
            out.append(u'P' + f.label);
        if (!f.info.isEmpty())
            out.append(u'M' + f.info);
        if (!f.category.isEmpty())
            out.append(u'L' + f.category);
        // The reverse of what QifReader does with C; an operation with no such mark gets no C
        // line.
        if (f.mark == u"P")
            out.append(QStringLiteral("C*"));
        else if (f.mark == u"E")
            out.append(QStringLiteral("CX"));
        // Closes every operation, the last included: QifReader refuses a file that ends inside
        // one.
        out.append(QStringLiteral("^"));
    }
    return TextFile::encodeLines(out);
}

} // namespace SheetExport
