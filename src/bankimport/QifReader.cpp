/*
 * Turns the bytes of a QIF file into a Statement in two passes. The first walks the lines, tracks
 * which section they are in and gathers each bank or card operation into a Record. The second
 * converts dates and amounts, and waits for the end of the file because the order of day and month
 * is chosen from all the dates together. The first fault met returns Statement::failed, which
 * holds no operations, so a caller never gets part of a file.
 */
#include "QifReader.h"

namespace QifReader {

namespace {

// The texts of one operation, left unconverted until the date order is known, with the lines they
// came from so that an error can point at the exact one.
struct Record
{
    int line = 0;
    QString date;
    int dateLine = 0;
    QString amount;
    int amountLine = 0;
    bool hasAmount = false;
    QString payee, memo, cheque, category, mark;
    // Set by the first line of an operation whatever its code, so a record made only of unknown
    // codes is still kept (and later refused for its missing date), while a lone "^" adds nothing.
    bool any = false;
};

bool isBankSection(const QString &header)
{
    // Case and spaces are dropped before comparing: "!Type: Bank" becomes "!type:bank".
    const QString h = header.simplified().toLower().remove(u' ');
    return h == u"!type:bank" || h == u"!type:ccard";
}

} // namespace

Statement read(const QByteArray &bytes, std::optional<StatementText::DateOrder> order)
{
    using StatementText::DateOrder;
    if (const int binary = StatementText::firstBinaryLine(bytes))
        return Statement::failed(binary, QStringLiteral("ce fichier n'est pas un texte."));
    // Checked before decoding and splitting, which both build further copies of the content.
    if (bytes.size() > StatementLimits::LargestFile)
        return Statement::failed(1, QStringLiteral("le fichier est trop grand pour un relevé."));
    const QStringList lines = StatementText::decode(bytes).split(u'\n');
    QList<Record> records;
    bool sawHeader = false;
    bool inBank = false;
    bool sawBank = false;
    Record current;
    int lineNumber = 0;
    int lastTextLine = 0;
    for (QString line : lines) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Blank lines are skipped after being counted, so line numbers stay those of the file;
        // past this point a line has at least one character, which front() below needs.
        if (line.trimmed().isEmpty())
            continue;
        lastTextLine = lineNumber;
        if (line.startsWith(u'!')) {
            // An operation still open at a header would otherwise stay in `current` and could take
            // in the fields of a later section.
            if (current.any)
                return Statement::failed(lineNumber, QStringLiteral("l'opération commencée ligne "
                                                                    "%1 n'est pas terminée par "
                                                                    "« ^ ».")
                                                         .arg(current.line));
            sawHeader = true;
            const QString h = line.simplified().toLower();
            // "!Option:AutoSwitch" and the like change no section.
            if (h.startsWith(QStringLiteral("!type:")) ||
                h.startsWith(QStringLiteral("!account"))) {
                // Each such header decides afresh whether the lines after it are read, while
                // sawBank remembers any bank section: "!Type:Bank" followed by "!Type:Invst"
                // leaves inBank false and sawBank true.
                inBank = isBankSection(line);
                sawBank = sawBank || inBank;
            }
            continue;
        }
        if (!sawHeader)
            return Statement::failed(lineNumber, QStringLiteral("ce fichier n'est pas un relevé "
                                                                "QIF (« !Type:Bank » attendu)."));
        // This comes before the "^" test, so the records of other sections never open or close an
        // operation.
        if (!inBank) {
            continue;
        }
        const QChar code = line.front().toUpper();
        const QString value = line.mid(1).trimmed();
        if (code == u'^') {
            if (current.any)
                records.append(current);
            // Starts from a blank record, so that a field absent from the next operation is not
            // inherited from this one.
            current = Record{};
            // Stops at the "^" of operation 50001 instead of gathering the rest first.
            if (records.size() > StatementLimits::MostOperations)
                return Statement::failed(lineNumber,
                                         QStringLiteral("le relevé compte plus de %1 opérations.")
                                             .arg(StatementLimits::MostOperations));
            continue;
        }
        if (!current.any) {
            current.any = true;
            current.line = lineNumber;
        }
        switch (code.unicode()) {
        case 'D':
            current.date = value;
            current.dateLine = lineNumber;
            break;
        case 'T':
        case 'U':
            // T and U say the same amount; the first one found stands.
            if (!current.hasAmount) {
                current.amount = value;
                current.amountLine = lineNumber;
                current.hasAmount = true;
            }
            break;
        case 'P':
            current.payee = value;
            break;
        case 'M':
            current.memo = value;
            break;
        case 'N':
            current.cheque = value;
            break;
        case 'L':
            current.category = value;
            break;
        // Case is ignored, so "Cx" gives "E" as "CX" does; any other value leaves the mark empty.
        case 'C':
            // "*" cleared, "X" reconciled: ticked and consolidated here.
            current.mark = value == u"*" || value.compare(u"c", Qt::CaseInsensitive) == 0
                               ? QStringLiteral("P")
                           : value.compare(u"x", Qt::CaseInsensitive) == 0 ? QStringLiteral("E")
                                                                           : QString();
            break;
        default:
            break; // splits, addresses, cleared marks: nothing a sheet line holds
        }
    }
    // The last operation needs its "^" too. The error names the last line with text, since a final
    // newline makes split() give one more, empty line.
    if (current.any)
        return Statement::failed(lastTextLine, QStringLiteral("le relevé s'arrête au milieu de "
                                                              "l'opération commencée ligne %1 "
                                                              "(fichier tronqué ?).")
                                                   .arg(current.line));
    if (!sawHeader)
        return Statement::failed(1, QStringLiteral("ce fichier n'est pas un relevé QIF."));
    if (!sawBank)
        return Statement::failed(1, QStringLiteral("le relevé ne contient aucune section "
                                                   "bancaire (« !Type:Bank » ou "
                                                   "« !Type:CCard »)."));
    Statement st;
    // The order of day and month: a number above 12 tells it, and must tell it the same way
    // everywhere.
    int dayFirstLine = 0, monthFirstLine = 0;
    // Fields 25 and 3 set dayFirstLine, 3 and 25 set monthFirstLine, and 3 and 4 set neither. Only
    // the first line of each kind is kept.
    for (const Record &r : records) {
        if (const auto f = StatementText::dateFields(r.date)) {
            if (f->first > 12 && !dayFirstLine)
                dayFirstLine = r.dateLine;
            if (f->second > 12 && !monthFirstLine)
                monthFirstLine = r.dateLine;
        }
    }
    if (dayFirstLine && monthFirstLine)
        return Statement::failed(std::max(dayFirstLine, monthFirstLine),
                                 QStringLiteral("les dates mêlent jour/mois et mois/jour."));
    DateOrder chosen = DateOrder::DayFirst;
    if (monthFirstLine)
        chosen = DateOrder::MonthFirst;
    else if (!dayFirstLine) {
        // The caller's order counts only here, where no date settles the question; it never
        // overrides a number above 12. The flag stays set even when an order was given.
        st.ambiguousDates = true;
        chosen = order.value_or(DateOrder::DayFirst);
    }
    for (const Record &r : records) {
        if (r.date.isEmpty())
            return Statement::failed(r.line, QStringLiteral("opération sans date."));
        const std::optional<QDate> date = StatementText::readDate(r.date, chosen);
        if (!date)
            return Statement::failed(r.dateLine,
                                     QStringLiteral("date impossible « %1 ».").arg(r.date));
        const std::optional<Amount> amount =
            r.hasAmount ? StatementText::readAmount(r.amount) : std::nullopt;
        // Covers a missing amount as well as an unreadable one; with no T or U line to point at,
        // the error falls back to the line the operation starts on.
        if (!amount)
            return Statement::failed(
                r.hasAmount ? r.amountLine : r.line,
                r.amount.isEmpty() ? QStringLiteral("montant vide.")
                                   : QStringLiteral("montant illisible « %1 ».").arg(r.amount));
        StatementLine l;
        l.fileLine = r.line;
        l.date = *date;
        l.amount = *amount;
        l.payee = r.payee;
        l.memo = r.memo;
        l.cheque = r.cheque;
        l.category = r.category;
        l.mark = r.mark;
        st.lines.append(l);
    }
    return st;
}

} // namespace QifReader
