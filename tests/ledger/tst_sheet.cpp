#include "core/FilePlan.h"
#include "core/MappedFile.h"
#include "core/ScratchFile.h"
#include "core/TextFile.h"
#include "ledger/LedgerLine.h"
#include "ledger/Sheet.h"
#include "ledger/SheetOrder.h"
#include "support/LineListReference.h"
#include "support/LocalDisk.h"
#include "support/ProcessMaps.h"
#include "support/ResidentMemory.h"
#include "support/SheetBuilder.h"
#include "support/TestFolder.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray encodeAll(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += TextFile::encode(line) + "\r\n";
    return bytes;
}

// What the line reader and writer make of a file's bytes.
QByteArray throughTheLines(const QByteArray &bytes)
{
    TestFolder folder;
    folder.writeBytes(QStringLiteral("in"), bytes);
    const auto lines =
        TextFile::readLines(folder.path(QStringLiteral("in")), TextFile::EmptyLines::Skip);
    if (!lines || !TextFile::writeLines(folder.path(QStringLiteral("out")), *lines))
        return "(failed)";
    return folder.readBytes(QStringLiteral("out"));
}

// The balance column of every line, trimmed.
QStringList balanceColumns(const Sheet &sheet)
{
    QStringList out;
    for (qsizetype i = 0; i < sheet.size(); ++i)
        out.append(sheet.columns(i, LedgerLine::BalanceColumn, LedgerLine::BalanceWidth).trimmed());
    return out;
}

// Lines apart only by case, accents, the spelling of the date, the cheque number or only
// far along the line, on few days.
QStringList sameDayLines()
{
    const QStringList dates = {"03/02/2024", "3/2/2024", "03/02/24", "01/02/2024", "45325"};
    const QStringList labels = {
        "loyer",       "Loyer", "LOYER",    "Électricité",
        "electricite", "Crème", "[Divers]", "Loyer et charges du mois de mai"};
    QStringList lines;
    for (int i = 0; i < 120; ++i) {
        LedgerLine l;
        l.date = dates.at(i % dates.size());
        l.cheque = i % 3 ? QString() : QString::number(i % 2);
        l.label = labels.at((i / 5) % labels.size()).left(LedgerLine::TextLimit);
        l.debit = Amount::fromInt(i % 4).format();
        l.credit = QStringLiteral("0.00");
        l.balance = QStringLiteral("0.00");
        l.info = i % 2 ? QStringLiteral("Info") : QStringLiteral("info");
        lines.append(l.compose());
    }
    return lines;
}

QString lineWith(const QString &date, const QString &label, const QString &debit,
                 const QString &credit, const QString &balance = QStringLiteral("0.00"))
{
    LedgerLine l;
    l.date = date;
    l.label = label;
    l.debit = debit;
    l.credit = credit;
    l.balance = balance;
    l.info = QStringLiteral("info");
    l.category = QStringLiteral("Divers");
    return l.compose();
}

// Lines of every shape the readers and writers must agree on: dates of one day written in
// several ways, labels apart only by case or accents, amounts in and out of the program's
// form, short lines and balances wider than their column.
QStringList oddLines(int count, quint32 seed, const QStringList &dates)
{
    // Beside case and accents, letters that fold out of the code page's first 256 values
    // (Œ, Š, Ÿ, µ) and the euro sign.
    const QStringList labels = {"loyer",       "Loyer",
                                "LOYER",       "Électricité",
                                "électricité", "ÉLECTRICITÉ",
                                "Crème €",     "Crème",
                                "[Divers]",    "_x",
                                "caf\u0081e",  "Œuvre",
                                "œuvre",       "Oeuvre",
                                "Šarl",        "šarl",
                                "Ÿves",        "ÿves",
                                "µ-onde",      "m-onde",
                                "€ 10",        "Loyer et charges du mois de mai"};
    const QStringList amounts = {"0.00", "12.50", "1.005", "-3.00",        "abc",  "12.5",
                                 "",     "7",     "0.10",  "999999999.99", "+4.00"};
    QRandomGenerator rng(seed);
    auto pick = [&rng](const QStringList &from) { return from.at(rng.bounded(int(from.size()))); };
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const bool plain = rng.bounded(3) != 0;
        QString line = lineWith(pick(dates), pick(labels).left(LedgerLine::TextLimit),
                                plain ? QStringLiteral("12.34") : pick(amounts),
                                plain ? QStringLiteral("0.00") : pick(amounts),
                                rng.bounded(30) == 0 ? QStringLiteral("12345678901234567.00")
                                                     : QStringLiteral("1.00"));
        if (rng.bounded(25) == 0)
            line = line.left(rng.bounded(13, 90));
        // The re-sort starts from what the first line's own columns imply.
        if (i == 0)
            line = lineWith(pick(dates), "Report", "0.50", "1500.25", "1234.56");
        lines.append(line);
    }
    return lines;
}

// What the sheet file of the mapped tests holds: six lines out of order, in the written form.
QStringList mappedLines()
{
    SheetBuilder b;
    b.add("01/01/2024", "0", "100", "Report").add("05/01/2024", "10", "0", "Crème");
    b.add("03/01/2024", "5", "0", "Électricité").add("02/01/2024", "1", "0", "Loyer");
    b.add("04/01/2024", "2", "0", "Loyer").add("06/01/2024", "3", "0", "Divers");
    return b.lines;
}

// The same followed by enough lines that an edit of the first ones writes more than a
// megabyte: it is made in a copy in a file.
QStringList longMappedLines()
{
    SheetBuilder b;
    b.lines = mappedLines();
    for (int i = 0; i < 15000; ++i)
        b.add("07/01/2024", "1", "0", "Suite");
    return b.lines;
}

// What AddressSanitizer adds to the memory held by a pass over `bytes` bytes: a byte of
// shadow for every eight read. Without it, nothing.
qint64 shadowOf(qint64 bytes)
{
    return AddressSanitizer ? bytes / 8 : 0;
}

// `body` run in a child process: its exit code, or -1 when it did not exit (a crash).
int exitCodeInChild(const std::function<int()> &body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Writes past `bytes` are refused from now on (EFBIG, not a signal): a disk that fails.
void limitFileSize(qint64 bytes)
{
    signal(SIGXFSZ, SIG_IGN);
    const rlimit size{rlim_t(bytes), rlim_t(bytes)};
    setrlimit(RLIMIT_FSIZE, &size);
}

// The most memory the process has held since its peak was last reset, in bytes.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace

class TestSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readingForms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("written");
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << true;
        QTest::newRow("LF alone") << QByteArray("one\ntwo\n") << false;
        QTest::newRow("mixed") << QByteArray("one\r\ntwo\nthree\r\n") << false;
        QTest::newRow("no last line end") << QByteArray("one\r\ntwo") << false;
        QTest::newRow("empty lines") << QByteArray("\r\none\r\n\r\n\ntwo\r\n\n") << false;
        QTest::newRow("zero bytes") << QByteArray() << true;
        QTest::newRow("only line ends") << QByteArray("\r\n\n\r\n") << false;
        QTest::newRow("undefined bytes")
            << QByteArray("\x81\x8D\x8F\x90\x9D \x80\xE9\r\n\x9D\r\n") << true;
        QTest::newRow("lone CR inside") << QByteArray("a\rb\r\n") << true;
        // The reader takes one CR off a line end: the other stays in the line.
        QTest::newRow("two CRs at a line end") << QByteArray("a\r\r\nb\r\r\n") << true;
        QTest::newRow("line of one CR") << QByteArray("\r\r\nb\r\n") << true;
        // Long buffers are scanned many bytes at a time: line ends anywhere in a block, and a
        // line out of the written form deep into the buffer.
        QByteArray longer;
        for (int i = 0; i < 300; ++i)
            longer += QByteArray(1 + (i * 37) % 150, char('a' + i % 26)) + "\r\n";
        QTest::newRow("long, written form") << longer << true;
        QTest::newRow("long, one LF alone") << QByteArray(longer).insert(5000, "x\n") << false;
        const qsizetype lineStart = longer.indexOf("\r\n", 7000) + 2;
        QTest::newRow("long, one empty line")
            << QByteArray(longer).insert(lineStart, "\r\n") << false;
        QTest::newRow("long, no last line end") << longer + "end" << false;
    }
    void readingForms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, written);
        const Sheet sheet = Sheet::fromBytes(bytes);
        QCOMPARE(sheet.bytes(), throughTheLines(bytes));
        QCOMPARE(sheet.lines(),
                 TextFile::splitLines(TextFile::decode(bytes), TextFile::EmptyLines::Skip));
        QCOMPARE(sheet.bytes().constData() == bytes.constData(), written);
        QCOMPARE(Sheet::fromBytes(sheet.bytes()), sheet);
    }

    void everyByteComesBack()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b) {
            if (b != '\r' && b != '\n')
                all.append(char(b));
        }
        const QByteArray file = all + "\n" + all;
        const Sheet sheet = Sheet::fromBytes(file);
        QCOMPARE(sheet.bytes(), all + "\r\n" + all + "\r\n");
        QCOMPARE(sheet.line(0), TextFile::decode(all));
        QCOMPARE(Sheet::fromLines(sheet.lines()), sheet);
    }

    void fieldsByColumn()
    {
        LedgerLine l;
        l.date = QStringLiteral("03/02/2024");
        l.cheque = QStringLiteral("1234567");
        l.label = QStringLiteral("Crème \u0081 €");
        l.debit = QStringLiteral("12.50");
        l.credit = QStringLiteral("0.00");
        l.mark = QStringLiteral("É");
        l.balance = QStringLiteral("-1987.25");
        l.info = QStringLiteral("facture n° 12");
        l.category = QStringLiteral("Santé");
        const QString text = l.compose();
        const Sheet sheet = Sheet::fromLines({QStringLiteral("short"), text});
        QCOMPARE(sheet.size(), 2);
        QCOMPARE(sheet.line(1), text);
        QCOMPARE(sheet.fields(1).label, l.label);
        QCOMPARE(sheet.fields(1).category, l.category);
        QCOMPARE(sheet.fields(1).info, l.info);
        QCOMPARE(sheet.date(1), l.date);
        QCOMPARE(sheet.debit(1), Amount::read(u"12.50"));
        QCOMPARE(sheet.balance(1), Amount::read(u"-1987.25"));
        QCOMPARE(sheet.markLetter(1), QChar(u'É'));
        QCOMPARE(sheet.columns(1, 22, 10), text.mid(22, 10));
        QCOMPARE(sheet.columns(1, text.size() - 3, 10), text.right(3));
        QCOMPARE(sheet.lastBalance(), Amount::read(u"-1987.25"));
        QCOMPARE(sheet.lineLength(1), text.size());
        QCOMPARE(sheet.longestLineLength(), text.size());
        // A short line has no columns past its end; no line reads as nothing at all.
        QCOMPARE(sheet.markLetter(0), QChar());
        QCOMPARE(sheet.balance(0), Amount());
        QCOMPARE(sheet.columns(0, 3, 10), QStringLiteral("rt"));
        QCOMPARE(sheet.columns(0, 8, 10), QString());
        for (qsizetype bad : {qsizetype(-1), qsizetype(2)}) {
            QCOMPARE(sheet.line(bad), QString());
            QCOMPARE(sheet.date(bad), QString());
            QCOMPARE(sheet.balance(bad), Amount());
            QCOMPARE(sheet.markLetter(bad), QChar());
            QCOMPARE(sheet.lineLength(bad), 0);
        }
        QCOMPARE(Sheet().lastBalance(), Amount());
    }

    // The amount readers take the program's own form in whole cents and everything else
    // through Amount::read: both must read what the line readers read.
    void amountsAsTheLineReadersReadThem()
    {
        const QStringList lines = oddLines(400, 7, {"01/01/2024"});
        const Sheet sheet = Sheet::fromLines(lines);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(sheet.debit(i), Ledger::debitOf(lines.at(i)));
            QCOMPARE(sheet.credit(i), Ledger::creditOf(lines.at(i)));
            QCOMPARE(sheet.balance(i), Ledger::balanceOf(lines.at(i)));
            QCOMPARE(sheet.date(i), Ledger::dateOf(lines.at(i)));
            QCOMPARE(sheet.markLetter(i), Ledger::markLetterOf(lines.at(i)));
        }
    }

    // The movement of a line whose both columns are whole is read sixteen bytes at a time:
    // every column, in the program's form or not, must give what the exact readers give.
    void movementOfWholeColumns_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        const struct
        {
            const char *name;
            const char16_t *debit;
            const char16_t *credit;
        } rows[] = {
            {"plain", u"        12.34", u"         0.00"},
            {"blanks alone", u"             ", u"      1500.00"},
            {"ten digits, no blank", u"9999999999.99", u"1234567890.12"},
            {"one digit", u"         1.05", u"         9.99"},
            {"a digit in every place", u"  98765432.10", u"   1020304.05"},
            {"minus", u"        -3.00", u"         2.00"},
            {"plus", u"        +3.00", u"         2.00"},
            {"no digit before the point", u"          .50", u"         2.00"},
            {"one decimal", u"         12.5", u"         2.00"},
            {"three decimals", u"        1.005", u"         2.00"},
            {"trailing blank", u"       12.00 ", u"         2.00"},
            {"blank inside", u"       1 2.00", u"         2.00"},
            {"tab in front", u"\t       12.00", u"         2.00"},
            {"no-break space in front", u"\u00a0       12.00", u"         2.00"},
            {"two points", u"     1.2.3.00", u"         2.00"},
            {"letters", u"          abc", u"        12.00"},
            {"accented digit-like byte", u"       \u00b912.00", u"         2.00"},
            {"a point alone", u"            .", u"         2.00"},
            {"credit not plain", u"        12.34", u"         2.5 "},
        };
        for (const auto &row : rows)
            QTest::newRow(row.name)
                << QString::fromUtf16(row.debit) << QString::fromUtf16(row.credit);
    }
    void movementOfWholeColumns()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QCOMPARE(debit.size(), 13);
        QCOMPARE(credit.size(), 13);
        SheetBuilder b;
        b.add("01/01/2024", "0", "0", "Essai", "P");
        QString line = b.lines.constFirst();
        line.replace(46, 13, debit);
        line.replace(59, 13, credit);
        const Sheet sheet = Sheet::fromLines({line, line.left(74)});
        const Amount expected = Ledger::creditOf(line) - Ledger::debitOf(line);
        QCOMPARE(sheet.movement(0), expected);
        QCOMPARE(sheet.movement(1), expected); // too short for the sixteen-byte read
        const std::optional<qint64> cents = sheet.plainMovementCents(0);
        if (cents)
            QCOMPARE(Amount::fromInt(*cents) / Amount::fromInt(100), expected);
    }

    // Which lines give no balance to go on from. Every line the program writes, in every
    // form the reader takes, can be read; a line cut before the end of its balance column,
    // one far too long to be a ledger line, or one with no number in that column cannot.
    void damagedLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<qsizetype>>("damaged");
        QTest::addColumn<QList<int>>("kinds");
        const QStringList lines = SheetBuilder()
                                      .add("01/01/2024", "0", "100", "Report", "E", "Divers")
                                      .add("02/01/2024", "6.50", "0", "Loyer", "P")
                                      .lines;
        const QByteArray written = encodeAll(lines);
        const QByteArray first = TextFile::encode(lines[0]) + "\r\n";
        const QByteArray second = TextFile::encode(lines[1]);
        using D = Sheet::Damage;
        QTest::newRow("written by the program") << written << QList<qsizetype>{} << QList<int>{};
        QByteArray lfOnly = written;
        QTest::newRow("LF alone, empty lines, no last line end")
            << QByteArray("\n") + lfOnly.replace("\r\n", "\n\n").chopped(2) << QList<qsizetype>{}
            << QList<int>{};
        QTest::newRow("undefined bytes in the texts")
            << first + second.left(22) + "\x81\x8D\x8F\x90\x9D" + second.mid(27) + "\r\n"
            << QList<qsizetype>{} << QList<int>{};
        QTest::newRow("cut after the balance")
            << first + second.left(95) << QList<qsizetype>{} << QList<int>{};
        // A balance wider than its column, as a recompute writes it.
        Sheet wide = Sheet::fromBytes(written);
        wide.setBalance(1, Amount::read(u"12345678901234567.25"));
        QTest::newRow("balance wider than its column")
            << wide.bytes() << QList<qsizetype>{} << QList<int>{};
        QTest::newRow("cut in the last line")
            << first + second.left(60) << QList<qsizetype>{1} << QList<int>{int(D::TooShort)};
        QTest::newRow("cut inside the balance column")
            << first + second.left(88) << QList<qsizetype>{1} << QList<int>{int(D::TooShort)};
        QTest::newRow("a 200,000-character last line")
            << first + QByteArray(200000, 'x') << QList<qsizetype>{1}
            << QList<int>{int(D::TooLong)};
        QTest::newRow("far too long, balance and all")
            << first + second + QByteArray(2000, ' ') + "\r\n"
            << QList<qsizetype>{1} << QList<int>{int(D::TooLong)};
        QByteArray letters = second;
        letters.replace(76, 15, "      abc      ");
        QByteArray blank = second;
        blank.replace(76, 15, QByteArray(15, ' '));
        QByteArray trailing = second;
        trailing.replace(76, 15, "     93.50 xyz ");
        QTest::newRow("no number in the balance column")
            << letters + "\r\n" + blank + "\r\n" + trailing + "\r\n" + first
            << QList<qsizetype>{0, 1, 2}
            << QList<int>{int(D::NoBalance), int(D::NoBalance), int(D::NoBalance)};
        // The program's own form is taken at a glance, any other number the long way.
        auto withBalance = [&second](const char *column) {
            return QByteArray(second).replace(76, 15, column) + "\r\n";
        };
        QTest::newRow("balances of every form")
            << withBalance("         -12.50") + withBalance("-99999999999.99") +
                   withBalance("           0.00") + withBalance("          12.5 ") +
                   withBalance("  +7           ") + withBalance("-.5            ")
            << QList<qsizetype>{} << QList<int>{};
        QTest::newRow("balances that are no number")
            << withBalance("              -") + withBalance("        1 2.50 ") +
                   withBalance("      --12.50  ") + withBalance("          .    ") + first
            << QList<qsizetype>{0, 1, 2, 3}
            << QList<int>{int(D::NoBalance), int(D::NoBalance), int(D::NoBalance),
                          int(D::NoBalance)};
        QTest::newRow("a damaged line in the middle")
            << first + "garbage\r\n" + written << QList<qsizetype>{1}
            << QList<int>{int(D::TooShort)};
    }
    void damagedLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<qsizetype>, damaged);
        QFETCH(QList<int>, kinds);
        std::vector<qsizetype> onTheWay{99};
        const Sheet sheet = Sheet::fromBytes(bytes, &onTheWay);
        const std::vector<qsizetype> found = sheet.damagedLines();
        QCOMPARE(QList<qsizetype>(found.begin(), found.end()), damaged);
        QCOMPARE(onTheWay, found);
        for (qsizetype i = 0; i < damaged.size(); ++i)
            QCOMPARE(int(sheet.damage(damaged[i])), kinds[i]);
        QCOMPARE(sheet.damage(-1), Sheet::Damage::None);
        QCOMPARE(sheet.damage(sheet.size()), Sheet::Damage::None);
    }

    void edits_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<qsizetype>("at");
        QTest::addColumn<QString>("text");
        const QString same = lineWith("09/09/2024", "Même taille", "1.00", "0.00");
        const QString longer = same + QStringLiteral(" et plus long, € compris");
        for (qsizetype at : {0, 1, 2}) {
            const QByteArray where = at == 0 ? "first" : (at == 1 ? "middle" : "last");
            QTest::newRow("insert " + where) << "insert" << at << longer;
            QTest::newRow("replace same size " + where) << "replace" << at << same;
            QTest::newRow("replace longer " + where) << "replace" << at << longer;
            QTest::newRow("replace shorter " + where) << "replace" << at << "court";
            QTest::newRow("remove " + where) << "remove" << at << QString();
        }
        QTest::newRow("insert after the last") << "insert" << qsizetype(3) << same;
        QTest::newRow("append") << "append" << qsizetype(3) << longer;
        QTest::newRow("append empty line") << "append" << qsizetype(3) << QString();
    }
    void edits()
    {
        QFETCH(QString, op);
        QFETCH(qsizetype, at);
        QFETCH(QString, text);
        SheetBuilder b;
        b.add("01/01/2024", "0", "100", "Report").add("02/01/2024", "10", "0", "Crème");
        b.add("03/01/2024", "5", "0", "Électricité");
        Sheet sheet = Sheet::fromLines(b.lines);
        QStringList lines = b.lines;
        if (op == u"insert") {
            QVERIFY(sheet.insert(at, text));
            lines.insert(at, text);
        } else if (op == u"replace") {
            QVERIFY(sheet.replace(at, text));
            lines[at] = text;
        } else if (op == u"remove") {
            QVERIFY(sheet.remove(at));
            lines.removeAt(at);
        } else {
            sheet.append(text);
            lines.append(text);
        }
        QCOMPARE(sheet.lines(), lines);
        QCOMPARE(sheet.bytes(), encodeAll(lines));
        QCOMPARE(sheet.lastBalance(), LineListReference::lastBalance(lines));
    }

    void editsOutsideTheSheetChangeNothing_data()
    {
        // insert takes a position between lines, up to the end; the others take a line.
        QTest::addColumn<qsizetype>("insertAt");
        QTest::addColumn<qsizetype>("lineAt");
        QTest::newRow("negative") << qsizetype(-1) << qsizetype(-1);
        QTest::newRow("past the end") << qsizetype(3) << qsizetype(2);
    }
    void editsOutsideTheSheetChangeNothing()
    {
        QFETCH(qsizetype, insertAt);
        QFETCH(qsizetype, lineAt);
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("02/01/2024", "10", "0");
        Sheet sheet = Sheet::fromLines(b.lines);
        const Sheet before = sheet;
        QVERIFY(!sheet.insert(insertAt, QStringLiteral("x")));
        QVERIFY(!sheet.replace(lineAt, QStringLiteral("x")));
        QVERIFY(!sheet.remove(lineAt));
        sheet.setBalance(lineAt, Amount::fromInt(5));
        QCOMPARE(sheet, before);
        QCOMPARE(sheet.size(), 2);
    }

    void setBalance_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("balance");
        const QString full = lineWith("01/01/2024", "Loyer", "10.00", "0.00", "123.45");
        QTest::newRow("in place") << full << "-98765.43";
        QTest::newRow("rounded to the cent") << full << "0.005";
        QTest::newRow("line ending inside the column") << full.left(80) << "12.00";
        QTest::newRow("short line padded") << QStringLiteral("01/01/2024  court") << "7.50";
        QTest::newRow("wide balance widens the line") << full << "-1234567890123456.78";
        QTest::newRow("wide balance on a short line") << full.left(50) << "12345678901234567.00";
        QTest::newRow("wide balance, one column after it")
            << full.left(92) << "12345678901234567.00";
        QTest::newRow("exactly the column's width") << full << "-12345678901.00";
    }
    void setBalance()
    {
        QFETCH(QString, line);
        QFETCH(QString, balance);
        const QString next = QStringLiteral("02/01/2024  suivante");
        Sheet sheet = Sheet::fromLines({line, next});
        sheet.setBalance(0, Amount::read(balance));
        QString expected = line;
        Ledger::setBalance(expected, Amount::read(balance));
        QCOMPARE(sheet.lines(), (QStringList{expected, next}));
        QCOMPARE(sheet.balance(0), Ledger::balanceOf(expected));
        if (expected.size() == line.size())
            QCOMPARE(sheet.line(0).left(76), line.left(76));
    }

    // Stale balances are rewritten from `from` on; the lines before it and every other column
    // stay as they are.
    void recomputeRewritesOnlyTheBalances_data()
    {
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("balances");
        QTest::newRow("whole sheet")
            << qsizetype(0) << "0" << QStringList{"100.00", "70.00", "-10.00"};
        QTest::newRow("from the middle")
            << qsizetype(1) << "500" << QStringList{"999.99", "470.00", "390.00"};
    }
    void recomputeRewritesOnlyTheBalances()
    {
        QFETCH(qsizetype, from);
        QFETCH(QString, before);
        QFETCH(QStringList, balances);
        SheetBuilder b;
        b.add("01/01/2024", "0", "100").add("02/01/2024", "30", "0").add("03/01/2024", "80", "0");
        QStringList stale = b.lines;
        for (QString &l : stale)
            l = Ledger::withBalance(l, QStringLiteral("999.99"));
        Sheet sheet = Sheet::fromLines(stale);
        sheet.recomputeBalances(from, Amount::read(before));
        QCOMPARE(balanceColumns(sheet), balances);
        for (qsizetype i = 0; i < sheet.size(); ++i) {
            QCOMPARE(sheet.line(i).left(LedgerLine::BalanceColumn),
                     b.lines[i].left(LedgerLine::BalanceColumn));
            QCOMPARE(sheet.line(i).mid(LedgerLine::BalanceColumn + LedgerLine::BalanceWidth),
                     b.lines[i].mid(LedgerLine::BalanceColumn + LedgerLine::BalanceWidth));
        }
        if (from == 0)
            QCOMPARE(sheet.lines(), b.lines);
    }

    // The recompute adds up in whole cents where it can: it must give the sheet the exact
    // decimals give, byte for byte, whatever the lines hold.
    void recomputeAsTheLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<QString>("before");
        const struct
        {
            const char *name;
            qsizetype from;
            const char *before;
        } generated[] = {
            {"whole sheet", 0, "0"},
            {"from the middle", 150, "-2500.75"},
            {"fraction of a cent before", 0, "10.005"},
            {"wide balances throughout", 0, "9999999999999.99"},
            {"from the last line", 299, "1.00"},
            {"past the end", 300, "1.00"},
            {"negative position", -4, "3.00"},
        };
        for (const auto &row : generated) {
            for (quint32 seed : {1u, 2u, 3u})
                QTest::addRow("%s, seed %u", row.name, seed)
                    << oddLines(300, seed, {"01/01/2024"}) << row.from << QString(row.before);
        }
        SheetBuilder b;
        b.add("01/01/2024", "0", "1000")
            .add("02/01/2024", "12.5", "0")
            .add("03/01/2024", "0", "0.1");
        QTest::newRow("plain lines") << b.lines << qsizetype(0) << "0";
        QStringList odd = b.lines;
        odd[1].replace(54, 5, QStringLiteral("1.005")); // three decimals in the debit
        odd.append(QStringLiteral("05/01/2024  short line"));
        odd.append(b.lines.at(2).left(60) + QStringLiteral("        abc"));
        odd.append(b.lines.at(1).left(46) + QStringLiteral("         -3.00") +
                   b.lines.at(1).mid(60));
        odd.append(b.lines.at(1).left(46) + QStringLiteral(" 999999999.99") +
                   b.lines.at(1).mid(59));
        odd.append(b.lines.at(0));
        QTest::newRow("odd amounts and short lines") << odd << qsizetype(0) << "0";
        QTest::newRow("starting balance with a fraction of a cent")
            << b.lines << qsizetype(0) << "10.005";
        QTest::newRow("negative start") << b.lines << qsizetype(0) << "-2500.75";
        QTest::newRow("huge start") << b.lines << qsizetype(0) << "9999999999999.99";
    }
    void recomputeAsTheLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(qsizetype, from);
        QFETCH(QString, before);
        Sheet sheet = Sheet::fromLines(lines);
        LineListReference::recomputeBalances(lines, from, Amount::read(before));
        sheet.recomputeBalances(from, Amount::read(before));
        QCOMPARE(sheet.lines(), lines);
        QCOMPARE(sheet.bytes(), encodeAll(lines));
    }

    // Balances in whole cents are written without Amount::format: every length and sign
    // must come out as it would.
    void balanceTexts_data()
    {
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("debit");
        const char *credits[] = {"0.00",    "0.05",     "0.99",         "1.00",
                                 "9.99",    "10.00",    "99.99",        "100.00",
                                 "1234.56", "12345.67", "999999999.99", "1000000000.00"};
        for (const char *credit : credits) {
            QTest::newRow(credit) << credit << "0.00";
            QTest::newRow(QByteArray("-") + credit) << "0.00" << credit;
        }
    }
    void balanceTexts()
    {
        QFETCH(QString, credit);
        QFETCH(QString, debit);
        const QString line = lineWith("01/01/2024", "Essai", debit, credit);
        for (const Amount before :
             {Amount(), Amount::read(u"999999999999.99"), Amount::read(u"-999999999999.99")}) {
            Sheet sheet = Sheet::fromLines({line});
            sheet.recomputeBalances(0, before);
            QStringList lines{line};
            LineListReference::recomputeBalances(lines, 0, before);
            QCOMPARE(sheet.lines(), lines);
        }
    }

    void sortByDayThenText()
    {
        SheetBuilder b;
        b.add("01/01/2024", "0", "100", "Report")
            .add("10/01/2024", "30", "0", "b")
            .add("05/01/2024", "20", "0", "a")
            .add("10/01/2024", "5", "0", "B");
        Sheet sheet = Sheet::fromLines(b.lines);
        QVERIFY(sheet.sortByDate().ok);
        QStringList labels;
        for (qsizetype i = 0; i < sheet.size(); ++i)
            labels.append(sheet.fields(i).label);
        // Equal days go by their whole text, case ignored: "B" and "b" tie on the label,
        // then the debit column decides ("    5.00" before "   30.00").
        QCOMPARE(labels, (QStringList{"Report", "a", "B", "b"}));
        QCOMPARE(balanceColumns(sheet), (QStringList{"100.00", "80.00", "75.00", "45.00"}));
    }

    void sortStartsFromTheFirstLinesOpening()
    {
        // A sheet whose first line is not an opening: the balance before it is kept.
        SheetBuilder b;
        b.add("02/01/2024", "10", "0").add("01/01/2024", "0", "5");
        QStringList lines = b.lines;
        for (qsizetype i = 0; i < lines.size(); ++i)
            lines[i] = Ledger::withBalance(lines[i], i == 0 ? QStringLiteral("990.00")
                                                            : QStringLiteral("995.00"));
        Sheet sheet = Sheet::fromLines(lines);
        QVERIFY(sheet.sortByDate().ok);
        QCOMPARE(balanceColumns(sheet), (QStringList{"1005.00", "995.00"}));
    }

    // The tie-break on texts, and the re-sort's own on the bytes of two lines of one day that
    // differ only by their label, must both order as Qt's case-insensitive compare.
    void tieBreakIgnoresCaseLikeQt_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("case only") << "abc"
                                   << "ABC";
        QTest::newRow("case, then a letter") << "abC"
                                             << "ABd";
        // "[" lies between "Z" and "a": folding to upper case would order it otherwise.
        QTest::newRow("bracket and letter") << "x["
                                            << "xA";
        QTest::newRow("underscore and letter") << "x_"
                                               << "xb";
        QTest::newRow("prefix") << "Loyer"
                                << "loyer 2";
        QTest::newRow("accent against plain") << "Électricité"
                                              << "electricite";
        QTest::newRow("accents by case") << "crème"
                                         << "CRÈME";
        QTest::newRow("accent after ASCII") << "cafe"
                                            << "café";
        QTest::newRow("digits and blank") << "10/01/2024 "
                                          << "1/01/2024  ";
        QTest::newRow("empty") << ""
                               << "a";
    }
    void tieBreakIgnoresCaseLikeQt()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QCOMPARE(SheetOrder::lessIgnoringCase(a, b), a.compare(b, Qt::CaseInsensitive) < 0);
        QCOMPARE(SheetOrder::lessIgnoringCase(b, a), b.compare(a, Qt::CaseInsensitive) < 0);

        const QString lineA = lineWith("01/01/2024", a, "1.00", "0.00");
        const QString lineB = lineWith("01/01/2024", b, "1.00", "0.00");
        for (const auto &[first, second] : {std::pair(lineA, lineB), std::pair(lineB, lineA)}) {
            Sheet sheet = Sheet::fromLines({first, second});
            QVERIFY(sheet.sortByDate().ok);
            // Lines that compare equal keep their order.
            const bool swapped = second.compare(first, Qt::CaseInsensitive) < 0;
            QCOMPARE(sheet.fields(0).label,
                     swapped ? LedgerLine::read(second).label : LedgerLine::read(first).label);
        }
    }

    void sortKeys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("key");
        QTest::newRow("date") << "01/01/1900" << qint64(2);
        QTest::newRow("day number") << "36526" << qint64(36526);
        QTest::newRow("bad") << "x" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void sortKeys()
    {
        QFETCH(QString, field);
        QFETCH(qint64, key);
        QCOMPARE(SheetOrder::sortKey(field).value_or(-1), key);
    }

    // The re-sort must give the lines of one stable sort on (day, text ignoring case), with
    // the balances recomputed.
    void sortAsTheLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        // Few days, each written several ways: the tie-break decides most of the order.
        const QStringList closeDays = {"03/02/2024", "3/2/2024",   "03/02/24",   "01/02/2024",
                                       "45325",      " 1/2/2024",  "29/02/2024", "31/12/1999",
                                       "1/1/1900",   "02/01/2024", "2/1/24"};
        QStringList month;
        for (int day = 1; day <= 28; ++day)
            month << QStringLiteral("%1/03/2024").arg(day) << QStringLiteral("%1/3/24").arg(day);
        // Day numbers far apart leave the days too spread to be counted.
        const QStringList farApart = {"03/02/2024", "99999999999", "-99999999999",
                                      "0",          "45325",       "1.5"};
        for (quint32 seed : {4u, 5u, 6u}) {
            QTest::addRow("close days, seed %u", seed) << oddLines(300, seed, closeDays);
            // A few lines a day: the tie-break works on short runs.
            QTest::addRow("many days, seed %u", seed) << oddLines(300, seed, month);
            QTest::addRow("far apart numbers, seed %u", seed) << oddLines(300, seed, farApart);
        }
        QTest::newRow("same day, told apart late") << sameDayLines();
    }
    void sortAsTheLines()
    {
        QFETCH(QStringList, lines);
        Sheet sheet = Sheet::fromLines(lines);
        QVERIFY(LineListReference::sortByDate(lines).ok);
        QVERIFY(sheet.sortByDate().ok);
        QCOMPARE(sheet.lines(), lines);
        QCOMPARE(sheet.bytes(), encodeAll(lines));
    }

    void sortRefusesABadDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("day 32") << "32/01/2024";
        QTest::newRow("day past the month") << "31/04/2024";
        QTest::newRow("29 February of a common year") << "29/02/2023";
        QTest::newRow("29 February of a century") << "29/02/1900";
        QTest::newRow("year zero") << "1/1/0000";
        QTest::newRow("three-digit year") << "1/1/202";
        QTest::newRow("text") << "hier";
        QTest::newRow("empty") << "";
    }
    void sortRefusesABadDate()
    {
        QFETCH(QString, date);
        SheetBuilder b;
        b.add("05/01/2024", "0", "100").add("01/01/2024", "1", "0").add(date, "2", "0");
        b.add("02/01/2024", "3", "0");
        Sheet sheet = Sheet::fromLines(b.lines);
        const Sheet before = sheet;
        const Sheet::SortResult result = sheet.sortByDate();
        QVERIFY(!result.ok);
        QCOMPARE(result.badLine, 2);
        QCOMPARE(sheet, before);
        QStringList lines = b.lines;
        QCOMPARE(LineListReference::sortByDate(lines).badLine, 2);
    }

    void sortOfAnEmptySheet()
    {
        Sheet sheet;
        QVERIFY(sheet.sortByDate().ok);
        QVERIFY(sheet.isEmpty());
        QVERIFY(sheet.bytes().isEmpty());
    }

    void fileReadAndWritten()
    {
        TestFolder folder;
        const QByteArray bytes("un \x81\x8D\x8F\x90\x9D\r\n\r\ndeux\n\nsans fin");
        folder.writeBytes(QStringLiteral("DTH/Compte.DTH"), bytes);
        const auto read = SheetFile::read(folder.dir, QStringLiteral("compte"));
        QCOMPARE(read.status, SheetFile::ReadResult::Status::Read);
        QCOMPARE(read.sheet.bytes(), throughTheLines(bytes));
        // Empty lines are skipped, whatever their line end.
        QCOMPARE(read.sheet.bytes(), QByteArray("un \x81\x8D\x8F\x90\x9D\r\ndeux\r\nsans fin\r\n"));
        QVERIFY(SheetFile::write(folder.dir, QStringLiteral("compte"), read.sheet));
        QCOMPARE(folder.readBytes(QStringLiteral("DTH/Compte.DTH")), read.sheet.bytes());

        // A new account's sheet: the Dth folder is made with its documented name.
        TestFolder fresh;
        QVERIFY(SheetFile::write(fresh.dir, QStringLiteral("Réserve(CA)"), read.sheet));
        QCOMPARE(fresh.readBytes(QStringLiteral("Dth/Réserve(CA).dth")), read.sheet.bytes());
        folder.writeBytes(QStringLiteral("DTH/Vide.dth"), QByteArray());
        const auto empty = SheetFile::read(folder.dir, QStringLiteral("Vide"));
        QCOMPARE(empty.status, SheetFile::ReadResult::Status::Read);
        QVERIFY(empty.sheet.isEmpty());
    }

    void fileMissingOrUnreadable()
    {
        TestFolder folder;
        QCOMPARE(SheetFile::read(folder.dir, QStringLiteral("absent")).status,
                 SheetFile::ReadResult::Status::Missing);
        QVERIFY(QDir().mkpath(folder.path(QStringLiteral("Dth/Dossier.dth"))));
        const auto dir = SheetFile::read(folder.dir, QStringLiteral("Dossier"));
        QCOMPARE(dir.status, SheetFile::ReadResult::Status::Failed);
        QCOMPARE(dir.error, QStringLiteral("c'est un dossier"));
        QVERIFY(dir.sheet.isEmpty());
    }

    void fileThatCannotBeOpened()
    {
        if (geteuid() == 0)
            QSKIP("root reads a file whatever its permissions");
        TestFolder folder;
        folder.writeBytes(QStringLiteral("Dth/A.dth"), "ligne\r\n");
        QFile::setPermissions(folder.path(QStringLiteral("Dth/A.dth")), QFileDevice::WriteOwner);
        const auto read = SheetFile::read(folder.dir, QStringLiteral("A"));
        QCOMPARE(read.status, SheetFile::ReadResult::Status::Failed);
        QCOMPARE(read.error, QStringLiteral("accès refusé"));
    }

    // A file that opens but fails when read, for root too: the memory of the process itself,
    // whose first page is never mapped.
    void fileThatFailsWhenRead()
    {
        QFile probe(QStringLiteral("/proc/self/mem"));
        if (!probe.open(QIODevice::ReadOnly))
            QSKIP("no /proc/self/mem here");
        char byte;
        if (probe.read(&byte, 1) >= 0)
            QSKIP("/proc/self/mem reads its first page here");
        TestFolder folder;
        QVERIFY(QDir().mkpath(folder.path(QStringLiteral("Dth"))));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"),
                            folder.path(QStringLiteral("Dth/A.dth"))));
        const auto read = SheetFile::read(folder.dir, QStringLiteral("A"));
        QCOMPARE(read.status, SheetFile::ReadResult::Status::Failed);
        QVERIFY2(read.error.startsWith(QStringLiteral("erreur de lecture")),
                 qPrintable(read.error));
    }

    // A child process with a file-size limit stands for a full disk: the sheet's bytes go in
    // one write, which the disk cuts short.
    void fullDiskKeepsThePreviousSheet()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("Dth/A.dth"), "ancien\r\n");
        const Sheet sheet = Sheet::fromLines(QStringList(1000, QString(100, u'y')));
        QCOMPARE(exitCodeInChild([&] {
                     limitFileSize(64 * 1024);
                     return SheetFile::write(folder.dir, QStringLiteral("A"), sheet) ? 0 : 3;
                 }),
                 3);
        QCOMPARE(folder.readBytes(QStringLiteral("Dth/A.dth")), QByteArray("ancien\r\n"));
    }

    // A sheet read from a file in the written form reads the file's pages. An edit writes
    // them in place while no copy shares them, else on a copy of the sheet's own; either
    // way the file and every copy stay as they were, and the edit stays made when the pages
    // are let go or another program writes the file.
    void editsOfASheetReadFromItsFile_data()
    {
        QTest::addColumn<std::function<void(Sheet &)>>("edit");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("longSheet");
        const QString line = lineWith("07/01/2024", "Nouvelle", "4.00", "0.00");
        const QString longer = line + QStringLiteral(" et plus long");
        const QList<std::pair<const char *, std::function<void(Sheet &)>>> edits = {
            {"append", [=](Sheet &s) { s.append(line); }},
            {"insert", [=](Sheet &s) { s.insert(2, line); }},
            {"replace", [=](Sheet &s) { s.replace(1, line); }},
            {"replace longer", [=](Sheet &s) { s.replace(1, longer); }},
            {"replace shorter", [](Sheet &s) { s.replace(4, QStringLiteral("court")); }},
            {"remove", [](Sheet &s) { s.remove(3); }},
            {"remove the last", [](Sheet &s) { s.remove(5); }},
            {"remove where", [](Sheet &s) { s.removeWhere([](qsizetype i) { return i % 2; }); }},
            {"remove, balances after",
             [](Sheet &s) { QVERIFY(s.removeAndRecompute(3, Amount::fromInt(50))); }},
            {"remove the first, balances after",
             [](Sheet &s) { QVERIFY(s.removeAndRecompute(0, Amount())); }},
            {"remove, wider balances after",
             [](Sheet &s) {
                 QVERIFY(s.removeAndRecompute(2, Amount::read(u"123456789012345678.00")));
             }},
            {"replace, balances after", [=](Sheet &s) { QVERIFY(s.replaceAndRecompute(1, line)); }},
            {"replace longer, balances after",
             [=](Sheet &s) { QVERIFY(s.replaceAndRecompute(1, longer)); }},
            {"replace shorter, balances after",
             [](Sheet &s) { QVERIFY(s.replaceAndRecompute(4, QStringLiteral("court"))); }},
            {"replace, wider balances after",
             [](Sheet &s) {
                 QVERIFY(s.replaceAndRecompute(
                     2, lineWith("07/01/2024", "Gros", "0.00", "0.00", "123456789012345678.00")));
             }},
            {"replace the last, balances after",
             [=](Sheet &s) { QVERIFY(s.replaceAndRecompute(s.size() - 1, line)); }},
            {"remove the last, balances after",
             [](Sheet &s) { QVERIFY(s.removeAndRecompute(s.size() - 1, Amount::fromInt(9))); }},
            {"balance", [](Sheet &s) { s.setBalance(2, Amount::fromInt(7)); }},
            {"wider balance",
             [](Sheet &s) { s.setBalance(2, Amount::read(u"123456789012345678.00")); }},
            {"balances", [](Sheet &s) { s.recomputeBalances(1, Amount::fromInt(50)); }},
            {"re-sort", [](Sheet &s) { s.sortByDate(); }},
            // Past the room after the file's pages: the sheet goes on in a buffer of its own.
            {"many appends",
             [=](Sheet &s) {
                 for (int k = 0; k < 20000; ++k)
                     s.append(k % 2 ? line : longer);
                 s.remove(0);
             }},
        };
        for (const auto &[name, edit] : edits) {
            for (bool longSheet : {false, true}) {
                const char *length = longSheet ? ", long" : "";
                QTest::addRow("%s, alone%s", name, length) << edit << false << longSheet;
                QTest::addRow("%s, shared%s", name, length) << edit << true << longSheet;
            }
        }
    }
    void editsOfASheetReadFromItsFile()
    {
        QFETCH(std::function<void(Sheet &)>, edit);
        QFETCH(bool, shared);
        QFETCH(bool, longSheet);
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        folder.writeLines(QStringLiteral("Dth/A.dth"),
                          longSheet ? longMappedLines() : mappedLines());
        const QByteArray file = folder.readBytes(QStringLiteral("Dth/A.dth"));
        SheetFile::ReadResult read = SheetFile::read(folder.dir, QStringLiteral("A"));
        QCOMPARE(read.status, SheetFile::ReadResult::Status::Read);
        QVERIFY(read.sheet.readsFilePages());
        QCOMPARE(read.sheet.bytes(), file);
        std::optional<Sheet> copy;
        if (shared)
            copy = read.sheet;
        Sheet expected = Sheet::fromBytes(file);
        edit(read.sheet);
        edit(expected);
        QCOMPARE(read.sheet.bytes(), expected.bytes());
        QCOMPARE(read.sheet.lines(), expected.lines());
        QCOMPARE(read.sheet.bytes().constData()[read.sheet.bytes().size()], '\0');
        QCOMPARE(folder.readBytes(QStringLiteral("Dth/A.dth")), file);
        if (copy) {
            QVERIFY(read.sheet.bytes().constData() != copy->bytes().constData());
            QVERIFY(copy->readsFilePages());
            QCOMPARE(copy->bytes(), file);
            // Its line table too, shared until the edit.
            QCOMPARE(copy->lines(), Sheet::fromBytes(file).lines());
        }
        read.sheet.releasePages();
        QCOMPARE(read.sheet.bytes(), expected.bytes());
        folder.writeBytes(QStringLiteral("Dth/A.dth"), "autre\r\n");
        QCOMPARE(read.sheet.bytes(), expected.bytes());
        QCOMPARE(read.sheet.lastBalance(), expected.lastBalance());
        edit(read.sheet);
        edit(expected);
        QCOMPARE(read.sheet.bytes(), expected.bytes());
        if (copy)
            QCOMPARE(copy->bytes(), file);
    }

    // Pages before an edit in place are let go again, those it wrote never are.
    void pagesWrittenInPlaceStay()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        QStringList lines;
        for (int i = 0; i < 3000; ++i)
            lines.append(lineWith("01/01/2024", QStringLiteral("Ligne %1").arg(i), "1.00", "0.00"));
        folder.writeLines(QStringLiteral("Dth/A.dth"), lines);
        Sheet sheet = SheetFile::read(folder.dir, QStringLiteral("A")).sheet;
        Sheet expected = Sheet::fromLines(lines);
        for (Sheet *s : {&sheet, &expected}) {
            s->replace(1500, lineWith("02/01/2024", "Changée", "2.00", "0.00"));
            s->recomputeBalances(2000, Amount::fromInt(9));
        }
        QVERIFY(sheet.readsFilePages());
        sheet.releasePages();
        QCOMPARE(sheet.bytes(), expected.bytes());
        folder.writeBytes(QStringLiteral("Dth/A.dth"), "autre\r\n");
        sheet.releasePages();
        QCOMPARE(sheet.bytes(), expected.bytes());
    }

    // Another program writing over the file in place leaves the sheet, and its copies, as
    // they were read; so does the program's own save, which replaces the file.
    void aSheetReadFromItsFileOutlivesTheFile()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        folder.writeLines(QStringLiteral("Dth/A.dth"), mappedLines());
        const QByteArray file = folder.readBytes(QStringLiteral("Dth/A.dth"));
        const Sheet sheet = SheetFile::read(folder.dir, QStringLiteral("A")).sheet;
        Sheet copy = sheet;
        folder.writeBytes(QStringLiteral("Dth/A.dth"), "autre\r\n");
        QCOMPARE(sheet.bytes(), file);
        QCOMPARE(sheet.lines(), mappedLines());
        QCOMPARE(sheet.lastBalance(), LineListReference::lastBalance(mappedLines()));
        QVERIFY(!sheet.readsFilePages());

        const Sheet again = SheetFile::read(folder.dir, QStringLiteral("A")).sheet;
        QCOMPARE(again.lines(), QStringList{"autre"});
        QVERIFY(SheetFile::write(folder.dir, QStringLiteral("A"), copy));
        QVERIFY(again.readsFilePages());
        QCOMPARE(again.lines(), QStringList{"autre"});
        QCOMPARE(SheetFile::read(folder.dir, QStringLiteral("A")).sheet, sheet);
    }

    // A sheet written to its file reads it from then on, unless the file is no longer as
    // written when it is mapped.
    void aWrittenSheetReadsTheFileWritten()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        Sheet sheet = Sheet::fromLines(mappedLines());
        QVERIFY(SheetFile::write(folder.dir, QStringLiteral("A"), sheet));
        const QString path = folder.dir.sheetPath(QStringLiteral("A"));
        const FileStamp written = FileStamp::of(path);
        Sheet late = sheet;
        sheet.readWrittenFile(path, written);
        QVERIFY(sheet.readsFilePages());
        QCOMPARE(sheet.lines(), mappedLines());
        QVERIFY(SheetFile::write(folder.dir, QStringLiteral("A"), late));
        late.readWrittenFile(path, written);
        QVERIFY(!late.readsFilePages());
        QCOMPARE(late.lines(), mappedLines());
    }

    // Opening a long sheet holds its line table, not its bytes: the scan lets the pages it has
    // read go behind it.
    void openingALongSheetHoldsFewOfItsPages()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        const QString line = lineWith("01/01/2024", "Loyer et charges", "12.00", "0.00");
        folder.writeLines(QStringLiteral("Dth/A.dth"), QStringList(60000, line));
        const qint64 size = QFileInfo(folder.path(QStringLiteral("Dth/A.dth"))).size();
        const qint64 before = residentBytes();
        const SheetFile::ReadResult read = SheetFile::read(folder.dir, QStringLiteral("A"));
        const qint64 grown = residentBytes() - before;
        QCOMPARE(read.sheet.size(), 60000);
        QVERIFY2(grown < size / 4 + shadowOf(size),
                 qPrintable(QStringLiteral("%1 of %2").arg(grown).arg(size)));
        QCOMPARE(read.sheet.line(59999), line);
    }

    // A pass in parts (a view read on several threads) holds a share of the pages behind it
    // while it reads, and none once it ends, though the other parts are still reading.
    void aPassInPartsLetsGoOfItsPages()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        const QString line = lineWith("01/01/2024", "Loyer et charges", "12.00", "0.00");
        // Written as the program writes its files: the file cache holds it in pieces no
        // larger than those written, which is what a page read brings in.
        QDir().mkpath(folder.path(QStringLiteral("Dth")));
        QVERIFY(TextFile::writeLines(folder.path(QStringLiteral("Dth/A.dth")),
                                     QStringList(60000, line)));
        const Sheet sheet = SheetFile::read(folder.dir, QStringLiteral("A")).sheet;
        QVERIFY(sheet.readsFilePages());
        const QByteArray file = QFile::encodeName(folder.path(QStringLiteral("Dth/A.dth")));
        // What the opening held of the file's end goes first.
        sheet.releasePages();
        QCOMPARE(residentOfMapped(file), 0);
        qsizetype released = -1;
        qint64 mostHeld = 0;
        for (qsizetype i = 0; i < sheet.size(); ++i) {
            QVERIFY(sheet.dateKey(i) != Sheet::NoDateKey);
            sheet.releaseBehind(i, released, 4);
            if (i % 500 == 0)
                mostHeld = qMax(mostHeld, residentOfMapped(file));
        }
        // A quarter of the two megabytes of a lone reader, and the piece of the file cache
        // the page read lies in.
        QVERIFY2(mostHeld > 0 && mostHeld <= (512 << 10) + TextFile::WritePiece,
                 qPrintable(QString::number(mostHeld)));
        sheet.releaseUpTo(sheet.size() - 1, released);
        QCOMPARE(residentOfMapped(file), 0);
    }

    // An edit that moves or rewrites every later line of a long sheet (a line made longer at
    // the top, a debit changed in the middle and the balances after it) holds a few megabytes
    // of its pages at a time: its copy is kept in a file, and let go behind the edit. Where no
    // such file can be made (the folder is gone), the copy is in memory, and the edit made.
    void editingALongSheetHoldsFewOfItsPages_data()
    {
        QTest::addColumn<qsizetype>("at");
        QTest::addColumn<bool>("folderGone");
        QTest::newRow("top") << qsizetype(0) << false;
        QTest::newRow("middle") << qsizetype(50000) << false;
        QTest::newRow("middle, no folder") << qsizetype(50000) << true;
    }
    void editingALongSheetHoldsFewOfItsPages()
    {
        QFETCH(qsizetype, at);
        QFETCH(bool, folderGone);
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        const QString line = lineWith("01/01/2024", "Loyer et charges", "12.00", "0.00");
        QStringList lines(100000, line);
        folder.writeLines(QStringLiteral("Dth/A.dth"), lines);
        Sheet sheet = SheetFile::read(folder.dir, QStringLiteral("A")).sheet;
        const qint64 size = sheet.bytes().size();
        if (folderGone)
            QVERIFY(QDir(folder.path(QStringLiteral("Dth"))).removeRecursively());
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            QSKIP("the peak of the resident memory cannot be reset here");
        clear.close();
        const qint64 before = residentBytes();
        // Longer: every later line moves.
        const QString changed = lineWith("01/01/2024", "Loyer et charges", "15.00", "0.00") +
                                QStringLiteral(" Janvier");
        sheet.replace(at, changed);
        sheet.recomputeBalances(at, Amount());
        const qint64 grown = peakResidentBytes() - before;
        QCOMPARE(sheet.readsFilePages(), !folderGone);
        if (!folderGone)
            QVERIFY2(grown < size / 4 + shadowOf(size),
                     qPrintable(QStringLiteral("%1 of %2").arg(grown).arg(size)));
        lines[at] = changed;
        Sheet expected = Sheet::fromLines(lines);
        expected.recomputeBalances(at, Amount());
        QCOMPARE(sheet.bytes(), expected.bytes());
    }

    // A sheet rebuilt whole (re-sorted, lines removed, balances that widen every line, a file
    // with LF alone read) from a long file holds a few megabytes at a time: the new bytes go to
    // a copy in a file, the file's pages are let go as they are read. The bytes are those of
    // the same rebuild in memory.
    void rebuildingALongSheetHoldsFewOfItsPages_data()
    {
        QTest::addColumn<std::function<void(Sheet &)>>("rebuild");
        QTest::addColumn<bool>("lineFeeds");
        // The most the rebuild may add, in parts of the file's size. The re-sort holds its
        // tables beside (a day and a place a line, 2.4 MB here) and reads all over the file:
        // it holds 5.4 to 5.6 MB here, and is bound below a second copy of the sheet.
        QTest::addColumn<int>("parts");
        QTest::newRow("re-sort") << std::function<void(Sheet &)>([](Sheet &s) {
            QVERIFY(s.sortByDate().ok);
        }) << false << 1;
        QTest::newRow("remove where") << std::function<void(Sheet &)>([](Sheet &s) {
            QCOMPARE(s.removeWhere([](qsizetype i) { return i % 3 == 1; }), 33333);
        }) << false << 3;
        QTest::newRow("wider balances") << std::function<void(Sheet &)>([](Sheet &s) {
            s.recomputeBalances(10, Amount::read(u"123456789012345678.00"));
        }) << false << 3;
        QTest::newRow("a line replaced, balances after")
            << std::function<void(Sheet &)>([](Sheet &s) {
                   QVERIFY(
                       s.replaceAndRecompute(10, lineWith("01/01/2024", "Autre", "3.00", "0.00")));
               })
            << false << 3;
        QTest::newRow("a line removed, balances after")
            << std::function<void(Sheet &)>(
                   [](Sheet &s) { QVERIFY(s.removeAndRecompute(10, s.balance(9))); })
            << false << 3;
        QTest::newRow("line feeds alone")
            << std::function<void(Sheet &)>([](Sheet &) {}) << true << 3;
    }
    void rebuildingALongSheetHoldsFewOfItsPages()
    {
        QFETCH(std::function<void(Sheet &)>, rebuild);
        QFETCH(bool, lineFeeds);
        QFETCH(int, parts);
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        // In the order of their days, as a sheet is, but for one line in fifty entered two
        // days late.
        QStringList lines;
        for (int i = 0; i < 100000; ++i) {
            const int day = qMax(1, 1 + i * 28 / 100000 - (i % 50 == 49 ? 2 : 0));
            lines.append(lineWith(QStringLiteral("%1/01/2024").arg(day, 2, 10, QChar(u'0')),
                                  QStringLiteral("Ligne %1").arg(i % 97), "12.00", "0.00"));
        }
        QByteArray bytes = TextFile::encodeLines(lines);
        if (lineFeeds)
            bytes.replace("\r\n", "\n");
        folder.writeBytes(QStringLiteral("Dth/A.dth"), bytes);
        // The peak from the rebuild on: the read's, for a file rebuilt as it is read.
        std::optional<Sheet> read;
        if (!lineFeeds)
            read = SheetFile::read(folder.dir, QStringLiteral("A")).sheet;
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            QSKIP("the peak of the resident memory cannot be reset here");
        clear.close();
        const qint64 before = residentBytes();
        Sheet sheet =
            read ? std::move(*read) : SheetFile::read(folder.dir, QStringLiteral("A")).sheet;
        rebuild(sheet);
        const qint64 grown = peakResidentBytes() - before;
        const qint64 size = bytes.size();
        QVERIFY(sheet.readsFilePages());
        QVERIFY2(grown < size / parts + shadowOf(size),
                 qPrintable(QStringLiteral("%1 of %2").arg(grown).arg(size)));
        Sheet expected = Sheet::fromLines(lines);
        rebuild(expected);
        QCOMPARE(sheet.size(), expected.size());
        QCOMPARE(sheet.bytes(), expected.bytes());
        QCOMPARE(sheet.bytes().constData()[sheet.bytes().size()], '\0');
        // It goes on as any sheet: edited, its pages let go.
        sheet.replace(5, lines.at(0));
        expected.replace(5, lines.at(0));
        sheet.releasePages();
        QCOMPARE(sheet.bytes(), expected.bytes());
    }

    // A save puts the edit's copy in place of the file only for a sheet alone with it, which
    // then reads the file under its lease; else the bytes are written. Either way, cutting the
    // file afterwards changes nothing any sheet reads: a snapshot keeps the unnamed copy, and a
    // sheet that cannot lease the file it became keeps its bytes in memory.
    void aSavedCopyIsNeverReadWithoutALease_data()
    {
        QTest::addColumn<bool>("snapshot");
        QTest::addColumn<bool>("writerOpen");
        QTest::newRow("alone") << false << false;
        QTest::newRow("a snapshot shares the copy") << true << false;
        QTest::newRow("another program holds the file open") << false << true;
    }
    void aSavedCopyIsNeverReadWithoutALease()
    {
        QFETCH(bool, snapshot);
        QFETCH(bool, writerOpen);
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        const QString line = lineWith("01/01/2024", "Loyer et charges", "12.00", "0.00");
        folder.writeLines(QStringLiteral("Dth/A.dth"), QStringList(30000, line));
        const QString path = folder.dir.sheetPath(QStringLiteral("A"));
        Sheet sheet = SheetFile::read(folder.dir, QStringLiteral("A")).sheet;
        sheet.remove(10);
        const QByteArray edited(sheet.bytes().constData(), sheet.bytes().size());
        std::optional<Sheet> shared;
        if (snapshot)
            shared = sheet;
        ScratchFile *copy = sheet.copyFile();
        QCOMPARE(copy != nullptr, !snapshot);
        FilePlan plan(folder.temp.path());
        QVERIFY(plan.write(path, sheet.bytes(), sheet.releaseWhenRead(), copy));
        plan.commit(QString());
        QFile writer(path);
        if (writerOpen)
            QVERIFY(writer.open(QIODevice::ReadWrite));
        sheet.readWrittenFile(path, FileStamp::of(path));
        QCOMPARE(sheet.readsFilePages(), !writerOpen);
        QCOMPARE(folder.readBytes(QStringLiteral("Dth/A.dth")), edited);
        if (writerOpen)
            QVERIFY(writer.resize(10));
        else
            QVERIFY(QFile::resize(path, 10));
        QCOMPARE(sheet.bytes(), edited);
        if (shared)
            QCOMPARE(shared->bytes(), edited);
    }

    // A copy in a file that refuses a write (a size limit stands for a failing disk) hands the
    // edit over to a buffer in memory, the bytes written so far with it: edits in windows, a
    // move towards the end and one towards the start all come out as in memory.
    void aCopyThatRefusesAWriteGoesOnInMemory()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        folder.writeLines(QStringLiteral("Dth/A.dth"), longMappedLines());
        const QByteArray file = folder.readBytes(QStringLiteral("Dth/A.dth"));
        const QString line = lineWith("07/01/2024", "Nouvelle", "4.00", "0.00");
        auto edits = [&](Sheet &s) {
            s.remove(3);
            s.recomputeBalances(1, Amount::fromInt(9));
            s.insert(2, line + QStringLiteral(" plus long"));
            s.remove(1);
            s.recomputeBalances(0, Amount::fromInt(3));
        };
        Sheet expected = Sheet::fromBytes(file);
        edits(expected);
        QCOMPARE(exitCodeInChild([&] {
                     Sheet sheet = SheetFile::read(folder.dir, QStringLiteral("A")).sheet;
                     sheet.replace(0, sheet.line(0)); // the copy in a file, made before the limit
                     if (!sheet.copyFile())
                         return 4;
                     // Past a tenth of the sheet, every write of the copy is refused.
                     limitFileSize(file.size() / 10);
                     edits(sheet);
                     return sheet.bytes() == expected.bytes() && !sheet.readsFilePages() ? 0 : 3;
                 }),
                 0);
    }

    // A rebuild written to a copy in a file that then refuses a write goes on in memory with
    // what it wrote: the bytes come out whole.
    void aRebuildWhoseCopyRefusesAWriteGoesOnInMemory()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        folder.writeLines(QStringLiteral("Dth/A.dth"), longMappedLines());
        const QByteArray file = folder.readBytes(QStringLiteral("Dth/A.dth"));
        const auto source = MappedFile::open(folder.path(QStringLiteral("Dth/A.dth")), file.size());
        QVERIFY(source);
        QCOMPARE(exitCodeInChild([&] {
                     SheetBytes::LineWriter out(file.size(), source.get());
                     limitFileSize(file.size() / 3);
                     out.appendFirst(file.constData(), 1000);
                     for (qsizetype at = 1000; at < file.size(); at += 100)
                         out.append(file.constData() + at, qMin<qsizetype>(100, file.size() - at));
                     const SheetBytes::LineWriter::Written written = out.take();
                     return written.bytes == file && !written.file ? 0 : 3;
                 }),
                 0);
    }

    // Writing a long sheet read from its file, as a gesture does (its hash, then its bytes),
    // holds a few megabytes of its pages at a time.
    void writingALongSheetHoldsFewOfItsPages()
    {
        if (!tempFilesAreMapped())
            QSKIP("sheet files are read into memory on this file system");
        TestFolder folder;
        const QString line = lineWith("01/01/2024", "Loyer et charges", "12.00", "0.00");
        folder.writeLines(QStringLiteral("Dth/A.dth"), QStringList(100000, line));
        const Sheet sheet = SheetFile::read(folder.dir, QStringLiteral("A")).sheet;
        const qint64 size = sheet.bytes().size();
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            QSKIP("the peak of the resident memory cannot be reset here");
        clear.close();
        const qint64 before = residentBytes();
        FilePlan plan(folder.temp.path());
        QVERIFY(plan.write(folder.path(QStringLiteral("Dth/B.dth")), sheet.bytes(),
                           sheet.releaseWhenRead()));
        plan.commit(QString());
        const qint64 grown = peakResidentBytes() - before;
        QVERIFY2(grown < size / 2 + shadowOf(size),
                 qPrintable(QStringLiteral("%1 of %2").arg(grown).arg(size)));
        QCOMPARE(folder.readBytes(QStringLiteral("Dth/B.dth")), sheet.bytes());
    }

    void writeProtectedFileIsNotReplaced()
    {
        TestFolder folder;
        folder.writeBytes(QStringLiteral("Dth/A.dth"), "ancien\r\n");
        const QString path = folder.path(QStringLiteral("Dth/A.dth"));
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        const bool written =
            SheetFile::write(folder.dir, QStringLiteral("A"), Sheet::fromLines({"nouveau"}));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(!written);
        QCOMPARE(folder.readBytes(QStringLiteral("Dth/A.dth")), QByteArray("ancien\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestSheet)
#include "tst_sheet.moc"
