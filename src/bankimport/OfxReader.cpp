#include "OfxReader.h"

#include "StatementText.h"

#include <QDir>
#include <QTemporaryFile>

#include <libofx/libofx.h>

namespace OfxReader {

namespace {

// One STMTTRN of the file as the scan found it.
struct Block
{
    int line = 0;
    QString posted;
    int postedLine = 0;
    QString amount;
    int amountLine = 0;
    bool hasAmount = false;
    QString fitid;
};

struct Scan
{
    QList<Block> blocks;
    bool complete = false; // </OFX> was found
    int lines = 1;
};

Scan scan(const QString &text)
{
    Scan s;
    int line = 1;
    bool inTransaction = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            ++line;
            ++i;
            continue;
        }
        if (c != u'<') {
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u'>', i + 1);
        if (close < 0)
            break;
        const QString tag = text.mid(i + 1, close - i - 1).trimmed().toUpper();
        const int tagLine = line;
        for (qsizetype k = i; k < close; ++k)
            if (text.at(k) == u'\n')
                ++line;
        qsizetype next = text.indexOf(u'<', close + 1);
        if (next < 0)
            next = n;
        const QString value = text.mid(close + 1, next - close - 1).trimmed();
        if (tag == u"STMTTRN") {
            s.blocks.append(Block{});
            s.blocks.last().line = tagLine;
            inTransaction = true;
        } else if (tag == u"/STMTTRN" || tag == u"/BANKTRANLIST") {
            inTransaction = false;
        } else if (tag == u"/OFX") {
            s.complete = true;
        } else if (inTransaction) {
            Block &b = s.blocks.last();
            if (tag == u"DTPOSTED") {
                b.posted = value;
                b.postedLine = tagLine;
            } else if (tag == u"TRNAMT") {
                b.amount = value;
                b.amountLine = tagLine;
                b.hasAmount = true;
            } else if (tag == u"FITID") {
                b.fitid = value;
            }
        }
        i = close + 1;
    }
    // The last line that holds anything: where a file cut short stops.
    s.lines = text.endsWith(u'\n') ? line - 1 : line;
    return s;
}

struct Found
{
    QString fitid;
    QString cheque;
    QString name;
    QString memo;
};

int transactionFound(const OfxTransactionData data, void *list)
{
    auto *found = static_cast<QList<Found> *>(list);
    Found f;
    // libofx hands out its texts in UTF-8, whatever the file's own character set.
    if (data.fi_id_valid)
        f.fitid = QString::fromUtf8(data.fi_id).trimmed();
    if (data.check_number_valid)
        f.cheque = QString::fromUtf8(data.check_number).trimmed();
    if (data.name_valid)
        f.name = QString::fromUtf8(data.name).trimmed();
    if (data.memo_valid)
        f.memo = QString::fromUtf8(data.memo).trimmed();
    found->append(f);
    return 0;
}

void quietLibofx()
{
    // libofx writes what it does to the terminal: the user is told in the window instead.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
    ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = 0;
    ofx_ERROR_msg = ofx_show_position = 0;
}

QList<Found> parse(const QByteArray &bytes, bool *ran)
{
    QList<Found> found;
    *ran = false;
    // libofx reads files only: the bytes already checked go through a private copy.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/tirelyx-releve-XXXXXX.ofx"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return found;
    quietLibofx();
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, transactionFound, &found);
    const QByteArray path = QFile::encodeName(copy.fileName());
    libofx_proc_file(context, path.constData(), OFX);
    libofx_free_context(context);
    *ran = true;
    return found;
}

std::optional<QDate> postedDate(const QString &text)
{
    // yyyymmdd, then perhaps a time and a zone: the day is the bank's, as written.
    if (text.size() < 8)
        return std::nullopt;
    for (int k = 0; k < 8; ++k)
        if (!text.at(k).isDigit())
            return std::nullopt;
    const QDate d(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace

Statement read(const QByteArray &bytes)
{
    if (const int binary = StatementText::firstBinaryLine(bytes))
        return Statement::failed(binary, QStringLiteral("ce fichier n'est pas un texte."));
    if (bytes.size() > StatementLimits::LargestFile)
        return Statement::failed(1, QStringLiteral("le fichier est trop grand pour un relevé."));
    const QString text = StatementText::decode(bytes);
    const QString head = text.left(4096).toUpper();
    if (!head.contains(QStringLiteral("OFXHEADER")) && !head.contains(QStringLiteral("<OFX>")))
        return Statement::failed(1, QStringLiteral("ce fichier n'est pas un relevé OFX."));
    const Scan s = scan(text);
    if (s.blocks.size() > StatementLimits::MostOperations)
        return Statement::failed(s.blocks.at(StatementLimits::MostOperations).line,
                                 QStringLiteral("le relevé compte plus de %1 opérations.")
                                     .arg(StatementLimits::MostOperations));
    Statement st;
    for (const Block &b : s.blocks) {
        StatementLine l;
        l.fileLine = b.line;
        const std::optional<QDate> date = postedDate(b.posted);
        if (!date)
            return Statement::failed(b.postedLine ? b.postedLine : b.line,
                                     QStringLiteral("date impossible « %1 ».").arg(b.posted));
        l.date = *date;
        const std::optional<Amount> amount =
            b.hasAmount ? StatementText::readAmount(b.amount) : std::nullopt;
        if (!amount)
            return Statement::failed(
                b.amountLine ? b.amountLine : b.line,
                b.amount.isEmpty() ? QStringLiteral("montant vide.")
                                   : QStringLiteral("montant illisible « %1 ».").arg(b.amount));
        l.amount = *amount;
        l.fitid = b.fitid;
        st.lines.append(l);
    }
    if (!s.complete)
        return Statement::failed(s.lines, QStringLiteral("le relevé s'arrête avant sa fin "
                                                         "(fichier tronqué)."));
    if (s.blocks.isEmpty())
        return st;
    bool ran = false;
    const QList<Found> found = parse(bytes, &ran);
    if (!ran)
        return Statement::failed(1, QStringLiteral("le relevé n'a pas pu être copié pour sa "
                                                   "lecture (dossier temporaire plein ?)."));
    for (qsizetype k = 0; k < st.lines.size(); ++k) {
        // What libofx could not read is where reading stopped.
        if (k >= found.size() || (!found.at(k).fitid.isEmpty() && !s.blocks.at(k).fitid.isEmpty() &&
                                  found.at(k).fitid != s.blocks.at(k).fitid))
            return Statement::failed(s.blocks.at(k).line,
                                     QStringLiteral("opération illisible (OFX mal formé)."));
        StatementLine &l = st.lines[k];
        const Found &f = found.at(k);
        if (!f.fitid.isEmpty())
            l.fitid = f.fitid;
        l.cheque = f.cheque;
        l.payee = f.name.isEmpty() ? f.memo : f.name;
        l.memo = f.name.isEmpty() ? QString() : f.memo;
    }
    return st;
}

} // namespace OfxReader
