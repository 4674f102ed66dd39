/*
 * Reads and rewrites a key=value text file of the data folder. Nothing is cached: a getter reads
 * the file again and looks for its key, and a setter with something to change goes through
 * setValue, which reads the lines, replaces one and writes the whole file back. The write goes
 * through the book when the object was built from one, straight to the file otherwise.
 */
#include "Options.h"

#include "Book.h"
#include "core/DataFiles.h"
#include "core/TextFile.h"

namespace {

const char *const MainWindowKey = "FenetrePrincipale";
const char *const StatementIdsKey = "ReleveIds:";
const char *const CsvColumnsKey = "ReleveColonnesCsv:";
// The ids of years of statements: far more than the other options.
constexpr qint64 LargestOptions = 64ll * 1024 * 1024;

// An account's name in a key, where "=" would end the key.
QString accountKey(const char *prefix, const QString &account)
{
    // Percent-encoding the UTF-8 bytes leaves plain ASCII, so accents and spaces are as harmless
    // as "=": "Livret A=é" becomes "Livret%20A%3D%C3%A9".
    return QString::fromLatin1(prefix) + QString::fromLatin1(account.toUtf8().toPercentEncoding());
}

const char *const DriveKey = "Lecteur";

bool isDriveLetter(const QString &letter)
{
    // "c" and "C" pass; "C:" does not, being two characters.
    return letter.size() == 1 && letter.at(0).toUpper() >= u'A' && letter.at(0).toUpper() <= u'Z';
}

QString driveKey(const QString &letter)
{
    return QString::fromLatin1(DriveKey) + letter.toUpper();
}

const char *const PdfFolderKey = "DossierPdf";

} // namespace

Options::Options(const AppDir &dir) : m_dir(dir) {}

// Only a pointer to the book is kept, so the book must outlive this object.
Options::Options(Book &book) : m_dir(book.dir()), m_book(&book) {}

QString Options::valueIn(const QStringList &lines, const QString &key)
{
    // The "=" in the test keeps a key from matching a longer one that starts alike. The value may
    // hold "=" itself, as base64 padding does: "K=AdnQ==" gives "AdnQ==". A missing key and an
    // empty value both come back empty.
    for (const QString &line : lines)
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return {};
}

QStringList Options::withValue(const QStringList &lines, const QString &key, const QString &value)
{
    QStringList kept;
    for (const QString &line : lines)
        if (!line.startsWith(key + u'='))
            kept.append(line);
    kept.append(key + u'=' + value);
    return kept;
}

QString Options::value(const QString &key) const
{
    const TextFile::Lines read = TextFile::readTextLines(
        m_dir.path(DataFiles::options()), TextFile::EmptyLines::Skip, LargestOptions);
    return valueIn(read.lines, key);
}

bool Options::setValue(const QString &key, const QString &value)
{
    const QString path = m_dir.path(DataFiles::options());
    TextFile::Lines read =
        TextFile::readTextLines(path, TextFile::EmptyLines::Skip, LargestOptions);
    // A file that is there but cannot be read is not written over with this one line.
    if (read.status == TextFile::Bytes::Status::Failed)
        return false;
    // The other lines are carried over from the reading just made, so an option this class does
    // not know survives the rewrite.
    const QStringList lines = withValue(read.lines, key, value);
    return m_book ? m_book->writeOptions(lines) : TextFile::writeLines(path, lines);
}

QByteArray Options::mainWindowGeometry() const
{
    // Base64 keeps the raw bytes on one line of plain characters, whatever line breaks or zeros
    // they contain. With no value stored the result is an empty array.
    return QByteArray::fromBase64(value(QString::fromLatin1(MainWindowKey)).toLatin1());
}

bool Options::setMainWindowGeometry(const QByteArray &geometry)
{
    return setValue(QString::fromLatin1(MainWindowKey), QString::fromLatin1(geometry.toBase64()));
}

QStringList Options::statementIds(const QString &account) const
{
    // Spaces separate the ids, so an id must not contain one. Skipping empty parts makes a missing
    // key an empty list and not a list of one empty id.
    return value(accountKey(StatementIdsKey, account)).split(u' ', Qt::SkipEmptyParts);
}

bool Options::addStatementIds(const QString &account, const QStringList &ids)
{
    if (ids.isEmpty())
        return true;
    QStringList all = statementIds(account) + ids;
    // The first occurrence stays, so the stored order holds: "a b" with "b c" added gives "a b c".
    all.removeDuplicates();
    return setValue(accountKey(StatementIdsKey, account), all.join(u' '));
}

QString Options::csvColumns(const QString &account) const
{
    return value(accountKey(CsvColumnsKey, account));
}

bool Options::setCsvColumns(const QString &account, const QString &layout)
{
    // An unchanged layout costs no write, and so adds no step to the book.
    if (csvColumns(account) == layout)
        return true;
    return setValue(accountKey(CsvColumnsKey, account), layout);
}

QString Options::driveFolder(const QString &letter) const
{
    if (!isDriveLetter(letter))
        return {};
    return value(driveKey(letter));
}

QStringList Options::driveLetters() const
{
    // Read once for the 26 letters; calling driveFolder for each would read the file 26 times.
    const TextFile::Lines read = TextFile::readTextLines(
        m_dir.path(DataFiles::options()), TextFile::EmptyLines::Skip, LargestOptions);
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString letter(QChar::fromLatin1(c));
        // An unmapped letter may still have its line, "LecteurC=" with nothing after it, so the
        // value is tested and not the key's presence.
        if (!valueIn(read.lines, driveKey(letter)).isEmpty())
            letters.append(letter);
    }
    return letters;
}

bool Options::setDriveFolder(const QString &letter, const QString &folder)
{
    // The file is Windows-1252: a folder it cannot spell would be kept as another one.
    if (!isDriveLetter(letter) || !TextFile::canEncode(folder))
        return false;
    return setValue(driveKey(letter), folder);
}

QString Options::pdfFolder() const
{
    return value(QString::fromLatin1(PdfFolderKey));
}

bool Options::setPdfFolder(const QString &folder)
{
    // The file is Windows-1252: a folder it cannot spell is not kept as another name.
    if (!TextFile::canEncode(folder))
        return false;
    return setValue(QString::fromLatin1(PdfFolderKey), folder);
}
