#include "OfxReader.h"

#include "StatementText.h"

#include "core/Modules.h"

#include <functional>

namespace OfxReader {

namespace {

// One STMTTRN of the file as the scan found it.
struct Block
{
    int line = 0;
    qsizetype start = 0; // its bytes in the file: from its "<STMTTRN>" to past its end
    qsizetype end = -1;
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

// The tags are ASCII in every character set a bank uses, so the bytes are scanned as they
// are, and their offsets are the file's.
Scan scan(const QByteArray &bytes)
{
    Scan s;
    int line = 1;
    bool inTransaction = false;
    const qsizetype n = bytes.size();
    const char *data = bytes.constData();
    auto endBlock = [&](qsizetype at) {
        if (inTransaction && s.blocks.last().end < 0)
            s.blocks.last().end = at;
        inTransaction = false;
    };
    qsizetype i = 0;
    while (i < n) {
        const char c = data[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (c != '<') {
            ++i;
            continue;
        }
        const qsizetype close = bytes.indexOf('>', i + 1);
        if (close < 0)
            break;
        const QByteArray tag = bytes.mid(i + 1, close - i - 1).trimmed().toUpper();
        const int tagLine = line;
        line += int(QByteArrayView(data + i, close - i).count('\n'));
        qsizetype next = bytes.indexOf('<', close + 1);
        if (next < 0)
            next = n;
        if (tag == "STMTTRN") {
            endBlock(i);
            s.blocks.append(Block{});
            s.blocks.last().line = tagLine;
            s.blocks.last().start = i;
            inTransaction = true;
        } else if (tag == "/STMTTRN") {
            endBlock(close + 1);
        } else if (tag == "/BANKTRANLIST") {
            endBlock(i);
        } else if (tag == "/OFX") {
            s.complete = true;
        } else if (inTransaction && (tag == "DTPOSTED" || tag == "TRNAMT" || tag == "FITID")) {
            const QString value =
                StatementText::decode(bytes.mid(close + 1, next - close - 1)).trimmed();
            Block &b = s.blocks.last();
            if (tag == "DTPOSTED") {
                b.posted = value;
                b.postedLine = tagLine;
            } else if (tag == "TRNAMT") {
                b.amount = value;
                b.amountLine = tagLine;
                b.hasAmount = true;
            } else {
                b.fitid = value;
            }
        }
        i = close + 1;
    }
    endBlock(n);
    // The last line that holds anything: where a file cut short stops.
    s.lines = bytes.endsWith('\n') ? line - 1 : line;
    return s;
}

// libofx's time grows faster than the number of operations in one file (a year of a busy
// account takes seconds): a long statement goes through it in slices, each a whole file made
// of the statement's own beginning, a run of its operations, and its own end.
constexpr qsizetype SliceSize = 1000;

// The operations libofx found, slice by slice; false when a copy could not be written. A
// slice that gives fewer than it holds leaves `found` short: reading stops there.
bool parseAll(OfxModule::Parse parseSlice, const QByteArray &bytes, const QList<Block> &blocks,
              QList<OfxModule::Operation> &found)
{
    if (blocks.size() <= SliceSize)
        return parseSlice(bytes, found);
    const QByteArray head = bytes.left(blocks.first().start);
    const QByteArray tail = bytes.mid(blocks.last().end);
    for (qsizetype k = 0; k < blocks.size(); k += SliceSize) {
        const qsizetype last = std::min(k + SliceSize, blocks.size()) - 1;
        const qsizetype before = found.size();
        if (!parseSlice(
                head + bytes.mid(blocks.at(k).start, blocks.at(last).end - blocks.at(k).start) +
                    tail,
                found))
            return false;
        if (found.size() - before != last - k + 1) {
            found.resize(std::min(found.size(), before + (last - k + 1)));
            return true;
        }
    }
    return true;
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

OfxModule::Parse loadedModule()
{
    // Looked for again at each statement until found: once installed, the next try reads.
    static OfxModule::Parse loaded = nullptr;
    if (!loaded)
        loaded = reinterpret_cast<OfxModule::Parse>(
            Modules::resolve(OfxModule::Name, OfxModule::Symbol));
    return loaded;
}

// The statement, libofx's module asked for only once the file has operations to read.
Statement readThrough(const QByteArray &bytes, const std::function<OfxModule::Parse()> &module)
{
    if (const int binary = StatementText::firstBinaryLine(bytes))
        return Statement::failed(binary, QStringLiteral("ce fichier n'est pas un texte."));
    if (bytes.size() > StatementLimits::LargestFile)
        return Statement::failed(1, QStringLiteral("le fichier est trop grand pour un relevé."));
    const QByteArray head = bytes.left(4096).toUpper();
    if (!head.contains("OFXHEADER") && !head.contains("<OFX>"))
        return Statement::failed(1, QStringLiteral("ce fichier n'est pas un relevé OFX."));
    const Scan s = scan(bytes);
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
    const OfxModule::Parse parse = module();
    if (!parse)
        return Statement::failed(
            1, QStringLiteral("le programme n'a pas son module de lecture OFX (« %1 » "
                              "introuvable) : réinstallez-le ; les relevés QIF et CSV se lisent "
                              "sans lui.")
                   .arg(QLatin1StringView(OfxModule::Name)));
    QList<OfxModule::Operation> found;
    if (!parseAll(parse, bytes, s.blocks, found))
        return Statement::failed(1, QStringLiteral("le relevé n'a pas pu être copié pour sa "
                                                   "lecture (dossier temporaire plein ?)."));
    for (qsizetype k = 0; k < st.lines.size(); ++k) {
        // What libofx could not read is where reading stopped.
        if (k >= found.size() || (!found.at(k).fitid.isEmpty() && !s.blocks.at(k).fitid.isEmpty() &&
                                  found.at(k).fitid != s.blocks.at(k).fitid))
            return Statement::failed(s.blocks.at(k).line,
                                     QStringLiteral("opération illisible (OFX mal formé)."));
        StatementLine &l = st.lines[k];
        const OfxModule::Operation &f = found.at(k);
        if (!f.fitid.isEmpty())
            l.fitid = f.fitid;
        l.cheque = f.cheque;
        l.payee = f.name.isEmpty() ? f.memo : f.name;
        l.memo = f.name.isEmpty() ? QString() : f.memo;
    }
    return st;
}

} // namespace

Statement read(const QByteArray &bytes)
{
    return readThrough(bytes, loadedModule);
}

Statement read(const QByteArray &bytes, OfxModule::Parse parse)
{
    return readThrough(bytes, [parse] { return parse; });
}

} // namespace OfxReader
