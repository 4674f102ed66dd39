#pragma once

#include "LedgerLine.h"
#include "LineStarts.h"
#include "LineWriter.h"
#include "core/Amount.h"
#include "core/FileStamp.h"
#include "core/ScratchFile.h"
#include "core/TextFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppDir;
class MappedFile;
class PagedBytes;
namespace SheetBytes {
class RunningBalance;
}

// An account sheet held as its file's bytes: one Windows-1252 buffer in which every line is
// followed by CR LF, and the offset where each line starts. A column is a byte, so fields are
// read by column straight from the buffer and handed out as values; nothing that points into
// the buffer ever leaves this class, so nothing can outlive an edit. Saving writes the buffer
// as it stands.
//
// A sheet read from its file reads the file's own pages where it can (MappedFile): the whole
// sheet is scanned once for its lines, and from then on only the pages of the lines read are
// in memory. An edit of the last lines writes the file's pages in place (they become the
// program's, the file stays as it is) while no copy of the sheet shares them and the bytes
// fit in their room; otherwise the sheet takes a copy of its own first, until its save: in a
// file without a name beside the sheet's (ScratchFile), whose pages are let go as the edit
// goes, or else in memory.
class Sheet
{
public:
    Sheet() = default;

    // From a file's bytes: CR LF, LF alone and a missing last line end are all taken, empty
    // lines are skipped. A buffer that is already in the written form is kept as it is.
    // The lines that cannot be read (damage()) are found on the way, into `damaged`.
    static Sheet fromBytes(QByteArray bytes, std::vector<qsizetype> *damaged = nullptr);
    // The same from a mapped file's bytes, which the sheet then reads in place as long as they
    // are in the written form.
    static Sheet fromMapped(std::shared_ptr<MappedFile> file,
                            std::vector<qsizetype> *damaged = nullptr);
    // From decoded lines (new sheets, tests); each is encoded to Windows-1252.
    static Sheet fromLines(const QStringList &lines);

    qsizetype size() const { return qsizetype(m_starts.size()); }
    bool isEmpty() const { return m_starts.empty(); }
    void clear();

    // Line i decoded, without its line end. Out of range: an empty text.
    QString line(qsizetype i) const;
    // Every line decoded (tests, small sheets).
    QStringList lines() const;
    // The fields of line i, trimmed, as LedgerLine::read gives them.
    LedgerLine fields(qsizetype i) const;
    // Columns [from, from + width) of line i decoded, untrimmed; missing columns are left out.
    QString columns(qsizetype i, qsizetype from, qsizetype width) const;
    // One field each, read where only that field matters.
    QString date(qsizetype i) const; // columns 1-12, trimmed
    // The day number of line i's date, blanks removed; none when it does not read as a date.
    std::optional<qint64> dayNumber(qsizetype i) const;
    Amount debit(qsizetype i) const;
    Amount credit(qsizetype i) const;
    Amount balance(qsizetype i) const;
    Amount movement(qsizetype i) const; // credit less debit, as Amount adds them
    // The same in whole cents when both columns are in the program's own form; none for the
    // others, which movement() reads exactly.
    std::optional<qint64> plainMovementCents(qsizetype i) const;
    QChar markLetter(qsizetype i) const; // column 76, or a null QChar on a shorter line
    // The byte of column 76 of every line, in order (0 for a shorter line): a view over many
    // sheets reads this of each line before it shows any, in one pass over the buffer.
    QByteArray markBytes() const;
    // Whether columns [from, from + width) of line i, trimmed as their decoded text would be,
    // read `text`: the views pick their lines by one field without a text made for each.
    bool fieldIs(qsizetype i, qsizetype from, qsizetype width, QStringView text) const;
    // The day number of line i's date field when DateText::parse takes it as a date.
    std::optional<qint64> dateDay(qsizetype i) const;
    // The order of two lines' decoded texts as QString's comparison gives it (below, at or
    // above zero), read from their bytes; the lines may be of two sheets. The first `from`
    // characters of both are known to be alike (a caller that has compared them already).
    static int compareLines(const Sheet &a, qsizetype i, const Sheet &b, qsizetype j,
                            qsizetype from = 0);
    // A line's date field (columns 1-12) when it is a date as the program writes it,
    // "dd/mm/yyyy" and blanks (or the line's end), as one number: two lines whose numbers
    // differ are in the order of their texts (by the day, then the month, then the year:
    // the text's own order), and equal numbers are equal first ten characters. NoDateKey for
    // any other line. Whether the date is one of the calendar is not looked at.
    static constexpr qint32 DateKeyLength = 10;
    static constexpr qint32 DateFieldLength = 12;
    static constexpr qint32 NoDateKey = -1;
    qint32 dateKey(qsizetype i) const;
    // The day, month and year of a date key.
    static int dayOfKey(qint32 key) { return key / 1000000; }
    static int monthOfKey(qint32 key) { return key / 10000 % 100; }
    static int yearOfKey(qint32 key) { return key % 10000; }
    // What a view that picks, orders and totals many lines reads of a line, in one visit of
    // its bytes: its dateKey, plainMovementCents and lineLength.
    struct Head
    {
        qint32 position;
        qint32 dateKey;
        std::optional<qint64> cents;
        qsizetype length;
    };
    // The Head of each of lines [first, first + count) whose columns [from, from + width) are
    // blank (fieldIs with an empty text), in order, after those `heads` holds.
    void headsIfBlank(qsizetype first, qsizetype count, qsizetype from, qsizetype width,
                      std::vector<Head> &heads) const;
    // Asks for the bytes of line i past its date, ahead of a compareLines that will need
    // them: a hint to the processor, nothing more.
    void prefetch(qsizetype i) const;
    // The balance of the last line, 0 for an empty sheet.
    Amount lastBalance() const;
    // Length of line i in characters (without its line end).
    qsizetype lineLength(qsizetype i) const { return isLine(i) ? lineSize(i) : 0; }
    // The longest line, in characters (the view sizes its rows from it).
    qsizetype longestLineLength() const;

    // Whether line i can be read as a ledger line. A running balance is only ever computed
    // from a balance column that holds a number: a line cut before the end of that column,
    // one far longer than any line the program writes (bytes that are not a sheet), or one
    // whose balance column holds no number would read as 0 and silently reset every later
    // balance. Short texts after the balance (a missing info or category) are no damage.
    enum class Damage
    {
        None,
        TooShort, // ends before the end of the balance column
        TooLong,  // longer than LongestReadable
        NoBalance // the balance column holds no number
    };
    static constexpr qsizetype LongestReadable = 1024;
    Damage damage(qsizetype i) const;
    // The positions of the lines that cannot be read, in sheet order.
    std::vector<qsizetype> damagedLines() const;

    // Edits of whole lines. A line given as text is encoded to Windows-1252 (a character the
    // code page cannot hold becomes "?") and must not hold a line end. False, with nothing
    // changed, when i is not a line of the sheet (insert also takes size(), as append).
    void append(const QString &line);
    bool insert(qsizetype at, const QString &line);
    bool replace(qsizetype i, const QString &line);
    bool remove(qsizetype i);
    // Removes every line the predicate names, in one pass over the buffer: the other lines
    // keep their bytes, balances included. The number of lines removed.
    qsizetype removeWhere(const std::function<bool(qsizetype)> &goes);

    // Rewrites columns 77-91 of line i with the balance right-aligned ("0.00" form), every
    // other column unchanged. A line too short for the column is padded with blanks first; a
    // balance wider than the column widens the line rather than losing digits.
    void setBalance(qsizetype i, Amount balance);
    // Recomputes the running balance of lines from..end, starting from `before`, each balance
    // rounded to the cent and read back as written before the next one is computed.
    void recomputeBalances(qsizetype from, Amount before);
    // Line i removed, then the balances of the lines after it recomputed from `before`; line i
    // replaced, then the balances after it recomputed from its own: the bytes remove() or
    // replace() and recomputeBalances() would leave. A long sheet read from its file that
    // would be copied for the change is written anew in one pass instead, each later line
    // moved and given its balance at once.
    bool removeAndRecompute(qsizetype i, Amount before);
    bool replaceAndRecompute(qsizetype i, const QString &line);

    // The date re-sort: lines ordered by the day number of their date field, equal days by
    // their whole text ignoring case (a stable order), balances recomputed from the balance
    // before the first line as it stood. On a date field that is neither a date nor a number,
    // nothing changes and the offending line's position is returned.
    struct SortResult
    {
        bool ok = true;
        qsizetype badLine = -1;
    };
    SortResult sortByDate();

    // The file's bytes: every line followed by CR LF. They may be a mapped file's, which the
    // sheet keeps alive: a copy of this array must not outlive the sheet and its copies.
    const QByteArray &bytes() const { return m_bytes; }
    // Whether the bytes are still a file's pages, not a buffer of the sheet's own.
    bool readsFilePages() const;
    // What a writer of bytes() is told as it reads them: each part's pages are let go.
    TextFile::BytesRead releaseWhenRead() const;
    // The file of the sheet's own copy, when one holds bytes() and no other sheet shares it
    // (ScratchFile): a save puts it in place of the sheet's file rather than write the bytes
    // (FilePlan::write), then calls readWrittenFile(). Null else. Asked before anything else
    // shares the copy (releaseWhenRead()).
    ScratchFile *copyFile() const;
    // The sheet's bytes have just been written to `path`, which `written` stamps: the sheet
    // reads them there from now on, and lets its own buffer (or the pages it changed) go. Nothing
    // changes when the file is no longer as written, or cannot be held so.
    void readWrittenFile(const QString &path, const FileStamp &written);
    // After a pass over every line (a view, a search): the file's pages leave the program's
    // memory again, and are read back from the file cache when next touched.
    void releasePages() const;
    // The same on the way: a pass that has read up to `line` lets the pages behind it go
    // (PagedBytes::releaseBehind). `released` is the pass's own: 0 for a pass from the first
    // line, -1 for one that begins at `line`.
    // `passes`: how many passes run on threads at once (PagedBytes::releaseBehind).
    void releaseBehind(qsizetype line, qsizetype &released, int passes = 1) const;
    // A pass on a thread of its own, among others, ends at `line`: what it still holds of
    // the pages behind it goes.
    void releaseUpTo(qsizetype line, qsizetype released) const;

    bool operator==(const Sheet &other) const { return m_bytes == other.m_bytes; }

private:
    // fromBytes and fromMapped: the lines found (and the damaged ones) as the buffer is
    // scanned, a mapped file's pages let go behind the scan; a buffer not in the written form
    // is rewritten in it.
    static Sheet scanned(QByteArray bytes, std::vector<qsizetype> *damaged, const MappedFile *file);
    bool isLine(qsizetype i) const { return i >= 0 && i < size(); }
    static qint32 dateKeyOf(const char *line, qsizetype size);
    static bool blankAt(const char *line, qsizetype size, qsizetype from, qsizetype width);
    Head headOf(qsizetype i) const;
    const char *lineData(qsizetype i) const { return m_bytes.constData() + m_starts[size_t(i)]; }
    qsizetype lineSize(qsizetype i) const
    {
        const auto at = size_t(i);
        const qsizetype next = at + 1 < m_starts.size() ? m_starts[at + 1] : m_bytes.size();
        return next - m_starts[at] - 2; // less CR LF
    }
    Amount amount(qsizetype i, qsizetype from, qsizetype width) const;
    void shiftStarts(qsizetype from, qsizetype delta);
    // The bytes must be the sheet's own before they change, and may grow to `size`: a copy in
    // a file of its own (ScratchFile) where one can be made beside the file, else a buffer.
    // True when the copy was made with `move` done on it (ScratchFile::copyOf).
    bool ownBytes(qsizetype size, const ScratchFile::Move &move = {});
    void setBytes(QByteArray bytes);
    void setBytes(SheetBytes::LineWriter::Written written);
    // One edit's writes to the buffer (Sheet.cpp).
    class Change;
    void replaceBytes(qsizetype i, const QByteArray &line);
    void rebuildBalancesFrom(qsizetype i, QByteArrayView text, SheetBytes::RunningBalance &run);
    // Whether a change to `size` bytes from `from` on is made where the bytes are (a short
    // sheet, the program's own bytes, the last lines of a file, a copy of its own), not in a
    // copy made for it.
    bool changesInPlace(qsizetype size, qsizetype from) const;
    // The lines from i on written anew after the ones before: line i replaced by `line` (its
    // line end included) or removed when null, each later line given its balance by `running`.
    void rewriteFrom(qsizetype i, const QByteArray *line, SheetBytes::RunningBalance &running);
    // Lines from..end appended to `out`, each with its balance from `running`; line k's start
    // becomes line k - gone's in the table (gone: 1 when the line before `from` was removed).
    void appendRebalanced(SheetBytes::LineWriter &out, qsizetype from, qsizetype gone,
                          SheetBytes::RunningBalance &running);

    QByteArray m_bytes;
    LineStarts m_starts;
    std::shared_ptr<PagedBytes> m_file; // whose pages m_bytes reads, if any
};

// The sheet file Dth/<account>.dth.
namespace SheetFile {

struct ReadResult
{
    enum class Status
    {
        Read,    // the file was read: `sheet` holds it (a file of zero bytes is an empty sheet)
        Missing, // there is no such file
        Failed   // it exists but could not be read: `error` says why, in French
    };
    Status status = Status::Missing;
    Sheet sheet;
    std::vector<qsizetype> damagedLines; // of `sheet`, as Sheet::damagedLines() finds them
    QString error;
    FileStamp stamp; // readLastLines: the file read, as it was opened
};

ReadResult read(const AppDir &dir, const QString &account);
// The same for the sheet file at a path already found.
ReadResult readPath(const QString &path);
// The last lines of the sheet file at `path`, read from the file's tail alone when that holds
// one whole line: complete lines only, the last of them the sheet's last line as read() would
// give it (no line for a sheet without lines). Read, Missing and Failed as read() says them.
ReadResult readLastLines(const QString &path);
// Writes the whole sheet through a temporary file, creating the Dth folder when it is
// missing; false on any failure, the previous file being left whole.
bool write(const AppDir &dir, const QString &account, const Sheet &sheet);

} // namespace SheetFile
