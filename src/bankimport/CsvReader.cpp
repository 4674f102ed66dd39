/*
 * Turns the bytes of a bank's CSV into a Statement, following a CsvLayout that gives the
 * separator, the date order and the index of each column. guess proposes a layout from the names
 * on the first line, and toText and fromText carry a layout as one line of text. read checks the
 * bytes and the layout, has records split the decoded text into rows with their line numbers, then
 * converts the rows after the first. The result is all or nothing: one bad row gives a failed
 * Statement bearing its line, without the rows already converted.
 */
#include "CsvReader.h"

namespace {

// The name of a column as it is compared: lower case, no accent, letters and digits only.
QString plainName(const QString &name)
{
    // Form D splits "é" into "e" and a combining accent, which the test below drops. "Débit (€)"
    // becomes "debit" and "N°" becomes "n".
    QString out;
    for (const QChar c : name.normalized(QString::NormalizationForm_D).toLower())
        if (c.isLetterOrNumber() && !c.isMark())
            out.append(c);
    return out;
}

// Gives the leftmost column that fits and is not taken yet, or -1, which a layout uses for a
// column it does not have.
int firstColumn(const QStringList &names, const std::function<bool(const QString &)> &fits,
                const QList<int> &taken)
{
    for (int i = 0; i < names.size(); ++i)
        if (!taken.contains(i) && fits(names.at(i)))
            return i;
    return -1;
}

} // namespace

QString CsvLayout::toText() const
{
    // Eleven parts in the order fromText expects. Semicolons with date, label and amount in the
    // first three columns, day first, give ";|0|1|2|-1|-1|-1|-1|-1|-1|jm".
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
        .arg(separator == u'\t' ? QStringLiteral("tab") : QString(separator))
        .arg(date)
        .arg(label)
        .arg(amount)
        .arg(debit)
        .arg(credit)
        .arg(cheque)
        .arg(memo)
        .arg(category)
        .arg(mark)
        .arg(order == StatementText::DateOrder::DayFirst ? QStringLiteral("jm")
                                                         : QStringLiteral("mj"));
}

std::optional<CsvLayout> CsvLayout::fromText(const QString &text)
{
    const QStringList parts = text.split(u'|');
    if (parts.size() != 11)
        return std::nullopt;
    CsvLayout l;
    if (parts.at(0) == u"tab")
        l.separator = u'\t';
    else if (parts.at(0) == u";" || parts.at(0) == u",")
        l.separator = parts.at(0).front();
    else
        return std::nullopt;
    // Same order as in toText: a column added or moved in one must be in the other, with the
    // counts 11 and 9.
    int *columns[] = {&l.date,   &l.label, &l.amount,   &l.debit, &l.credit,
                      &l.cheque, &l.memo,  &l.category, &l.mark};
    for (int k = 0; k < 9; ++k) {
        bool ok = false;
        *columns[k] = parts.at(k + 1).toInt(&ok);
        // -1 stands for an absent column; the upper bound keeps a damaged text from asking for an
        // absurd index.
        if (!ok || *columns[k] < -1 || *columns[k] > 255)
            return std::nullopt;
    }
    l.order = parts.at(10) == u"mj" ? StatementText::DateOrder::MonthFirst
                                    : StatementText::DateOrder::DayFirst;
    return l;
}

namespace CsvReader {

Records records(const QString &text, QChar separator)
{
    Records r;
    QStringList row;
    int line = 1;
    int rowLine = 1;
    const qsizetype n = text.size();
    const QChar *data = text.constData();
    auto endRow = [&] {
        // An empty line is no record.
        if (!(row.size() == 1 && row.front().trimmed().isEmpty())) {
            r.rows.append(row);
            r.lines.append(rowLine);
        }
        row.clear();
    };
    qsizetype i = 0;
    while (i < n) {
        // Blanks before an opening quote belong to no field.
        qsizetype k = i;
        // A tab is a blank here unless it is the separator; skipping it then would swallow empty
        // columns.
        while (k < n && (data[k] == u' ' || data[k] == u'\t') && data[k] != separator)
            ++k;
        QString field;
        qsizetype end;
        if (k < n && data[k] == u'"') {
            const int quoteLine = line;
            end = k + 1;
            bool closed = false;
            while (end < n) {
                if (data[end] == u'"') {
                    // Two quotes in a row inside a quoted field stand for one, so "a ""b""" reads
                    // as a "b".
                    if (end + 1 < n && data[end + 1] == u'"') {
                        field.append(u'"');
                        end += 2;
                        continue;
                    }
                    closed = true;
                    ++end;
                    break;
                }
                // Line breaks and separators inside quotes belong to the field; the break is still
                // counted, to keep later line numbers right.
                if (data[end] == u'\n')
                    ++line;
                field.append(data[end]);
                ++end;
            }
            if (!closed) {
                // The line reported is where the quote opened, since the end of the text would
                // tell the user nothing.
                r.unterminatedQuote = quoteLine;
                return r;
            }
            // Whatever stands between the closing quote and the separator is kept after it.
            const qsizetype rest = end;
            while (end < n && data[end] != separator && data[end] != u'\n')
                ++end;
            // Trimming also removes the CR of a CR LF ending. A field written "ab" c gives abc.
            field += QStringView(data + rest, end - rest).trimmed();
        } else {
            end = i;
            while (end < n && data[end] != separator && data[end] != u'\n')
                ++end;
            // Only the CR just before the end of the field is dropped. Other blanks stay, the
            // field being taken from i and not from k.
            qsizetype stop = end;
            if (stop > i && data[stop - 1] == u'\r')
                --stop;
            field = QString(data + i, stop - i);
        }
        row.append(field);
        // The last line may have no line break; its row is closed here.
        if (end >= n) {
            endRow();
            break;
        }
        if (data[end] == u'\n') {
            endRow();
            ++line;
            rowLine = line;
            i = end + 1;
            // A line break at the very end of the text opens no further row.
            if (i >= n)
                break;
        } else {
            i = end + 1;
            // A separator at the very end of the text still closes an empty last field.
            if (i >= n) {
                row.append(QString());
                endRow();
            }
        }
    }
    return r;
}

// Counts the candidates on the first line, outside quotes. A doubled quote flips the state twice
// and so changes nothing. Tabs must beat both others and commas must beat semicolons: a tie
// between those two, or no separator at all, gives the semicolon.
QChar guessSeparator(const QString &text)
{
    const QString first = text.section(u'\n', 0, 0);
    int semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (const QChar c : first) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    if (tabs > semicolons && tabs > commas)
        return u'\t';
    return commas > semicolons ? u',' : u';';
}

QStringList header(const QByteArray &bytes, QChar separator)
{
    // The names are on the first line, so the start of the file is enough, however large it is.
    const QString text = StatementText::decode(bytes.left(64 * 1024));
    const Records r = records(text.section(u'\n', 0, 0), separator);
    return r.rows.isEmpty() ? QStringList() : r.rows.front();
}

// Proposes a layout by trying names in a fixed order. A column picked once is out of reach of
// later picks, so changing the order of the calls changes the result. The date order stays at the
// layout's default, as names say nothing of it.
CsvLayout guess(const QByteArray &bytes)
{
    CsvLayout l;
    l.separator = guessSeparator(StatementText::decode(bytes.left(64 * 1024)));
    QStringList names = header(bytes, l.separator);
    for (QString &n : names)
        n = plainName(n);
    QList<int> taken;
    auto pick = [&](const std::function<bool(const QString &)> &fits) {
        const int at = firstColumn(names, fits, taken);
        if (at >= 0)
            taken.append(at);
        return at;
    };
    // The operation's date is preferred to the value date: with "Date de valeur;Date" the second
    // column is chosen. The next pick accepts the value date when there is no other.
    l.date = pick([](const QString &n) { return n.startsWith(u"date") && !n.contains(u"valeur"); });
    if (l.date < 0)
        l.date = pick([](const QString &n) { return n.startsWith(u"date"); });
    l.debit = pick([](const QString &n) { return n.startsWith(u"debit"); });
    l.credit = pick([](const QString &n) { return n.startsWith(u"credit"); });
    l.amount = pick([](const QString &n) {
        return n.startsWith(u"montant") || n.startsWith(u"somme") || n == u"amount";
    });
    l.cheque = pick([](const QString &n) {
        return n.contains(u"cheque") || n.startsWith(u"numero") || n == u"n" || n == u"no";
    });
    // The first "libelle" column becomes the label. The memo, picked last, also accepts that name
    // and so gets the second: "Libellé simplifié;Libellé opération" gives label 0 and memo 1.
    l.label = pick([](const QString &n) {
        return n.startsWith(u"libelle") || n.startsWith(u"description") ||
               n.startsWith(u"intitule") || n.startsWith(u"nature") || n.startsWith(u"tiers") ||
               n.startsWith(u"beneficiaire") || n == u"operation";
    });
    l.category = pick([](const QString &n) { return n.startsWith(u"categ"); });
    l.mark = pick([](const QString &n) { return n == u"pointage" || n == u"p"; });
    l.memo = pick([](const QString &n) {
        return n.startsWith(u"info") || n.startsWith(u"memo") || n.startsWith(u"comment") ||
               n.startsWith(u"detail") || n.startsWith(u"complement") || n.startsWith(u"libelle");
    });
    return l;
}

Statement read(const QByteArray &bytes, const CsvLayout &layout)
{
    // A result other than 0 is the line to report. This comes before any decoding, as does the
    // size limit.
    if (const int binary = StatementText::firstBinaryLine(bytes))
        return Statement::failed(binary, QStringLiteral("ce fichier n'est pas un texte."));
    if (bytes.size() > StatementLimits::LargestFile)
        return Statement::failed(1, QStringLiteral("le fichier est trop grand pour un relevé."));
    if (!layout.usable())
        return Statement::failed(1, QStringLiteral("choisissez la colonne des dates et celle "
                                                   "des montants (ou des débits et crédits)."));
    const Records r = records(StatementText::decode(bytes), layout.separator);
    if (r.unterminatedQuote)
        return Statement::failed(r.unterminatedQuote,
                                 QStringLiteral("un guillemet ouvert n'est jamais fermé "
                                                "(fichier tronqué ?)."));
    // The first row holds the names and is not counted. With a limit of N, rows 1 to N are allowed
    // and row N + 1 is the first too many, the one whose line is reported.
    if (r.rows.size() - 1 > StatementLimits::MostOperations)
        return Statement::failed(r.lines.at(StatementLimits::MostOperations + 1),
                                 QStringLiteral("le relevé compte plus de %1 opérations.")
                                     .arg(StatementLimits::MostOperations));
    // The highest index used, plus one: columns 0, 1 and 3 need rows of 4 fields. Absent columns
    // are -1 and do not weigh.
    const int needed =
        std::max({layout.date, layout.label, layout.amount, layout.debit, layout.credit,
                  layout.cheque, layout.memo, layout.category, layout.mark}) +
        1;
    Statement st;
    for (qsizetype k = 1; k < r.rows.size(); ++k) {
        const QStringList &row = r.rows.at(k);
        const int line = r.lines.at(k);
        // A short row is refused here, so the lookups below cannot run past its end; a longer one
        // is accepted and its extra fields ignored.
        if (row.size() < needed)
            return Statement::failed(
                line, QStringLiteral("%1 colonnes au lieu de %2.").arg(row.size()).arg(needed));
        auto at = [&row](int column) { return column >= 0 ? row.at(column).trimmed() : QString(); };
        StatementLine l;
        l.fileLine = line;
        const std::optional<QDate> date = StatementText::readDate(at(layout.date), layout.order);
        if (!date)
            return Statement::failed(
                line, QStringLiteral("date impossible « %1 ».").arg(at(layout.date)));
        l.date = *date;
        std::optional<Amount> amount;
        // An amount column takes precedence: debit and credit are then not read, even when the
        // layout has them.
        if (layout.amount >= 0) {
            amount = StatementText::readAmount(at(layout.amount));
        } else {
            // The bank writes the debit plain or with its minus sign: its size is what counts.
            const QString debitText = at(layout.debit), creditText = at(layout.credit);
            const auto debit = StatementText::readAmount(debitText);
            const auto credit = StatementText::readAmount(creditText);
            // An empty cell is normal, as a row usually fills one side only; text that does not
            // read as an amount makes the whole row fail, even if the other side is good.
            const bool debitBad = !debitText.isEmpty() && !debit;
            const bool creditBad = !creditText.isEmpty() && !credit;
            if (!debitBad && !creditBad && (debit || credit)) {
                Amount value;
                if (credit)
                    value += credit->isNegative() ? -*credit : *credit;
                // A debit of 12.50 or of -12.50 gives -12.50 either way. With both sides filled
                // they are netted: credit 100 and debit 30 give 70.
                if (debit)
                    value -= debit->isNegative() ? -*debit : *debit;
                amount = value;
            }
        }
        if (!amount) {
            // Tells an empty cell from an unreadable one, for the message only; both fail the
            // statement.
            const bool empty = layout.amount >= 0
                                   ? at(layout.amount).isEmpty()
                                   : at(layout.debit).isEmpty() && at(layout.credit).isEmpty();
            return Statement::failed(line, empty ? QStringLiteral("montant vide.")
                                                 : QStringLiteral("montant illisible."));
        }
        l.amount = *amount;
        l.payee = at(layout.label);
        l.memo = at(layout.memo);
        l.cheque = at(layout.cheque);
        l.category = at(layout.category);
        l.mark = at(layout.mark);
        st.lines.append(l);
    }
    // A file with nothing below its names comes here too, and gives a statement without lines, not
    // a failure.
    return st;
}

} // namespace CsvReader
