// The sheet reader against the plain line reader: Sheet::fromBytes must find the lines that
// TextFile::splitLines finds in the decoded text, read every field of them as the text
// readers do, and write back what the line writer writes. The running balance it rewrites in
// its bytes is checked against the one the text lines get.

#include "FuzzCheck.h"

#include "core/Amount.h"
#include "core/TextFile.h"
#include "ledger/LedgerLine.h"
#include "ledger/Sheet.h"

#include <QStringList>

namespace {

struct Column
{
    qsizetype from;
    qsizetype width;
};

// The columns of a sheet line, as the layout in LedgerLine.h gives them.
constexpr Column Date{0, 12}, Cheque{12, 10}, Label{22, 24}, Debit{46, 13}, Credit{59, 13},
    Mark{72, 4}, Balance{76, 15}, Info{91, 38}, Category{129, 22};

QString field(const QString &line, Column c)
{
    return line.mid(c.from, c.width).trimmed();
}

Amount amount(const QString &line, Column c)
{
    return Amount::read(line.mid(c.from, c.width));
}

void checkFields(const Sheet &sheet, qsizetype i, const QString &line)
{
    FUZZ_EQUAL(sheet.line(i), line);
    FUZZ_EQUAL(sheet.lineLength(i), line.size());

    const LedgerLine fields = sheet.fields(i);
    FUZZ_EQUAL(fields.date, field(line, Date));
    FUZZ_EQUAL(fields.cheque, field(line, Cheque));
    FUZZ_EQUAL(fields.label, field(line, Label));
    FUZZ_EQUAL(fields.debit, field(line, Debit));
    FUZZ_EQUAL(fields.credit, field(line, Credit));
    FUZZ_EQUAL(fields.mark, field(line, Mark));
    FUZZ_EQUAL(fields.balance, field(line, Balance));
    FUZZ_EQUAL(fields.info, field(line, Info));
    FUZZ_EQUAL(fields.category, field(line, Category));

    // The readers that go to the bytes of one column without decoding the line.
    FUZZ_EQUAL(sheet.date(i), field(line, Date));
    FUZZ_EQUAL(sheet.debit(i), amount(line, Debit));
    FUZZ_EQUAL(sheet.credit(i), amount(line, Credit));
    FUZZ_EQUAL(sheet.balance(i), amount(line, Balance));
    FUZZ_EQUAL(sheet.markLetter(i), line.size() > 75 ? line.at(75) : QChar());
    for (const Column c : {Date, Label, Debit, Balance, Category})
        FUZZ_EQUAL(sheet.columns(i, c.from, c.width), line.mid(c.from, c.width));
}

void checkLines(const Sheet &sheet, const QStringList &lines)
{
    FUZZ_EQUAL(sheet.size(), lines.size());
    FUZZ_EQUAL(sheet.isEmpty(), lines.isEmpty());
    qsizetype longest = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        checkFields(sheet, i, lines.at(i));
        longest = qMax(longest, lines.at(i).size());
    }
    FUZZ_EQUAL(sheet.longestLineLength(), longest);
    FUZZ_EQUAL(sheet.lastBalance(), lines.isEmpty() ? Amount() : amount(lines.last(), Balance));
    // Past either end: nothing, and nothing read from outside the buffer.
    FUZZ_EQUAL(sheet.line(lines.size()), QString());
    FUZZ_EQUAL(sheet.debit(-1), Amount());
    FUZZ_EQUAL(sheet.lineLength(lines.size()), qsizetype(0));
}

// The running balance from line `from` on, computed on the decoded lines with the text
// readers and written with the text writer.
void checkRecompute(const Sheet &sheet, const QStringList &lines, qsizetype from)
{
    const Amount before = sheet.balance(0);
    Sheet recomputed = sheet;
    recomputed.recomputeBalances(from, before);

    QStringList expected = lines;
    Amount running = before;
    for (qsizetype i = from; i < expected.size(); ++i) {
        QString &line = expected[i];
        running = (running + Ledger::creditOf(line) - Ledger::debitOf(line)).roundedToCent();
        Ledger::setBalance(line, running.format());
    }
    FUZZ_EQUAL(recomputed.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        FUZZ_EQUAL(recomputed.line(i), expected.at(i));
    FUZZ_EQUAL(recomputed.bytes(), TextFile::encodeLines(expected));
}

// The lines that cannot be read, by the plain rule: too short to hold the balance column,
// far too long, or no number in that column; found on the way as a full pass finds them.
void checkDamage(const QByteArray &input, const Sheet &sheet, const QStringList &lines)
{
    std::vector<qsizetype> onTheWay;
    Sheet::fromBytes(input, &onTheWay);
    std::vector<qsizetype> expected;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const bool damaged =
            line.size() < LedgerLine::BalanceColumn + LedgerLine::BalanceWidth ||
            line.size() > Sheet::LongestReadable ||
            !Amount::isWholeNumber(line.mid(LedgerLine::BalanceColumn, LedgerLine::BalanceWidth));
        FUZZ_EQUAL(sheet.damage(i) != Sheet::Damage::None, damaged);
        if (damaged)
            expected.push_back(i);
    }
    FUZZ_CHECK(onTheWay == expected);
    FUZZ_CHECK(sheet.damagedLines() == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QStringList lines =
        TextFile::splitLines(TextFile::decode(input), TextFile::EmptyLines::Skip);

    const Sheet sheet = Sheet::fromBytes(input);
    checkLines(sheet, lines);
    checkDamage(input, sheet, lines);

    // Written back as the line writer writes the lines; read again, nothing moves.
    FUZZ_EQUAL(sheet.bytes(), TextFile::encodeLines(lines));
    FUZZ_CHECK(Sheet::fromBytes(sheet.bytes()) == sheet);
    FUZZ_CHECK(Sheet::fromLines(lines) == sheet);

    checkRecompute(sheet, lines, qsizetype(size % size_t(lines.size() + 1)));
    return 0;
}
